// The HP bars of the repository's hero and enemy templates, on the roles a wave battle makes.
#include <gtest/gtest.h>

#include "engine/audio/Register.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/battle/team/HeroTeamSources.h"
#include "game/battle/visuals/BattleChangeColor.h"
#include "tests/fixtures/battle/EnemyFixture.h"

namespace {

using namespace Game::Battle;

// Runs a real wave battle and checks that the HP bars on its heroes and enemies follow the HP in
// their role data. SetUp replaces the enemy fixture's hero side with the battle's own team, which
// takes its heroes from the sources held here. The test enters a level, waits for an enemy, then
// changes the HP of one role of each side and compares the bar component, the sprite and the
// layer.
class RoleHPBarTest : public EnemyTest::EnemyFixture {
protected:
    void SetUp() override {
        Engine::RegisterAudio(); // the heroes' skills play their sounds
        EnemyFixture::SetUp();
        wave->SetHeroSide(nullptr); // the battle's own hero chain, from the hero template
        architecture->RegisterModel(std::make_shared<BattleModel>());
        team = system->HeroTeamCtrl();
        // The team gets the address of a fixture member, so the sources have to stay alive as long
        // as the team uses them.
        team->SetSources(&sources);
    }
    static int BarLayer(const BattleRole* role) {
        return role->GetTransform()->Find("HPBar")->GetSceneObject()->Layer();
    }

    DemoTeamSources sources{{{30001, 1}}};
    HeroTeamCtrl* team = nullptr;
};

TEST_F(RoleHPBarTest, HeroesAndEnemiesShowTheBarOfTheirTemplateAtTheirShareOfHP) {
    // A fixed seed makes the random choices repeat from run to run.
    Engine::Random::InitState(7);
    ASSERT_TRUE(EnterLevel(Level(1)));
    // Enemies do not appear on entry, so this runs until the first one is there and fails after
    // 600 frames.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !Registry().EnemyList().empty(); }, 600));
    ASSERT_FALSE(team->BattleHeroList().empty());
    BattleRole* hero = team->BattleHeroList().front();
    BattleRole* enemy = Registry().EnemyList().front();
    for (BattleRole* role : {hero, enemy}) {
        SCOPED_TRACE(role->IsEnemy ? "enemy" : "hero");
        auto* bar = role->GetSceneObject()->GetComponent<BattleHP>();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(role->GetTransform()->Find("HPBar"), nullptr);
        EXPECT_FLOAT_EQ(bar->InitWidth(), 0.8f) << "the bar's width on the template";
        RoleData* data = role->GetRoleData();
        // The fight has been running, so a role may already have been hit; the hidden layer is
        // checked only when the bar is hidden.
        if (!bar->IsShown()) {
            EXPECT_EQ(BarLayer(role), BattleHelper::s_DefaultLayer);
        }

        // Brings HP to a quarter of the maximum from whatever the fight left: at 90 of 100 the
        // change is -(90 - 25) = -65.
        data->AddHP(-(data->CurHP - data->MaxHP / 4));
        EXPECT_TRUE(bar->IsShown());
        EXPECT_EQ(BarLayer(role), BattleHelper::s_HeroLayer);
        // The share is taken from the HP reached, because MaxHP / 4 drops the remainder: a maximum
        // of 30 gives 7, a share of 0.233 and not 0.25.
        EXPECT_NEAR(bar->Size().x, 0.8f * static_cast<float>(data->CurHP) / static_cast<float>(data->MaxHP),
                    1e-4f);
        EXPECT_FLOAT_EQ(role->GetTransform()->Find("HPBar")->GetComponent<Engine::SpriteRenderer>()->Size().x,
                        bar->Size().x);
    }
}

} // namespace
