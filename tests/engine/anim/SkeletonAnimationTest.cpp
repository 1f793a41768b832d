// Skeleton animation on the frame clock: completion after the duration, loops, queued
// animations, time scales, events at their times, clearing tracks, and the notices' order.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using TestSupport::ExpectLog;

// Builds the data the cases below share. They depend on its order and times: index 0 is idle (1
// s), 1 is attack (0.6 s) and 2 is dead (1.2 s), with attack's events at 0 and 0.3 s. Changing a
// duration or the order here shifts the waits and indexes used further down. The caller owns the
// result.
std::unique_ptr<SkeletonDataAsset> HeroData() {
    return SkeletonDataAsset::FromJson(nlohmann::json::parse(R"({
        "name": "Hero", "skins": ["default", "gold"],
        "animations": [
            {"name": "idle", "duration": 1.0},
            {"name": "attack", "duration": 0.6, "events": [
                {"name": "swing", "time": 0}, {"name": "hit", "time": 0.3, "int": 7, "string": "crit"}]},
            {"name": "dead", "duration": 1.2}
        ]})"),
                                       "Hero");
}

// Writes down every notice of a state, as "kind:animation[:event]".
struct Recorder {
    // Notices in the order they arrive, from every track of the state, so a comparison with a
    // whole list also checks the order between kinds.
    std::vector<std::string> log;
    void OnStart(TrackEntry* e) { log.push_back("start:" + e->AnimationName()); }
    void OnEnd(TrackEntry* e) { log.push_back("end:" + e->AnimationName()); }
    void OnComplete(TrackEntry* e) { log.push_back("complete:" + e->AnimationName()); }
    void OnEvent(TrackEntry* e, const SkeletonEvent& ev) {
        log.push_back("event:" + e->AnimationName() + ":" + ev.name);
    }
    // Subscribes to all four notices of the state. The bindings point at this recorder, so it has
    // to stay at the same address for as long as the state may notify it.
    void Listen(AnimationState& s) {
        s.Start.Add(Bind(this, &Recorder::OnStart));
        s.End.Add(Bind(this, &Recorder::OnEnd));
        s.Complete.Add(Bind(this, &Recorder::OnComplete));
        s.Event.Add(Bind(this, &Recorder::OnEvent));
    }
    // Counts exact matches since the last Take, and leaves the log as it is.
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(log.begin(), log.end(), what));
    }
    // Hands over the log and leaves it empty, so the next check sees only what came after this
    // one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

// Gives each case an active object playing Hero data, with a recorder already listening to its
// state. Cases start animations, move the frame clock on with TestLoop, then compare the log.
// Waits stop about 0.05 s to either side of an expected moment, so a frame's length doesn't decide
// the result.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = HeroData();
        object = SceneObject::Create("Hero");
        // The component is added while the object is inactive, so its data is in place before
        // activation. The state is fetched only afterwards, when it is expected to exist.
        object->SetActive(false);
        anim = object->AddComponent<SkeletonAnimation>();
        anim->SetSkeletonDataAsset(data.get());
        object->SetActive(true);
        state = anim->GetAnimationState();
        ASSERT_NE(state, nullptr);
        rec.Listen(*state);
    }

    // Owns the data; the component is handed only the raw pointer.
    std::unique_ptr<SkeletonDataAsset> data;
    SceneObject* object = nullptr;
    SkeletonAnimation* anim = nullptr;
    AnimationState* state = nullptr;
    Recorder rec;
};

TEST_F(SkeletonAnimationTest, CompleteComesAfterTheDuration) {
    TrackEntry* e = state->SetAnimation(0, "dead", false);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(rec.log.empty()) << "notices wait for the frame clock";
    // 1.15 s stops just short of dead's 1.2 s, so only the start may have been logged. The next
    // 0.1 s crosses the end.
    TestLoop::Seconds(1.15);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"start:dead"}));
    EXPECT_FALSE(e->IsComplete());
    TestLoop::Seconds(0.1);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"complete:dead"}));
    TestLoop::Seconds(2);
    EXPECT_TRUE(rec.log.empty()) << "a finished animation holds its last pose";
    EXPECT_EQ(state->GetCurrent(0), e);
    EXPECT_EQ(anim->GetSkeleton()->PoseAnimation(), "dead");
    // The clock has run about 3.25 s by now, yet the pose time stays at the animation's duration.
    EXPECT_FLOAT_EQ(anim->GetSkeleton()->PoseTime(), 1.2f);
}

