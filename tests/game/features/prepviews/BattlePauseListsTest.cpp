// The run's fetter list and owned-gen grid on the battle's pause panel.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/RecyclingView.h"
#include "game/features/prepare/views/BattlePauseLists.h"
#include "game/features/prepare/views/GenView.h"
#include "game/features/prepare/views/HeroRecruitItemHelper.h"
#include "tests/game/features/prepviews/PrepViewsFixture.h"

namespace PrepViews {
namespace {

using BattlePauseListsTest = PrepViewsTest;

TEST_F(BattlePauseListsTest, TheTeamsFettersAndTheOwnedGensAreMadeOnceAndFilledAtEachOpening) {
    Build();
    ASSERT_TRUE(Run().AddHeroInList(30001, 1));
    ASSERT_TRUE(Run().AddHeroInList(30003, 1));
    Run().AddGen(*Run().GenConfigMap.at(501));
    Engine::SceneObject* panel = Engine::SceneObject::Create("PauseView", Manager()->SafeAreaRT);
    Engine::Transform* careerRoot =
        Engine::SceneObject::Create("CareerList", panel->GetTransform())->GetTransform();
    Engine::Transform* genRoot =
        Engine::SceneObject::Create("GenGrid", panel->GetTransform())->GetTransform();
    auto careers = [&] { return careerRoot->GetComponentInChildren<HeroRecruitViewCareerListAdapter>(); };
    auto gens = [&] { return genRoot->GetComponentInChildren<GenItemGridAdapter>(); };

    ShowBattlePauseLists(Run(), careerRoot, genRoot);
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return careers() && gens(); }, 60));
    const size_t fetters = Run().GetTeamCareersAndSort().size();
    ASSERT_GT(fetters, 0u);
    EXPECT_EQ(careers()->GetItemsCount(), static_cast<int>(fetters));
    EXPECT_EQ(gens()->GetItemsCount(), 1);

    // A gen gained since: the next opening shows it in the same grid.
    Run().AddGen(*Run().GenConfigMap.at(502));
    ShowBattlePauseLists(Run(), careerRoot, genRoot);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(genRoot->ChildCount(), 1);
    EXPECT_EQ(careerRoot->ChildCount(), 1);
    EXPECT_EQ(gens()->GetItemsCount(), 2);
}

// A tap on a gen of the pause panel opens that gen's detail popup; the run's selection stays.
TEST_F(BattlePauseListsTest, ATapOnAPausePanelGenOpensItsTipsAndKeepsTheSelection) {
    Build();
    Run().AddGen(*Run().GenConfigMap.at(501));
    Run().AddGen(*Run().GenConfigMap.at(502));
    Run().SetCurSelectGen(501);
    Engine::SceneObject* panel = Engine::SceneObject::Create("PauseView", Manager()->SafeAreaRT);
    Engine::Transform* genRoot =
        Engine::SceneObject::Create("GenGrid", panel->GetTransform())->GetTransform();
    ShowBattlePauseLists(Run(), nullptr, genRoot);
    GenGridItemBattleUIShow* cell = nullptr;
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] {
            for (auto* c : genRoot->GetComponentsInChildren<GenGridItemBattleUIShow>())
                if (c->GetSceneObject()->ActiveInHierarchy()) cell = c;
            return cell != nullptr;
        },
        60));
    // The bare panel here has no layout to place the cell on screen: its button is pressed directly.
    ASSERT_TRUE(cell->itemBtn);
    cell->itemBtn->onClick.Invoke();
    Engine::TestLoop::Frames(2);
    GenTipsView* tips = nullptr;
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] { return (tips = Manager()->GetSingletonView<GenTipsView>()) != nullptr; }, 60));
    auto* param = dynamic_cast<GenTipsViewParam*>(tips->Param.get());
    ASSERT_NE(param, nullptr);
    ASSERT_NE(param->Gen, nullptr);
    EXPECT_TRUE(param->Gen->ID == 501 || param->Gen->ID == 502);
    EXPECT_EQ(Run().CurSelectGen(), 501);
}

} // namespace
} // namespace PrepViews
