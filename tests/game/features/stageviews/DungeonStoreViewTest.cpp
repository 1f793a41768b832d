#include <gtest/gtest.h>

#include "config/tables/dungeons/DungeonTables.h"
#include "config/tables/stores/StoreTables.h"
#include "engine/core/ColorUtility.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommonRewardViews.h"
#include "game/features/stages/views/DungeonStoreView.h"
#include "tests/game/features/stageviews/StageViewsFixture.h"

namespace StageViews {
namespace {

using Game::Runtime::DungeonStoreGridAdapter;
using Game::Runtime::DungeonStoreParam;
using Game::Runtime::DungeonStoreView;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

// Local moments of the first week of 2027 (Monday the 4th); the reset is on Mondays at 05:00.
double Moment(int day, int hour, int minute = 0) {
    return TimeUtil::ToUnixTime(DateTime(2027, 1, day, hour, minute, 0));
}

// Dungeon 1's store: 50 silver for 3 coins twice a week, and a good never sold.
class DungeonStoreViewTest : public StageViewsTest {
protected:
    void SetUp() override {
        StageViewsTest::SetUp();
        TimeUtil::SetServerTime(Moment(4, 3, 59) + 30); // half a minute before Monday 04:00
        BuildStages();
    }
    DungeonStoreView* OpenStore() {
        auto param = std::make_shared<DungeonStoreParam>();
        param->Cfg = ConfigManager::Tables()->Dungeon->GetOrDefault(1);
        auto* view = Open<DungeonStoreView>(param);
        Engine::TestLoop::Frames(2);
        return view;
    }
    static Engine::SceneObject* Cell(DungeonStoreView* view, int index) {
        Engine::ItemViewsHolder* h =
            At(view, "Grid")->GetComponent<DungeonStoreGridAdapter>()->GetItemViewsHolderIfVisible(index);
        return h ? h->Object() : nullptr;
    }
    static Engine::Text* CellText(Engine::SceneObject* cell, const std::string& path) {
        return cell->GetTransform()->Find(path)->GetSceneObject()->GetComponent<Engine::Text>();
    }
    static bool CellShown(Engine::SceneObject* cell, const std::string& path) {
        return cell->GetTransform()->Find(path)->GetSceneObject()->ActiveInHierarchy();
    }
    // Taps the good's buy button and closes the reward popup a purchase opens.
    void Buy(DungeonStoreView* view, int index) {
        ASSERT_TRUE(TapObject(Cell(view, index)->GetTransform()->Find("BuyBtn")->GetSceneObject()));
        Manager()->CloseView<Game::Runtime::CommonFinalAchiveRewardView>();
        Engine::TestLoop::Frames(2);
    }
    static Engine::Color Hex(const char* hex) { return *Engine::ColorUtility::TryParseHtmlString(hex); }
};

TEST_F(DungeonStoreViewTest, PurchasesStopAtTheLimitOrWithoutTheCostAndTheCellsSayWhy) {
    SetCount(kCoppers, 3);
    auto* view = OpenStore();
    ASSERT_NE(view, nullptr);
    Engine::SceneObject* silver = Cell(view, 0);
    Engine::SceneObject* never = Cell(view, 1);
    ASSERT_NE(silver, nullptr);
    ASSERT_NE(never, nullptr);
    EXPECT_EQ(CellText(silver, "LimitText")->GetText(), "<color=#5A4421>限购</color>：0/2");
    EXPECT_EQ(CellText(silver, "LimitText")->GetColor(), Hex("#23925A"));
    EXPECT_EQ(CellText(silver, "BuyBtn/Num")->GetText(), "<color=#5A421F>3</color>");
    EXPECT_EQ(CellText(silver, "QualityIcon/RewardNum")->GetText(), "50");
    EXPECT_TRUE(CellShown(silver, "BuyBtn/CionIcon"));
    EXPECT_FALSE(CellShown(silver, "BuyBtn/SellOut"));
    // A good with no purchase a week is sold out from the start.
    EXPECT_EQ(CellText(never, "LimitText")->GetColor(), Hex("#FD4344"));
    EXPECT_FALSE(CellShown(never, "BuyBtn/CionIcon"));
    EXPECT_TRUE(CellShown(never, "BuyBtn/SellOut"));
    EXPECT_EQ(CellText(never, "BuyBtn/SellOut/Text")->GetText(), "售罄");
    ASSERT_TRUE(TapObject(never->GetTransform()->Find("BuyBtn")->GetSceneObject()));
    EXPECT_TRUE(Toasted("已售罄"));
    EXPECT_EQ(Count(kCoppers), 3);

    // Exactly the cost: bought, nothing left, and the cost turns red.
    Buy(view, 0);
    EXPECT_EQ(Count(kCoppers), 0);
    EXPECT_EQ(Count(kSilver), 50);
    silver = Cell(view, 0);
    EXPECT_EQ(CellText(silver, "LimitText")->GetText(), "<color=#5A4421>限购</color>：1/2");
    EXPECT_EQ(CellText(silver, "BuyBtn/Num")->GetText(), "<color=#E12627>3</color>");
    Buy(view, 0);
    EXPECT_TRUE(Toasted("铜钱不足"));
    EXPECT_EQ(Count(kSilver), 50);

    // The limit is checked before the cost.
    SetCount(kCoppers, 3);
    Buy(view, 0);
    EXPECT_EQ(CellText(Cell(view, 0), "LimitText")->GetText(), "<color=#5A4421>限购</color>：2/2");
    EXPECT_TRUE(CellShown(Cell(view, 0), "BuyBtn/SellOut"));
    SetCount(kCoppers, 3);
    Buy(view, 0);
    EXPECT_EQ(Count(kCoppers), 3);
    EXPECT_EQ(Store().ThroughIdGetValue(1), 2);
}

// The dungeon card at the top shows the store's dungeon and follows its coin count.
TEST_F(DungeonStoreViewTest, TheCardShowsTheDungeonsCoinCountAndFollowsAPurchase) {
    const cfg::DungeonCfg* dungeon = ConfigManager::Tables()->Dungeon->GetOrDefault(1);
    ASSERT_NE(dungeon, nullptr);
    SetCount(kCoppers, 3);
    SetCount(dungeon->CoinId, 7);
    auto* view = OpenStore();
    ASSERT_NE(view, nullptr);
    const std::string coins = "DungeonTopShowHelper/CoinGo/CoinNumText";
    EXPECT_EQ(TextAt(view, coins), std::to_string(Count(dungeon->CoinId)));
    Buy(view, 0);
    EXPECT_EQ(TextAt(view, coins), std::to_string(Count(dungeon->CoinId)));
    EXPECT_TRUE(At(view, "DungeonTopShowHelper/NameIcon")->ActiveInHierarchy());
}

TEST_F(DungeonStoreViewTest, TheCountdownRunsToTheWeeklyResetWhichRedrawsTheOpenStore) {
    SetCount(kCoppers, 6);
    auto* view = OpenStore();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "TimeRefresh"), "0天1时0分") << "Monday 04:00: the reset is an hour away";
    Buy(view, 0);
    EXPECT_EQ(CellText(Cell(view, 0), "LimitText")->GetText(), "<color=#5A4421>限购</color>：1/2");

    // This week's 05:00 is no reset for a store first saved on Monday 04:00; the countdown moves on.
    TimeUtil::SetServerTime(Moment(4, 5, 1));
    Seconds(11);
    EXPECT_EQ(Store().ThroughIdGetValue(1), 1);
    EXPECT_EQ(TextAt(view, "TimeRefresh").rfind("6天23时", 0), 0u) << TextAt(view, "TimeRefresh");

    // Next Monday after 05:00 the counts go and the open store shows it within about 10 s.
    TimeUtil::SetServerTime(Moment(11, 5, 1));
    Seconds(11);
    EXPECT_EQ(Store().ThroughIdGetValue(1), 0);
    EXPECT_EQ(CellText(Cell(view, 0), "LimitText")->GetText(), "<color=#5A4421>限购</color>：0/2");

    // The back button closes the store.
    ASSERT_TRUE(Tap(view, "BackBtn"));
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Manager()->GetSingletonView<DungeonStoreView>(), nullptr);
}

} // namespace
} // namespace StageViews
