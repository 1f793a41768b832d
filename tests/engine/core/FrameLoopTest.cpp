/*
 * Steps frames through TestLoop and checks which behaviour callbacks run, in what order, and when
 * destroyed objects really go. Recorder appends its id and the callback's name to the shared
 * g_log, so a frame can be compared as a list of strings. The fixed step, frame time and time
 * scale are global, so a test sets the ones it depends on before stepping. The quit tests notify
 * the world directly or run Loop::Run to its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

std::vector<std::string> g_log;
std::string g_nextId = "r"; // id of the next Recorder, so Awake already logs it

class Recorder : public Behaviour {
public:
    // Taken at construction, since AddComponent on an active object runs Awake and OnEnable before
    // it returns. An id assigned afterwards shows only in later callbacks.
    std::string id = g_nextId;
    bool fixedToo = true;

protected:
    void Awake() override { g_log.push_back(id + ".awake"); }
    void OnEnable() override { g_log.push_back(id + ".enable"); }
    void Start() override { g_log.push_back(id + ".start"); }
    void FixedUpdate() override {
        if (fixedToo) g_log.push_back(id + ".fixed");
    }
    void Update() override { g_log.push_back(id + ".update"); }
    void LateUpdate() override { g_log.push_back(id + ".late"); }
    void OnDisable() override { g_log.push_back(id + ".disable"); }
    void OnDestroy() override { g_log.push_back(id + ".destroy"); }
};

class FrameLoopTest : public testing::Test {
protected:
    // The log is global, so entries of an earlier test would otherwise be compared too.
    void SetUp() override { g_log.clear(); }
};

TEST_F(FrameLoopTest, PhasesRunInOrderWithinAFrame) {
    Time::SetFixedDeltaTime(0.02f);
    // A frame as long as the fixed step gives one "r.fixed" in the expected list.
    TestLoop::SetFrameTime(0.02);
    auto* o = SceneObject::Create("a");
    o->AddComponent<Recorder>();
    std::vector<std::string> hooks;
    World::Get().AddHook(FramePhase::Update, 0, [&] { g_log.push_back("hook.update"); });
    World::Get().AddHook(FramePhase::EndOfFrame, 0, [&] { g_log.push_back("hook.end"); });
    TestLoop::Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.fixed", "r.update",
                                               "hook.update", "r.late", "hook.end"}));
    TestLoop::SetFrameTime(0);
}

TEST_F(FrameLoopTest, FixedStepsFollowAccumulatedTime) {
    Time::SetFixedDeltaTime(0.02f);
    auto* o = SceneObject::Create("a");
    auto* r = o->AddComponent<Recorder>();
    TestLoop::SetFrameTime(0.05);
    TestLoop::Frames(1); // 0.05 s: two steps, 0.01 carried
    TestLoop::Frames(1); // 0.06 s: three steps
    TestLoop::SetFrameTime(0);
    int fixed = 0, updates = 0;
    for (auto& s : g_log) {
        // The comparison adds 1 for a match and 0 otherwise.
        fixed += s == "r.fixed";
        updates += s == "r.update";
    }
    EXPECT_EQ(fixed, 5);
    EXPECT_EQ(updates, 2);
    EXPECT_NEAR(Time::FixedTime(), 0.10, 1e-6);
    (void)r;
}

TEST_F(FrameLoopTest, TimeScaleZeroStopsScaledTimeAndFixedSteps) {
    auto* o = SceneObject::Create("a");
    o->AddComponent<Recorder>()->id = "r";
    Time::SetTimeScale(0);
    // Still ends with the scale at 0, because the frames go on adding unscaled time.
    TestLoop::Seconds(1);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.0);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 0.02);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 0.02);
    for (auto& s : g_log)
        EXPECT_NE(s, "r.fixed");
}

TEST_F(FrameLoopTest, DestroyWaitsForTheEndOfTheFrame) {
    auto* parent = SceneObject::Create("parent");
    auto* child = SceneObject::Create("child", parent->GetTransform());
    child->AddComponent<Recorder>()->id = "c";
    TestLoop::Frames(1);
    // Taken while the child is alive; after the destruction the raw pointer must not be used, but
    // the Ref can still be asked.
    Ref<SceneObject> ref(child);
    // Drops awake, enable and start from the first frame, leaving only what follows the Destroy
    // call.
    g_log.clear();

    Object::Destroy(child);
    EXPECT_FALSE(ref.IsNull()) << "destroyed only at the end of the frame";
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 1);
    TestLoop::Frames(1);
    EXPECT_TRUE(ref.IsNull());
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);
    // The frame in which it was destroyed still ran it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.fixed", "c.update", "c.late", "c.disable", "c.destroy"}));
}

TEST_F(FrameLoopTest, DestroyImmediateTakesTheSubtreeAtOnce) {
    auto* parent = SceneObject::Create("parent");
    auto* child = SceneObject::Create("child", parent->GetTransform());
    auto* rp = parent->AddComponent<Recorder>();
    rp->id = "p";
    child->AddComponent<Recorder>()->id = "c";
    Ref<SceneObject> refChild(child);
    Ref<Recorder> refComp(rp);
    g_log.clear();
    Object::DestroyImmediate(parent);
    EXPECT_TRUE(refChild.IsNull());
    EXPECT_TRUE(refComp.IsNull());
    // A Ref to a destroyed component gives null, not the old address.
    EXPECT_EQ(refComp.Get(), nullptr);
    // The whole subtree is disabled first, parent before child; only then is it destroyed, child
    // before parent. So an OnDisable still finds the subtree undestroyed.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.disable", "c.disable", "c.destroy", "p.destroy"}));
}

TEST_F(FrameLoopTest, DelayedDestroyFollowsScaledTime) {
    auto* o = SceneObject::Create("a");
    Ref<SceneObject> ref(o);
    Object::Destroy(o, 0.5f);
    TestLoop::Seconds(0.4);
    EXPECT_FALSE(ref.IsNull());
    // 0.4 + 0.2 = 0.6 s in total, past the delay of 0.5.
    TestLoop::Seconds(0.2);
    EXPECT_TRUE(ref.IsNull());
}

TEST_F(FrameLoopTest, DestroyingAComponentKeepsTheObject) {
    auto* o = SceneObject::Create("a");
    auto* r = o->AddComponent<Recorder>();
    TestLoop::Frames(1);
    Object::Destroy(r);
    // The component goes at the end of this frame, as an object would.
    TestLoop::Frames(1);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(o->IsAlive());
}

class SelfDestroyer : public Behaviour {
protected:
    // The object lives on until the frame ends, so the Recorder behind this one on the same object
    // can still be called in this pass.
    void Update() override { Destroy(GetSceneObject()); }
};

TEST_F(FrameLoopTest, AnObjectMayDestroyItselfDuringUpdate) {
    auto* o = SceneObject::Create("a");
    o->AddComponent<SelfDestroyer>();
    o->AddComponent<Recorder>();
    Ref<SceneObject> ref(o);
    TestLoop::Frames(2);
    EXPECT_TRUE(ref.IsNull());
}

TEST_F(FrameLoopTest, BehavioursAddedDuringUpdateStartNextFrame) {
    struct Spawner : Behaviour {
        bool done = false;
        void Update() override {
            // Without this guard another Recorder would be added in each frame.
            if (done) return;
            done = true;
            // Set only around AddComponent, which constructs the Recorder, and put back for later
            // ones.
            g_nextId = "late";
            GetSceneObject()->AddComponent<Recorder>();
            g_nextId = "r";
        }
    };
    auto* o = SceneObject::Create("a");
    o->AddComponent<Spawner>();
    TestLoop::Frames(1);
    // The new Recorder wakes inside AddComponent, but that frame's remaining passes leave it out:
    // there is no start, update or late entry yet.
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.awake", "late.enable"}));
    TestLoop::Frames(1);
    EXPECT_EQ(g_log[2], "late.start");
}

// A pass calls only the behaviours that run its phase, in the order they were switched on; one
// switched off and on again runs after the others from then on, once a frame.
TEST_F(FrameLoopTest, APassRunsItsBehavioursInTheOrderTheyWereSwitchedOn) {
    struct Quiet : Behaviour {}; // runs no phase: its base forms take it off the passes
    Time::SetFixedDeltaTime(0.02f);
    TestLoop::SetFrameTime(0.02);
    auto* o = SceneObject::Create("a");
    std::vector<Recorder*> recorders;
    for (const char* id : {"a", "b", "c"}) {
        g_nextId = id;
        // A Quiet sits in front of each Recorder, so the passes have behaviours to leave out
        // between those they call.
        o->AddComponent<Quiet>();
        recorders.push_back(o->AddComponent<Recorder>());
    }
    g_nextId = "r";
    // Gets the start calls done, so the log cleared below will hold only the repeating phases.
    TestLoop::Frames(1);
    // Moves "a" to the end of the passes: a, b, c becomes b, c, a.
    recorders[0]->SetEnabled(false);
    recorders[0]->SetEnabled(true);
    g_log.clear();
    TestLoop::Frames(2);
    std::vector<std::string> frame = {"b.fixed",  "c.fixed", "a.fixed", "b.update", "c.update",
                                      "a.update", "b.late",  "c.late",  "a.late"};
    std::vector<std::string> expected = frame;
    // The same nine entries twice: a second entry for "a" in a pass, or a changed order in the
    // next frame, would show.
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(g_log, expected);
    TestLoop::SetFrameTime(0);
}

TEST_F(FrameLoopTest, QuitNoticeReachesBehavioursOnce) {
    struct Q : Behaviour {
        int* n;
        void OnApplicationQuit() override { ++*n; }
    };
    int n = 0;
    SceneObject::Create("a")->AddComponent<Q>()->n = &n;
    World::Get().NotifyQuit();
    // The second notice reaches nobody, so n stays at 1.
    World::Get().NotifyQuit();
    EXPECT_EQ(n, 1);
}

// Whatever ends the loop, the game quits one way: the quitting flag is up when behaviours hear of
// the quit, and they hear of it once.
TEST_F(FrameLoopTest, TheLoopQuitsOneWayAtItsLimitOrWhenAskedTo) {
    struct Q : Behaviour {
        int quitAtFrame = -1; // -1: never asks
        std::vector<bool> quittingWhenTold;
        void Update() override {
            // Frames count from 0, so -1 never matches, and a quit asked for at frame 3 makes four
            // frames: 0, 1, 2 and 3.
            if (Time::FrameCount() == quitAtFrame) Application::Quit();
        }
        void OnApplicationQuit() override { quittingWhenTold.push_back(Application::IsQuitting()); }
    };
    for (const int quitAtFrame : {-1, 3}) {
        SCOPED_TRACE(quitAtFrame < 0 ? "ended by the time limit" : "ended by a quit");
        // The first round leaves the quitting flag up and the clock advanced, so both the world
        // and the process state start afresh before the next behaviour is made.
        World::Reset();
        ProcessReset::RunAll();
        auto* q = SceneObject::Create("q")->AddComponent<Q>();
        q->quitAtFrame = quitAtFrame;
        const long frames = Loop::Run(0.5);
        EXPECT_EQ(Loop::TimeLimitReached(), quitAtFrame < 0);
        if (quitAtFrame >= 0) {
            EXPECT_EQ(frames, quitAtFrame + 1) << "the quit's frame is the last";
        }
        // One element means told once; its value true means the flag was already up at that
        // moment.
        EXPECT_EQ(q->quittingWhenTold, std::vector<bool>{true});
        EXPECT_TRUE(Application::IsQuitting());
    }
}

} // namespace
