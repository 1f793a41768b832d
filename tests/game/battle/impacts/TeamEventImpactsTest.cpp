/*
 * Checks that two team events, a vanished ghost and a picked-up pellet, make the object handed to
 * them cast its skill. One spawned object serves both cases, and a counter on its cast event shows
 * the result. The impact listens from Add to Remove, so triggers in between count and a later one
 * does not.
 */
#include "game/battle/BattleSystem.h"
#include "game/battle/objects/AllBattleGenObjCtrl.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/skills/SkillData.h"
#include "tests/game/battle/impacts/ImpactsFixture.h"

using namespace ImpactsTest;

namespace {

class TeamEventImpactsTest : public ImpactsFixture {};

TEST_F(TeamEventImpactsTest, GhostAndPelletEventsMakeTheObjectCastOnceWhileRegistered) {
    Heroes(1);
    HeroGlobalAttrCtrl& g = team->HeroGlobalAttrCtrl();
    AllBattleGenObjCtrl* objects = system->AllBattleGenObjCtrl();
    BattleGenerateObject* pellet =
        objects->GenerateObject(objects->CoppersGenId(), SkillData::Spawn(Hero(0), nullptr, false, {4, 4}, 0),
                                Hero(0)->GetRoleData(), 1);
    ASSERT_NE(pellet, nullptr);
    int casts = 0;
    // Kept in a variable because the same action is needed to unregister it at the end. It writes
    // to the local counter, so it must not stay registered beyond this test.
    Lumo::Action<> onCast{[&] { ++casts; }};
    pellet->DeploySkillEvent().Register(onCast);

    struct Case {
        const char* name;
        Lumo::Event::EasyEvent<BattleSceneObject*>* event;
    };
    for (Case c : {Case{"ImpactGhostRegisterDisappearEvent", &g.GhostDisappearEvent},
                   Case{"ImpactRegisterPickupPelletEvent", &g.PickupPelletEvent}}) {
        SCOPED_TRACE(c.name);
        casts = 0;
        Impact impact(c.name, {100, 1001}, AT::Attack, 0, c.name);
        impact.Aim(Hero(0), {Hero(0)});
        impact.Add();
        impact.Add();
        c.event->Trigger(pellet);
        EXPECT_EQ(casts, 1) << "registered once";
        // A hero is also a BattleSceneObject and fits the event's parameter, so the handler has to
        // tell by itself that this one cannot cast.
        c.event->Trigger(Hero(0)); // not a spawned object: nothing
        EXPECT_EQ(casts, 1);
        impact.Remove();
        c.event->Trigger(pellet);
        EXPECT_EQ(casts, 1);
    }
    pellet->DeploySkillEvent().Unregister(onCast);
}

} // namespace