TEST_F(SkeletonAnimationTest, ALoopCompletesOnEveryPass) {
    state->SetAnimation(0, "idle", true);
    // The 1 s loop ends at 1, 2 and 3 s, which gives three completions and a single start. The
    // animation time wraps to about 0.05 while the track time keeps growing to 3.05.
    TestLoop::Seconds(3.05);
    EXPECT_EQ(rec.Count("complete:idle"), 3);
    EXPECT_EQ(rec.Count("start:idle"), 1);
    EXPECT_NEAR(state->GetCurrent(0)->AnimationTime(), 0.05f, 0.02f);
    EXPECT_NEAR(state->GetCurrent(0)->TrackTime(), 3.05f, 0.02f);
}

TEST_F(SkeletonAnimationTest, EventsFireAtTheirTimesOnEveryPass) {
    std::vector<SkeletonEvent> hits;
    TrackEntry* e = state->SetAnimation(0, "attack", true);
    // A listener on the entry works next to the recorder's listener on the state, and keeps whole
    // events so their values can be checked too.
    e->Event.Add([&](TrackEntry*, const SkeletonEvent& ev) { hits.push_back(ev); });
    TestLoop::Frames(1);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"start:attack", "event:attack:swing"}))
        << "an event at 0 fires at once";
    // This ends a little after 0.25 s, before the hit at 0.3; the following 0.1 s passes it.
    TestLoop::Seconds(0.25);
    EXPECT_TRUE(rec.log.empty());
    TestLoop::Seconds(0.1);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"event:attack:hit"}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].intValue, 7);
    EXPECT_EQ(hits[1].stringValue, "crit");
    EXPECT_FLOAT_EQ(hits[1].time, 0.3f);

    // The clock reaches about 0.65 s. The pass ended at 0.6, so its completion is logged before
    // the new pass fires the event at 0 again.
    TestLoop::Seconds(0.3); // past the first loop's end
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"complete:attack", "event:attack:swing"}));
    // From about 0.65 to 1.85 s the hits fall at 0.9 and 1.5 and the passes end at 1.2 and 1.8, so
    // there are two of each.
    TestLoop::Seconds(1.2);
    EXPECT_EQ(rec.Count("event:attack:hit"), 2);
    EXPECT_EQ(rec.Count("complete:attack"), 2);
}

TEST_F(SkeletonAnimationTest, AddAnimationQueuesAfterTheEnd) {
    state->SetAnimation(0, "attack", false);
    TrackEntry* idle = state->AddAnimation(0, "idle", true, 0);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(state->GetCurrent(0)->Next(), idle);
    // A requested delay of 0 is replaced by the time from the previous entry's start to its end,
    // here attack's 0.6 s.
    EXPECT_FLOAT_EQ(idle->delay, 0.6f);
    TestLoop::Seconds(0.55);
    rec.Take();
    // Crossing 0.6 s completes attack, ends it and then starts idle, in that order. Of the 0.65 s
    // run so far, the 0.05 s past the switch already counts for idle.
    TestLoop::Seconds(0.1);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"complete:attack", "end:attack", "start:idle"}));
    EXPECT_EQ(state->GetCurrent(0), idle);
    EXPECT_NEAR(idle->TrackTime(), 0.05f, 0.02f) << "the rest of the frame goes to the next animation";

    // After a looping entry, the next one waits for the end of its current pass; a delay
    // above 0 counts from the previous entry's start.
    TestLoop::Seconds(0.25);
    // Idle is about 0.3 s into its first pass, and its delay counts from idle's start, so dead is
    // due when idle reaches 1.0 s.
    TrackEntry* dead = state->AddAnimation(0, "dead", false, 0);
    EXPECT_FLOAT_EQ(dead->delay, 1.0f);
    TrackEntry* attack = state->AddAnimation(0, "attack", false, 0.5f);
    EXPECT_FLOAT_EQ(attack->delay, 0.5f);
    // Idle gets to about 1.05 s, so dead has taken over and is about 0.05 s in. Another 0.5 s
    // takes dead past attack's delay of 0.5, well before its own end at 1.2.
    TestLoop::Seconds(0.75);
    EXPECT_EQ(state->GetCurrent(0), dead);
    TestLoop::Seconds(0.5);
    EXPECT_EQ(state->GetCurrent(0), attack);
    EXPECT_EQ(rec.Count("start:dead"), 1);
    EXPECT_EQ(rec.Count("complete:dead"), 0) << "replaced before its end";
}

