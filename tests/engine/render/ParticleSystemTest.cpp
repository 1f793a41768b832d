// Particle playback on the frame clock: duration, looping, start delay, lifetime, stop and clear,
// child systems, time scale.
#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Register.h"

namespace {

using namespace Engine;

// The object stays inactive while the fields are set, because activating it starts the playback.
// If it were active from the start, the system could begin with default values for duration and
// delay. A lifetime of 1 is the default here, so most tests add one second after the emission
// ends.
ParticleSystem* MakeSystem(float duration, bool loop, float delay = 0, float lifetime = 1,
                           Transform* parent = nullptr) {
    auto* o = SceneObject::Create("Burst", parent);
    o->SetActive(false);
    auto* p = o->AddComponent<ParticleSystem>();
    p->main.duration = duration;
    p->main.loop = loop;
    p->main.startDelay = delay;
    p->main.startLifetime = lifetime;
    o->SetActive(true);
    return p;
}

// A system that does not loop ends at delay + duration + lifetime. With 0 + 2 + 1 it is over by
// 3.2 seconds; with a delay of 1 it still plays at 3.5 and is over by 4.2. Emission covers only
// the duration after the delay, while playing and alive last until the final particle is gone.
// Waiting for the delay counts as alive, although nothing has been emitted yet.
TEST(ParticleSystemTest, PlaybackFollowsDurationDelayAndLifetime) {
    struct Case {
        const char* what;
        float duration;
        bool loop;
        float delay, lifetime;
        double at;
        bool playing, emitting, alive;
    } cases[] = {
        {"emitting within its duration", 2, false, 0, 1, 1.5, true, true, true},
        {"particles outlive the emission", 2, false, 0, 1, 2.5, true, false, true},
        {"stopped once the last particle is gone", 2, false, 0, 1, 3.2, false, false, false},
        {"waiting out its start delay", 2, false, 1, 1, 0.5, true, false, true},
        {"the delay pushes the end back", 2, false, 1, 1, 3.5, true, false, true},
        {"delay, duration and lifetime all over", 2, false, 1, 1, 4.2, false, false, false},
        {"a looping system never ends", 2, true, 0, 1, 9.0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        ParticleSystem* p = MakeSystem(c.duration, c.loop, c.delay, c.lifetime);
        EXPECT_TRUE(p->IsPlaying()) << "play on awake";
        TestLoop::Seconds(c.at);
        EXPECT_EQ(p->IsPlaying(), c.playing);
        EXPECT_EQ(p->IsEmitting(), c.emitting);
        EXPECT_EQ(p->IsAlive(), c.alive);
        EXPECT_EQ(p->IsStopped(), !c.alive);
    }
}

TEST(ParticleSystemTest, ALoopingSystemWrapsItsTime) {
    ParticleSystem* p = MakeSystem(2, true);
    TestLoop::Seconds(5);
    // Five seconds in a loop of two leave 5 - 2 * 2 = 1. The tolerance allows for time advancing
    // in whole frames.
    EXPECT_NEAR(p->Time(), 1.0f, 0.02f);
    EXPECT_EQ(p->main.StartDelayMultiplier(), 0.0f);
    p->main.SetStartDelayMultiplier(1.5f);
    EXPECT_EQ(p->main.startDelay, 1.5f) << "one number for a constant delay";
}

TEST(ParticleSystemTest, StopEndsTheEmissionAndClearRemovesTheParticles) {
    ParticleSystem* p = MakeSystem(5, true, 0, 1);
    TestLoop::Seconds(1);
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->IsAlive()) << "emitted particles live on";
    EXPECT_FALSE(p->IsStopped());
    // The last particle appeared at the latest when Stop was called and lives one second, so 1.1
    // seconds outlast it.
    TestLoop::Seconds(1.1);
    EXPECT_FALSE(p->IsAlive());
    EXPECT_TRUE(p->IsStopped());

    p->Play();
    TestLoop::Seconds(1);
    p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(p->IsAlive());

    p->Play();
    TestLoop::Seconds(0.5);
    p->Clear();
    EXPECT_TRUE(p->IsAlive()) << "clearing leaves the emission going";
    // Changes to a running system take effect at once: it has played 0.5 seconds, and 0.1 more
    // takes it past the new duration of 0.5.
    p->main.loop = false;
    p->main.duration = 0.5f;
    TestLoop::Seconds(0.1);
    EXPECT_FALSE(p->IsEmitting());

    // Stop alone would leave particles alive and Clear alone would leave the emission running;
    // together they end the system at once.
    p->Stop();
    p->Clear();
    EXPECT_FALSE(p->IsAlive());
    p->Stop();
    EXPECT_TRUE(p->IsStopped()) << "stopping twice is harmless";
}

TEST(ParticleSystemTest, PauseHoldsEverything) {
    ParticleSystem* p = MakeSystem(1, false);
    TestLoop::Seconds(0.5);
    p->Pause();
    EXPECT_TRUE(p->IsPaused());
    EXPECT_FALSE(p->IsPlaying());
    TestLoop::Seconds(5);
    EXPECT_TRUE(p->IsAlive());
    EXPECT_NEAR(p->Time(), 0.5f, 0.02f);
    p->Play();
    EXPECT_TRUE(p->IsPlaying()) << "Play resumes a paused system";
    // The five paused seconds do not count. From 0.5 the system needs another 0.5 of emission and
    // 1 of lifetime, 1.5 in all.
    TestLoop::Seconds(1.6);
    EXPECT_FALSE(p->IsAlive());
}

TEST(ParticleSystemTest, ChildSystemsFollowTheirParent) {
    ParticleSystem* root = MakeSystem(2, true);
    ParticleSystem* child = MakeSystem(1, false, 0, 0.5f, root->GetTransform());
    // The child is already active here, so this does not stop its first playback; the parent's
    // Stop below does. It also shows that Play on the parent starts children that do not play on
    // awake.
    child->main.playOnAwake = false;
    root->Stop();
    EXPECT_FALSE(child->IsPlaying());
    root->Clear();
    EXPECT_FALSE(root->IsAlive());

    // With false the call concerns the root alone, so the child stays as it was.
    root->Play(false);
    EXPECT_FALSE(child->IsPlaying());
    root->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    root->Play();
    EXPECT_TRUE(child->IsPlaying());
    root->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(root->IsAlive()) << "alive while a child plays";
    EXPECT_FALSE(root->IsAlive(false));
    // The child emits for 1 second and its particles live 0.5, so 1.6 seconds see it out, and with
    // it the root.
    TestLoop::Seconds(1.6);
    EXPECT_FALSE(root->IsAlive());
}

TEST(ParticleSystemTest, TimeScaleZeroFreezesAllButUnscaledSystems) {
    ParticleSystem* scaled = MakeSystem(1, false);
    ParticleSystem* ui = MakeSystem(1, false);
    ui->main.useUnscaledTime = true;
    Time::SetTimeScale(0);
    // The unscaled clock still runs: three seconds exceed the 1 + 1 that the second system needs,
    // while the first stays at zero.
    TestLoop::Seconds(3);
    EXPECT_TRUE(scaled->IsEmitting());
    EXPECT_EQ(scaled->Time(), 0.0f);
    EXPECT_FALSE(ui->IsAlive());
}

// After 0.5 seconds the system would still be alive, so it is the deactivation that ends it.
// Playing again starts from zero and does not resume.
TEST(ParticleSystemTest, DeactivatingResetsAndReactivatingPlaysOnAwake) {
    ParticleSystem* p = MakeSystem(1, false);
    TestLoop::Seconds(0.5);
    p->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(p->IsAlive());
    p->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->Time(), 0.0f);
}

TEST(ParticleSystemTest, ATemplateSetsTheMainModule) {
    // Templates name components by type, so the renderer types must be registered before one is
    // instantiated.
    RegisterRender();
    auto tpl = ObjectTemplate::Parse("Hit", R"({"components": [{"type": "ParticleSystem", "sortingOrder": 76,
        "main": {"duration": 0.8, "loop": false, "startDelay": 0.2, "startLifetime": 0.4, "playOnAwake": false}}]})");
    SceneObject* o = tpl->Instantiate();
    ASSERT_NE(o, nullptr);
    auto* p = o->GetComponent<ParticleSystem>();
    EXPECT_EQ(p->main.duration, 0.8f);
    EXPECT_FALSE(p->main.loop);
    EXPECT_EQ(p->main.StartDelayMultiplier(), 0.2f);
    EXPECT_EQ(p->sortingOrder, 76);
    // playOnAwake has to be read from the template before the object wakes, or the system would
    // already be playing.
    EXPECT_FALSE(p->IsPlaying());
}

} // namespace
