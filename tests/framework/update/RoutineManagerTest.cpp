/*
 * Checks that routines can be started, replaced and stopped by a string id, and that one
 * persistent root object outlives scene changes. The routine tests start Counter routines, step
 * frames through TestLoop and read the tick counts, which stand still once a routine has ended.
 * Warnings about ids are read back from the captured log. The last test takes PersistentManager
 * through creation, a scene unload and destruction from outside.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Tasks.h"
#include "framework/update/PersistentManager.h"
#include "framework/update/RoutineManager.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using Lumo::Manager::PersistentManager;
using Lumo::Manager::RoutineManager;

namespace {

// A routine that counts one tick per frame, for ever or for `frames` frames.
auto Counter(int& ticks, int frames = -1) {
    return [&ticks, frames]() -> Task<> {
        for (int i = 0; frames < 0 || i < frames; ++i) {
            // The tick comes before the wait, so the start itself counts: after a start and n
            // frames an endless counter stands at n + 1.
            ++ticks;
            co_await NextFrame();
        }
    };
}

bool Warned(const std::string& text) {
    return TestSupport::LogCapture::Contains(LogLevel::Warning, text);
}

TEST(RoutineManagerTest, ARoutineFiledUnderAnIdInUseReplacesTheOlderOne) {
    auto* manager = RoutineManager::Instance();
    int a = 0, b = 0;
    RoutineHandle ha = manager->StartRoutineById(Counter(a), "blink");
    EXPECT_EQ(a, 1); // the first step runs at once
    TestLoop::Frames(2);
    EXPECT_EQ(a, 3);

    RoutineHandle hb = manager->StartRoutineById(Counter(b), "blink");
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_TRUE(hb.IsRunning());
    TestLoop::Frames(3);
    EXPECT_EQ(a, 3);
    // One tick at the start and one for each of the 3 frames make 4, while the replaced counter
    // stays at 3.
    EXPECT_EQ(b, 4);

    manager->StopRoutineById("blink");
    EXPECT_FALSE(hb.IsRunning());
    TestLoop::Frames(2);
    EXPECT_EQ(b, 4);
    // The text means "coroutine not found". Without an id in it, the check covers a warning about
    // any id.
    EXPECT_FALSE(Warned("未找到协程"));

    // The first stop removed the id, so this one finds nothing and warns.
    manager->StopRoutineById("blink");
    EXPECT_TRUE(Warned("未找到协程: 'blink'"));
}

TEST(RoutineManagerTest, RoutinesUnderDifferentIdsRunSideBySide) {
    auto* manager = RoutineManager::Instance();
    int a = 0, b = 0;
    manager->StartRoutineById(Counter(a), "a");
    manager->StartRoutineById(Counter(b), "b");
    manager->StopRoutineById("a");
    TestLoop::Frames(2);
    // Routine a was stopped before a frame passed and keeps only the tick from its start; b has 1
    // + 2 = 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

TEST(RoutineManagerTest, AnIdWhoseRoutineEndedIsStoppedQuietlyAndCanBeReused) {
    auto* manager = RoutineManager::Instance();
    int a = 0, b = 0;
    // With a limit of 2 the ticks fall at the start and in the first frame, and the routine ends
    // in the second.
    RoutineHandle ha = manager->StartRoutineById(Counter(a, 2), "once");
    TestLoop::Frames(4);
    EXPECT_EQ(a, 2);
    EXPECT_FALSE(ha.IsRunning());

    RoutineHandle hb = manager->StartRoutineById(Counter(b), "once");
    TestLoop::Frames(1);
    EXPECT_EQ(b, 2);
    manager->StopRoutineById("once");
    EXPECT_FALSE(hb.IsRunning());

    manager->StartRoutineById(Counter(a, 1), "ended");
    TestLoop::Frames(2);
    // This routine ran out by itself, and stopping its id afterwards gives no warning, unlike an
    // id that was already stopped.
    manager->StopRoutineById("ended");
    EXPECT_FALSE(Warned("未找到协程"));
}

TEST(RoutineManagerTest, DestroyingTheManagerStopsItsRoutines) {
    auto* manager = RoutineManager::Instance();
    int a = 0;
    RoutineHandle h = manager->StartRoutineById(Counter(a), "x");
    Object::Destroy(manager->GetSceneObject());
    TestLoop::Frames(3);
    EXPECT_FALSE(h.IsRunning());
    // One tick comes from the start, and at most one more may slip in before the destruction takes
    // effect.
    EXPECT_LE(a, 2);
}

TEST(PersistentManagerTest, InitMakesOneRootThatSurvivesSceneChanges) {
    EXPECT_EQ(PersistentManager::Instance(), nullptr);
    // Both calls can create the root, so the second must find the existing one; the count of roots
    // below checks this.
    PersistentManager::OnInitialized();
    PersistentManager::Init();
    PersistentManager* root = PersistentManager::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetSceneObject()->name, "PersistentRoot");
    EXPECT_TRUE(root->GetSceneObject()->IsPersistent());

    int roots = 0;
    for (SceneObject* o : SceneManager::PersistentScene()->GetRootObjects())
        if (o->name == "PersistentRoot") ++roots;
    EXPECT_EQ(roots, 1);

    SceneManager::UnloadAllButPersistent();
    TestLoop::Frames(1);
    EXPECT_EQ(PersistentManager::Instance(), root);

    // A root destroyed from outside is made again.
    Object::DestroyImmediate(root->GetSceneObject());
    // DestroyImmediate acts within the call, so no frame is needed, and root must not be used from
    // here on.
    EXPECT_EQ(PersistentManager::Instance(), nullptr);
    PersistentManager::Init();
    EXPECT_NE(PersistentManager::Instance(), nullptr);
}

} // namespace