TEST_F(SkeletonAnimationTest, AddAnimationOnAnEmptyTrackWaitsOutItsDelay) {
    TrackEntry* e = state->AddAnimation(1, "dead", false, 0.5f);
    ASSERT_NE(e, nullptr);
    // With nothing playing on the track the entry becomes current at once, though it still has its
    // delay to wait out.
    EXPECT_EQ(state->GetCurrent(1), e);
    // The end is due at 0.5 + 1.2 = 1.7 s, so 1.6 s is too early and 1.75 s is past it.
    TestLoop::Seconds(1.6);
    EXPECT_EQ(rec.Count("complete:dead"), 0);
    TestLoop::Seconds(0.15);
    EXPECT_EQ(rec.Count("complete:dead"), 1);
    // Track 0 was never used; the count follows the highest index, 1.
    EXPECT_EQ(state->TrackCount(), 2);
}

TEST_F(SkeletonAnimationTest, TimeScalesMultiply) {
    // Each row gives the four scales and the time 1.2 s should take under their product. In the
    // last row 0.5 * 2 * 3 * 1 = 3, and 1.2 / 3 = 0.4 s.
    struct Case {
        float component, state, entry, world;
        double endsAfter; // seconds of a 1.2 s animation
    } cases[] = {
        {2, 1, 1, 1, 0.6}, {1, 0.5f, 1, 1, 2.4}, {1, 1, 4, 1, 0.3}, {1, 1, 1, 2, 0.6}, {0.5f, 2, 3, 1, 0.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endsAfter);
        anim->timeScale = c.component;
        TrackEntry* e = state->SetAnimation(0, "dead", false);
        state->timeScale = c.state;
        // An entry's scale can be set only once the entry exists. No frame has run since
        // SetAnimation, so the scales hold from its first step.
        e->timeScale = c.entry;
        Time::SetTimeScale(c.world);
        // Drops the previous row's completion, which would otherwise be counted again below.
        rec.Take();
        TestLoop::Seconds(c.endsAfter - 0.05);
        EXPECT_EQ(rec.Count("complete:dead"), 0);
        TestLoop::Seconds(0.1);
        EXPECT_EQ(rec.Count("complete:dead"), 1);
    }
    // The component and state go back to 1, so the world scale of 0 is all that can hold the track
    // time at 0.
    anim->timeScale = state->timeScale = 1;
    Time::SetTimeScale(0);
    TrackEntry* e = state->SetAnimation(0, "idle", true);
    TestLoop::Seconds(2);
    EXPECT_EQ(e->TrackTime(), 0.0f) << "time scale 0 freezes skeletons";
}

TEST_F(SkeletonAnimationTest, ClearingATrackEndsItsEntryAndDropsTheQueue) {
    TrackEntry* first = state->SetAnimation(0, "idle", true);
    TrackEntry* queued = state->AddAnimation(0, "dead", false, 0);
    int queuedNotices = 0;
    // These listen on the queued entry itself, so any notice it received would be counted apart
    // from the recorder's log.
    queued->Start.Add([&](TrackEntry*) { ++queuedNotices; });
    queued->End.Add([&](TrackEntry*) { ++queuedNotices; });
    TestLoop::Seconds(0.5);
    state->ClearTrack(0);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    TestLoop::Seconds(2);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"start:idle", "end:idle"}));
    EXPECT_EQ(queuedNotices, 0) << "a queued entry that never started gets no notice";
    (void)first;

    state->SetAnimation(0, "idle", true);
    state->SetAnimation(2, "attack", true);
    state->ClearTracks();
    // SetAnimation and ClearTracks all happened between frames; the end notices are delivered only
    // when the clock moves.
    TestLoop::Frames(1);
    EXPECT_EQ(rec.Count("end:idle"), 1);
    EXPECT_EQ(rec.Count("end:attack"), 1);
    state->ClearTrack(9); // no such track: nothing
}

