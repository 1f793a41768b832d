// The look components of spawned objects on objects of the case's own: the sorting band of the
// row's Hierarchy, the skeletal or frame animation started from the row, and the end a one-shot
// animation gives its object; the ghost double's animations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Register.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/visuals/FrameAnimationCtrl.h"
#include "game/battle/visuals/GenerateObjectVisuals.h"
#include "tests/game/battle/objects/ObjectsFixture.h"

namespace ObjectsTest {
namespace {

// Builds a spawned object by hand, so each case picks the renderers it carries and the row that
// describes its look. Make creates the components once and flies the object; Fly can then be
// repeated to imitate reuse of the same object.
class GenerateObjectLooksTest : public ObjectsFixture {
protected:
    void SetUp() override {
        ObjectsFixture::SetUp();
        Engine::RegisterAnim();
        // Skeleton data made in memory, with names and lengths alone. The cases wait slightly
        // longer than these lengths: 0.6 s for the 0.5 s flight animation, 0.5 s for the 0.4 s
        // attack.
        data = Engine::SkeletonDataAsset::FromJson({{"animations",
                                                     {{{"name", "fly"}, {"duration", 0.5}},
                                                      {{"name", "Fight_idle2"}, {"duration", 1.0}},
                                                      {{"name", "Fight_move2"}, {"duration", 0.8}},
                                                      {{"name", "Fight_attack2"}, {"duration", 0.4}}}}},
                                                   "Looks");
        caster = MakeHero();
    }
    // An object of `row` whose scene object `dress` has given its renderers, then one flight.
    BattleGenerateObject* Make(const cfg::SkillGenerateObjectCfg& row,
                               const std::function<void(Engine::SceneObject*)>& dress) {
        // The renderers go on before the look components are created and initialised, since those
        // components work on the renderers they find. Callers keep the row in a named local that
        // outlasts the flights, because the object is given its address.
        Engine::SceneObject* o = Engine::SceneObject::Create("looks");
        dress(o);
        auto* g = o->AddComponent<BattleGenerateObject>();
        g->SetCfg(&row);
        ctrl->CreateComps(g, row.Comps);
        // Registered before the first flight, so an end raised during that flight is counted too.
        g->OverEvent().Register(Lumo::Action<>([this] { ++overs; }));
        Fly(g);
        return g;
    }
    // One flight: fresh skill data first, then the components' start, which reads the state Init
    // has set. The components themselves are not created again.
    void Fly(BattleGenerateObject* g) {
        g->Init(SkillData::Spawn(caster, nullptr, false, {0, 0}, 0), caster->GetRoleData(), 1);
        g->InitComps();
    }
    // The asset has to be set before Initialize, which builds the animation state from it. The
    // skeleton gets a raw pointer; the fixture keeps the ownership.
    Engine::SkeletonAnimation* Skeleton(Engine::SceneObject* o) {
        auto* s = o->AddComponent<Engine::SkeletonAnimation>();
        s->SetSkeletonDataAsset(data.get());
        s->Initialize(true);
        return s;
    }
    // Gives the empty string when track 0 has no entry, so a case can expect "" for nothing
    // playing.
    static std::string Playing(Engine::SkeletonAnimation* s) {
        Engine::TrackEntry* e = s->GetAnimationState()->GetCurrent(0);
        return e ? e->AnimationName() : "";
    }
    // A row with a single look component. Hierarchy 0 stands for the low effect band, and the
    // cases expect the high band for 1 and 2 alike.
    static cfg::SkillGenerateObjectCfg LookRow(const std::string& comp, std::string anim = "",
                                               bool loop = false, int32_t hierarchy = 0) {
        cfg::SkillGenerateObjectCfg row = Row({Entry(comp)});
        row.AnimName = std::move(anim);
        row.AnimLoop = loop;
        row.Hierarchy = hierarchy;
        return row;
    }

    // Owns the data the skeletons point to. Members are destroyed after TearDown has run, so it
    // outlasts the fixture's clean-up.
    std::unique_ptr<Engine::SkeletonDataAsset> data;
    FieldRole* caster = nullptr;
    // Ends raised by the objects made so far. Cases that loop over several objects set it back to
    // 0 for each.
    int overs = 0;
};

TEST_F(GenerateObjectLooksTest, TheSkeletalLookPlaysTheRowsAnimationAndAOneShotEndsItsObject) {
    struct Case {
        const char* name;
        std::string anim;
        bool loop;
        int32_t hierarchy;
        std::string playing;
        int overs;
    };
    // An empty name and an unknown name both leave the track empty. Neither ends the object, even
    // though the rows don't loop: with no animation started there is no completion to report.
    for (const Case& c : {Case{"one shot, low band", "fly", false, 0, "fly", 1},
                          Case{"looping, high band", "fly", true, 1, "fly", 0},
                          Case{"no animation named", "", false, 0, "", 0},
                          Case{"an animation the skeleton lacks", "nope", false, 1, "", 0}}) {
        SCOPED_TRACE(c.name);
        overs = 0;
        const cfg::SkillGenerateObjectCfg row =
            LookRow("GenerateObjectAnimComp", c.anim, c.loop, c.hierarchy);
        Engine::SkeletonAnimation* skeleton = nullptr;
        Engine::TrailRenderer* trail = nullptr;
        Make(row, [&](Engine::SceneObject* o) {
            o->AddComponent<Engine::MeshRenderer>();
            trail = o->AddComponent<Engine::TrailRenderer>();
            skeleton = Skeleton(o);
        });
        EXPECT_EQ(Playing(skeleton), c.playing);
        // The band is checked when the row names an animation. That includes the name the skeleton
        // lacks, so sorting doesn't depend on the animation being found.
        if (!c.anim.empty()) {
            const int32_t band = c.hierarchy ? SpriteSortOrder::HighEffect : SpriteSortOrder::LowEffect;
            EXPECT_EQ(skeleton->GetMeshRenderer()->sortingOrder, band);
            EXPECT_EQ(trail->sortingOrder, band - 1) << "the trail one below";
        }
        // Longer than the 0.5 s animation: a one-shot has ended exactly once by now, while the
        // looping one has wrapped round without an end.
        Engine::TestLoop::Seconds(0.6);
        EXPECT_EQ(overs, c.overs);
    }
}

// An empty sprite list ends a pass at its first frame: a one-shot object ends then, on every flight.
TEST_F(GenerateObjectLooksTest, TheFrameLookEndsAOneShotObjectOnEveryFlight) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        overs = 0;
        const cfg::SkillGenerateObjectCfg row = LookRow("GenerateObjectFrameAnimComp", "", loop, 1);
        Engine::SpriteRenderer* sprite = nullptr;
        BattleGenerateObject* g = Make(row, [&](Engine::SceneObject* o) {
            sprite = o->AddComponent<Engine::SpriteRenderer>();
            // Its sprite list stays empty, so the end arrives within a few frames and no sprite
            // assets are needed.
            o->AddComponent<FrameAnimationCtrl>();
        });
        EXPECT_EQ(sprite->sortingOrder, SpriteSortOrder::HighEffect);
        Engine::TestLoop::Frames(3);
        EXPECT_EQ(overs, loop ? 0 : 1);
        // A second flight of the same object. The count going from 1 to 2 shows that the frame
        // animation is started anew and its end is reported again.
        Fly(g);
        Engine::TestLoop::Frames(3);
        EXPECT_EQ(overs, loop ? 0 : 2);
    }
}