TEST_F(SkeletonAnimationTest, SettingAnAnimationReplacesTheCurrentOne) {
    state->SetAnimation(0, "idle", true);
    TestLoop::Frames(1);
    TrackEntry* e = state->SetAnimation(0, 1, false); // by index: attack
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->AnimationName(), "attack");
    TestLoop::Frames(1);
    // The replaced entry ends before the new one starts, and attack's event at 0 follows in the
    // same frame.
    EXPECT_EQ(rec.Take(),
              (std::vector<std::string>{"start:idle", "end:idle", "start:attack", "event:attack:swing"}));

    ExpectLog("Animation not found: walk");
    EXPECT_EQ(state->SetAnimation(0, "walk", true), nullptr);
    ExpectLog("No animation at index");
    // Valid indexes are 0 to 2, so 3 is the first past the end, and -1 below lies before the
    // start.
    EXPECT_EQ(state->SetAnimation(0, 3, true), nullptr);
    EXPECT_EQ(state->AddAnimation(0, -1, true, 0), nullptr);
    EXPECT_EQ(state->GetCurrent(0), e) << "a bad request changes nothing";
    EXPECT_TRUE(data->HasAnimation("dead"));
    EXPECT_FALSE(data->HasAnimation("walk"));
    EXPECT_EQ(data->AnimationCount(), 3);
}

// PlayAnimation and PlayAnimationByIndex return null quietly for an unknown name, index or track,
// where SetAnimation on the state logs an error. Callers that can't be sure an animation exists
// can use them without checking first.
TEST_F(SkeletonAnimationTest, PlayingAMissingAnimationPlaysNothingAndSaysNothing) {
    TrackEntry* idle = anim->PlayAnimation(0, "idle", true);
    ASSERT_NE(idle, nullptr);
    TestLoop::Frames(1);
    rec.Take();
    // Any error log would fail this case.
    EXPECT_EQ(anim->PlayAnimation(0, "walk", true), nullptr);
    EXPECT_EQ(anim->PlayAnimationByIndex(0, 3, true), nullptr);
    EXPECT_EQ(anim->PlayAnimationByIndex(0, -1, true), nullptr);
    EXPECT_EQ(anim->PlayAnimation(-1, "idle", true), nullptr);
    TestLoop::Frames(1);
    EXPECT_EQ(state->GetCurrent(0), idle) << "what was playing goes on";
    EXPECT_TRUE(rec.log.empty());
    TrackEntry* attack = anim->PlayAnimationByIndex(0, 1, false);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->AnimationName(), "attack");
    EXPECT_TRUE(anim->HasAnimation("dead"));

    // Without data nothing plays either.
    auto* empty = SceneObject::Create("Empty")->AddComponent<SkeletonAnimation>();
    EXPECT_EQ(empty->PlayAnimation(0, "idle", true), nullptr);
    EXPECT_FALSE(empty->HasAnimation("idle"));
}

TEST_F(SkeletonAnimationTest, ListenersAreRemovedByTheSameObjectAndMethod) {
    // This Bind is a new value, not the one made in Listen; it matches because the object and
    // method are the same. The other three subscriptions stay, so the start is still logged.
    state->Complete.Remove(Bind(&rec, &Recorder::OnComplete));
    state->SetAnimation(0, "attack", false);
    TestLoop::Seconds(1);
    EXPECT_EQ(rec.Count("complete:attack"), 0);
    EXPECT_EQ(rec.Count("start:attack"), 1);
}

TEST_F(SkeletonAnimationTest, ACompletionListenerCanStartTheNextAnimation) {
    // An intro played once, then the loop, the way result screens chain theirs.
    TrackEntry* intro = state->SetAnimation(0, 1, false);
    // The lambda captures next by reference so that it can remove itself. If it stayed subscribed,
    // every completed pass of idle would set idle again.
    Action<TrackEntry*> next = [&](TrackEntry*) {
        state->Complete.Remove(next);
        state->SetAnimation(0, 0, true);
    };
    state->Complete.Add(next);
    (void)intro;
    TestLoop::Seconds(0.65);
    EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "idle");
    // Idle took over at about 0.6 s and is now about 2.15 s in, so it has completed two passes.
    TestLoop::Seconds(2.1);
    EXPECT_EQ(rec.Count("complete:attack"), 1);
    EXPECT_EQ(rec.Count("complete:idle"), 2);
    EXPECT_FALSE(state->Complete.Contains(next));
}

TEST_F(SkeletonAnimationTest, ADisabledSkeletonStandsStill) {
    TrackEntry* e = state->SetAnimation(0, "idle", true);
    anim->SetEnabled(false);
    TestLoop::Seconds(1);
    EXPECT_EQ(e->TrackTime(), 0.0f);
    // Switching the object off and on while the component is disabled must not lose the entry: e
    // is still in use below, and its time starts from 0 once enabled.
    object->SetActive(false);
    object->SetActive(true);
    anim->SetEnabled(true);
    TestLoop::Seconds(0.5);
    EXPECT_NEAR(e->TrackTime(), 0.5f, 0.02f);
}