TEST_F(GenerateObjectLooksTest, SpriteAndParticleLooksSortTheirRenderersIntoTheRowsBand) {
    // 2 is used here to show that a value above 1 still falls into the high band.
    for (int32_t hierarchy : {0, 2}) {
        SCOPED_TRACE(hierarchy);
        const int32_t band = hierarchy ? SpriteSortOrder::HighEffect : SpriteSortOrder::LowEffect;
        const cfg::SkillGenerateObjectCfg spriteRow = LookRow("GenerateSpriteComp", "", false, hierarchy);
        Engine::SpriteRenderer* sprite = nullptr;
        Engine::TrailRenderer* trail = nullptr;
        Make(spriteRow, [&](Engine::SceneObject* o) {
            sprite = o->AddComponent<Engine::SpriteRenderer>();
            trail = o->AddComponent<Engine::TrailRenderer>();
        });
        EXPECT_EQ(sprite->sortingOrder, band);
        EXPECT_EQ(trail->sortingOrder, band - 1);

        cfg::SkillGenerateObjectCfg particleRow = LookRow("GenerateParticleComp", "", false, hierarchy);
        std::vector<Engine::Renderer*> renderers;
        BattleGenerateObject* g = Make(particleRow, [&](Engine::SceneObject* o) {
            renderers.push_back(o->AddComponent<Engine::SpriteRenderer>());
            Engine::SceneObject* child = Engine::SceneObject::Create("spark");
            // The second renderer sits on a child, so the check below fails if the component sorts
            // just the object's own renderer.
            child->GetTransform()->SetParent(o->GetTransform(), false);
            renderers.push_back(child->AddComponent<Engine::MeshRenderer>());
        });
        for (Engine::Renderer* r : renderers)
            EXPECT_EQ(r->sortingOrder, band);
        // Sorted once per component: a later flight leaves the renderers as they are.
        for (Engine::Renderer* r : renderers)
            r->sortingOrder = 3;
        // 3 is a marker: had this flight sorted again, the renderers would be back at the band's
        // order.
        Fly(g);
        for (Engine::Renderer* r : renderers)
            EXPECT_EQ(r->sortingOrder, 3);
    }
}

TEST_F(GenerateObjectLooksTest, AGhostRestsAttacksOnEachCastAndReturnsToItsRest) {
    const cfg::SkillGenerateObjectCfg row = LookRow("GhostAnimComp");
    Engine::SkeletonAnimation* skeleton = nullptr;
    BattleGenerateObject* g = Make(row, [&](Engine::SceneObject* o) {
        o->AddComponent<Engine::MeshRenderer>();
        skeleton = Skeleton(o);
    });
    EXPECT_EQ(skeleton->GetMeshRenderer()->sortingOrder, SpriteSortOrder::LowEffect);
    EXPECT_EQ(Playing(skeleton), "Fight_idle2") << "standing still";
    // Stands for a cast. The attack replaces the rest animation at once, with no frame in between.
    g->DeploySkillEvent().Trigger();
    EXPECT_EQ(Playing(skeleton), "Fight_attack2");
    // Outlasts the 0.4 s attack, so the rest animation has taken over again.
    Engine::TestLoop::Seconds(0.5);
    EXPECT_EQ(Playing(skeleton), "Fight_idle2") << "back to rest once the attack has played";

    // The steps of Fly written out, because the speed must be set between them: after Init has
    // prepared the new flight and before InitComps, which chooses the rest animation from it.
    g->Init(SkillData::Spawn(caster, nullptr, false, {0, 0}, 0), caster->GetRoleData(), 1);
    g->SetSpeed({1, 0});
    g->InitComps();
    EXPECT_EQ(Playing(skeleton), "Fight_move2") << "a moving ghost rests in its move";
    g->DeploySkillEvent().Trigger();
    Engine::TestLoop::Seconds(0.5);
    // The ghost returns to the rest of its current flight, not to the standing one it had in its
    // first.
    EXPECT_EQ(Playing(skeleton), "Fight_move2");
}

} // namespace
} // namespace ObjectsTest