TEST_F(SkeletonAnimationTest, TheSkeletonKeepsSkinFlipTintAndPose) {
    Skeleton* sk = anim->GetSkeleton();
    ASSERT_NE(sk, nullptr);
    EXPECT_EQ(sk->SkinName(), "default");
    EXPECT_TRUE(sk->SetSkin("gold"));
    ExpectLog("Skin not found: silver");
    // A failed SetSkin returns false and leaves the skin set before it in place.
    EXPECT_FALSE(sk->SetSkin("silver"));
    EXPECT_EQ(sk->SkinName(), "gold");
    sk->scaleX = -1;
    sk->color = {0.44f, 0.44f, 0.44f, 1};

    state->SetAnimation(0, "idle", true);
    TestLoop::Seconds(0.5);
    EXPECT_EQ(sk->PoseAnimation(), "idle");
    sk->SetToSetupPose();
    EXPECT_TRUE(sk->IsInSetupPose());
    EXPECT_NE(anim->GetMeshRenderer(), nullptr) << "drawn by a mesh renderer";
}

TEST_F(SkeletonAnimationTest, ReinitialisingStartsOverFromTheData) {
    anim->GetSkeleton()->scaleX = -1;
    state->SetAnimation(0, "idle", true);
    TestLoop::Seconds(0.5);
    rec.Take();

    // These fields are only read when the skeleton is built, so they do nothing until Initialize
    // runs with overwrite.
    anim->initialFlipX = true;
    anim->initialSkinName = "gold";
    anim->startingAnimation = "attack";
    anim->Initialize(false);
    EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "idle") << "without overwrite nothing changes";
    anim->Initialize(true);
    EXPECT_EQ(anim->GetAnimationState(), state) << "the same state object";
    EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "attack");
    EXPECT_EQ(anim->GetSkeleton()->scaleX, -1.0f);
    EXPECT_EQ(anim->GetSkeleton()->SkinName(), "gold");
    // Attack is playing, but the recorder is no longer subscribed. Code that re-initialises a
    // skeleton has to add its listeners again, even though the state pointer is unchanged.
    TestLoop::Seconds(1);
    EXPECT_TRUE(rec.log.empty()) << "re-initialising drops the listeners, and says nothing of the old tracks";

    // Without data the rebuild leaves no state to return, so the pointer kept in the fixture isn't
    // used from here on.
    anim->SetSkeletonDataAsset(nullptr);
    anim->Initialize(true);
    EXPECT_FALSE(anim->IsValid());
    EXPECT_EQ(anim->GetAnimationState(), nullptr);
}

TEST(SkeletonDataTest, BadSkeletonFilesFailLoudly) {
    // Each text breaks one rule: no animations list, no name, no duration, a negative duration, a
    // repeated animation name, an event at 2 s in a 1 s animation, a repeated skin, and a mix that
    // isn't a number.
    for (const char* text :
         {R"({})", R"({"animations": [{"duration": 1}]})", R"({"animations": [{"name": "a"}]})",
          R"({"animations": [{"name": "a", "duration": -1}]})",
          R"({"animations": [{"name": "a", "duration": 1}, {"name": "a", "duration": 2}]})",
          R"({"animations": [{"name": "a", "duration": 1, "events": [{"name": "e", "time": 2}]}]})",
          R"({"animations": [], "skins": ["x", "x"]})", R"({"animations": [], "defaultMix": "slow"})"}) {
        SCOPED_TRACE(text);
        try {
            SkeletonDataAsset::FromJson(nlohmann::json::parse(text), "Bad");
            // Reached only when FromJson didn't throw, meaning the bad text was taken.
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            // The message must carry the name passed to FromJson, so a log line tells which file
            // is at fault.
            EXPECT_NE(std::string(e.what()).find("skeleton 'Bad'"), std::string::npos) << e.what();
        }
    }
    auto d = SkeletonDataAsset::FromJson(nlohmann::json::parse(R"({"animations": [
        {"name": "a", "duration": 1, "events": [{"name": "late", "time": 0.8}, {"name": "early", "time": 0.1}]}]})"),
                                         "Ok");
    // The text lists late before early, so finding early first shows that loading sorts the
    // events.
    EXPECT_EQ(d->GetAnimation(0)->events[0].name, "early") << "events are kept by time";
    // This data lists no skins, and the default skin is still named.
    EXPECT_EQ(d->DefaultSkin(), "default");
}

} // namespace
