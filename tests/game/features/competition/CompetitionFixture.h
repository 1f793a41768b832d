/*
 * Sets up, restarts and tears down the world in which the competition cases run. SetUp only
 * assigns table sources, registers the saved types and starts the archive; a case may then change
 * sources or the record before it calls Build, which loads the tables and puts services, models
 * and systems together. What the systems ask of the screens ends up in lists that the case reads
 * back. Restart saves, drops the world in memory and builds it again from disk. The clock field
 * and the server time have to change together, as they do in Advance.
 */
#pragma once
// The competition's pass in a world of its own: a small configuration (order levels at 1, 3 and 6
// experience, the second level's first paid reward and the third level's second one chosen by the
// player; tracks 1001 and 1002 sold as "zod.low" for 18 yuan and "zod.high" for 68), the items,
// the chapter progress, the competition's state and the order system on an archive on disk, a
// mall that delivers when the case says, and screens that record what the pass asked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/tables/passes/PassTables.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/competition/CompetitionEvents.h"
#include "game/features/competition/CompetitionScreens.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/KungFuZodEzuOrder.h"
#include "game/features/competition/OrderSystem.h"
#include "game/features/competition/Register.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/ChapterModleData.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/content/ShippedContent.h"
#include "tests/fixtures/payment/RecordingMall.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"

namespace CompetitionTest {

using namespace Game::Runtime;
using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::TimeUtil;

inline constexpr int32_t kSilver = 1001, kYuanBao = 1002, kGold = 1003, kVip = 1006;
inline constexpr int32_t kArtifactA = 50001, kArtifactB = 50002;
// Track ids, a number space apart from the item ids: 1001 is silver as an item and the first track
// here, and 1002 likewise has two meanings.
inline constexpr int32_t kLow = 1001, kHigh = 1002;

// UseCompetitionTables adds a row before the last bracket of this text, so it has to stay a
// non-empty JSON array.
inline constexpr const char* kItems = R"([
 {"ID": 1001, "Name": "银两", "Flag": "Silver", "Type": 97, "Quality": "R"},
 {"ID": 1002, "Name": "元宝", "Flag": "YuanBao", "Type": 98, "Quality": "UR"},
 {"ID": 1003, "Name": "金锭", "Type": 99, "Quality": "SR"},
 {"ID": 1006, "Name": "贵宾经验", "Type": 99, "Quality": "R"},
 {"ID": 50001, "Name": "神兵甲", "Type": 99, "Quality": "SSR"},
 {"ID": 50002, "Name": "神兵乙", "Type": 99, "Quality": "SSR"}
])";

// Level rows 11, 12, 13; an item id of 0 is the player's choice.
inline constexpr const char* kOrder = R"([
 {"Id": 11, "Level": 1, "RequiredExp": 1, "FreeItem": {"Id": 1001, "Num": 10}, "PayItemOne": {"Id": 1003, "Num": 1}, "PayItemTwo": {"Id": 1003, "Num": 2}},
 {"Id": 12, "Level": 2, "RequiredExp": 3, "FreeItem": {"Id": 1001, "Num": 20}, "PayItemOne": {"Id": 0, "Num": 1}, "PayItemTwo": {"Id": 1003, "Num": 4}},
 {"Id": 13, "Level": 3, "RequiredExp": 6, "FreeItem": {"Id": 1001, "Num": 30}, "PayItemOne": {"Id": 1003, "Num": 5}, "PayItemTwo": {"Id": 0, "Num": 1}}
])";
// A track finds its price through four tables. Track 1001 names package 1, card row 1 turns that
// into "zod.low", the mall item of that name gives product "p.low", and the product holds the
// cents. Changing an id in one table means changing it in the next.
inline constexpr const char* kTracks = R"([{"Id": 1001, "PackageId": 1}, {"Id": 1002, "PackageId": 2}])";
inline constexpr const char* kCards =
    R"([{"Id": 1, "PackageId": "zod.low"}, {"Id": 2, "PackageId": "zod.high"},
 {"Id": 1006, "PackageId": "zod.card"}])";
// VipExp is ten per whole yuan in both rows: 180 for 18 and 680 for 68.
inline constexpr const char* kMallItems = R"([
 {"PackageId": "zod.low", "GiftContent": [], "VipExp": {"Id": 1006, "Num": 180}, "ProductId": "p.low"},
 {"PackageId": "zod.high", "GiftContent": [], "VipExp": {"Id": 1006, "Num": 680}, "ProductId": "p.high"}
])";
// 1899 cents is 18 whole yuan once the fraction is cut, so rounding to the nearest yuan would give
// 19 and be noticed.
inline constexpr const char* kProducts =
    R"([{"ID": "p.low", "Cents": 1899}, {"ID": "p.high", "Cents": 6800}])";
// SelfSelectArtifactList holds the choices for the order cells whose item id is 0.
// UseCompetitionTables replaces this whole text with one that has neither that list nor
// BuyhZodEzuOrderYuanBao, so cases about picking an artifact or buying experience need this one.
inline constexpr const char* kVertical = R"({"ChallengeOrderRefresh": 7, "BuyhZodEzuOrderYuanBao": 50,
 "KungFuCompetitionUnlockChapter": 2,
 "SelfSelectArtifactList": [{"Id": 50001, "Num": 1}, {"Id": 50002, "Num": 1}]})";
// The texts the order and the entry show, as shipped.
inline std::string Texts() {
    // Only the keys listed here reach the text table, so a case that shows another text needs its
    // key added.
    return TestSupport::ShippedTexts({"KungFuOrder",
                                      "KungFuToastDes6",
                                      "KungFuToastDes7",
                                      "KungFuToastDes8",
                                      "CommonToastDes1",
                                      "CommonToastDes2",
                                      "CommonToastDes4",
                                      "AlertDes2",
                                      "TipDesc",
                                      "SureDesc",
                                      "CancelDesc",
                                      "DungeonOrderBuyDes",
                                      "PrimaryDes",
                                      "HighDes",
                                      "OrderCommonDes",
                                      "EndRemainTimeDes",
                                      "Day",
                                      "Hour",
                                      "Minute",
                                      "NorChapterReq",
                                      "KungFuToastDes5",
                                      "KungFuCoSyDes10",
                                      "KungFuToastDes2",
                                      "NetworkExceptionDesc",
                                      "KungFuCoSyDes4",
                                      "KungFuToastDes1",
                                      "LaterOn"});
}
using TestSupport::ShippedText;

// Changes one spot in a copy of a table text; the constant itself stays as it is. With kProducts,
// "1899" and "1800" it alters only the price of "p.low". When the text sought is absent the copy
// comes back unchanged and nothing reports it, so a pattern must match the JSON exactly, spaces
// included.
inline std::string ReplaceFirst(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// What the pass asked the screens for.
class RecordingCompetitionScreens final : public ICompetitionScreens {
public:
    // Set by the case alone: OpenKungFuCompetitionView records its call but does not change this
    // answer.
    bool competitionViewOpen = false;
    std::vector<std::string> toasts;
    std::vector<int32_t> tips;
    std::vector<std::vector<ItemExtend>> rewardViews;
    // The caller's own parameter objects are kept. Nothing answers an alert or picks an artifact
    // unless the case does so.
    std::vector<std::shared_ptr<Lumo::Game::UI::UIAlertViewParam>> alerts;
    std::vector<std::shared_ptr<ArtifactSelectViewParam>> pickers;

    bool IsKungFuCompetitionViewOpen() override { return competitionViewOpen; }
    void OpenArtifactSelectView(std::shared_ptr<ArtifactSelectViewParam> param) override {
        pickers.push_back(std::move(param));
    }
    void OpenAlert(std::shared_ptr<Lumo::Game::UI::UIAlertViewParam> param) override {
        alerts.push_back(std::move(param));
    }
    void OpenRewardItemView(std::vector<ItemExtend> items) override {
        rewardViews.push_back(std::move(items));
    }
    void ShowToast(const std::string& text) override { toasts.push_back(text); }
    void ShowTips(int32_t itemId) override { tips.push_back(itemId); }
    // Finishes without waiting for a view, so a system that awaits the opening carries on without
    // any UI. The co_return makes this a coroutine, which its Task result requires.
    Engine::Task<> OpenKungFuCompetitionView() override {
        opened.push_back("KungFuCompetitionView");
        co_return;
    }
    void OpenBattleReportView() override { opened.push_back("BattleReportView"); }
    void OpenKungFuHeroRecruitView() override { opened.push_back("KungFuHeroRecruitView"); }
    // Adds to both lists: opened tells when the result view came among the other views, and
    // results keeps its contents, one entry per battle shown.
    void OpenKungFuBattleFinalView(std::shared_ptr<KungFuBattleFinalViewParam> param) override {
        opened.push_back("KungFuBattleFinalView");
        results.push_back(std::move(param));
    }
    void OpenExchangeItemView(CompetitionExchangeOffer offer) override {
        opened.push_back("CommonExchangeItemView");
        offers.push_back(std::move(offer));
    }
    void OpenSettingView() override { opened.push_back("UISettingView"); }
    Engine::Task<> OpenChallengeHub() override {
        opened.push_back("MainDungeonView");
        co_return;
    }
    void PlayOtherViewMusic() override {}

    // View names in the order of opening. Alerts, pickers, reward views, toasts and tips are not
    // in here but in their own lists above.
    std::vector<std::string> opened;
    std::vector<std::shared_ptr<KungFuBattleFinalViewParam>> results;
    std::vector<CompetitionExchangeOffer> offers;
};

// A case calls Build itself, after any change to the tables or the record. References from the
// accessors below end with the next Build or Restart, which replace the architecture, so they have
// to be fetched again.
class CompetitionFixture : public testing::Test {
protected:
    void SetUp() override {
        TimeUtil::SetServerTime(clock);
        // Sources are only stored here and parsed at the first Build, which leaves a case or a
        // derived SetUp time to replace them.
        pack.sources["items_item"] = kItems;
        pack.sources["kungfucompetition_haoxiaorder"] = kOrder;
        pack.sources["kungfucompetition_haoxiaorderbuy"] = kTracks;
        pack.sources["shop_card"] = kCards;
        pack.sources["mall_mallitem"] = kMallItems;
        pack.sources["mall_product"] = kProducts;
        pack.sources["vertical"] = kVertical;
        pack.sources["codei18n"] = Texts();
        // Registered before the archive starts, so that the saved records have a type to be read
        // into.
        Lumo::Game::Storage::RegisterStorageModel<ItemSaveData>(std::string(ItemSaveData::StorageType));
        Lumo::Game::Storage::RegisterStorageModel<ChapterModleData>(
            std::string(ChapterModleData::StorageType));
        RegisterCompetition();
        TestSupport::ArchiveOnDisk::Start();
    }
    void TearDown() override {
        // The world goes first, while the services its systems use still exist. The rest is static
        // state that outlives a test object, so each piece is cleared to keep it out of the next
        // case.
        architecture.reset();
        ItemHelper::Shutdown();
        StaticHelper::Reset();
        CommonServices::Reset();
        CompetitionServices::SetScreens(nullptr);
        ConfigManager::Reset();
    }

    // The competition's own tables on top: the settlement at hour:minute, a token for 50 YuanBao, a
    // refresh for 10 silver, 100 silver for a win and 30 for a loss, three rank bands (1, 2-3,
    // 11 on), a challenge-token item 1010, hero 30001 (attack 101) and robot row 3 (factors 0.5).
    void UseCompetitionTables(int hour, int minute) {
        // The numbers are pasted into the JSON: 22 and 0 give a settlement at {"Hour": 22,
        // "Minute": 0, "Second": 0}. Call this before the first Build, since tables already loaded
        // are not read again.
        pack.sources["vertical"] = R"({"ChallengeOrderRefresh": 7, "KungFuCompetitionUnlockChapter": 2,
 "KungFuCompetitionEveryDaySettlementTime": {"Hour": )" +
                                   std::to_string(hour) + R"(, "Minute": )" + std::to_string(minute) +
                                   R"(, "Second": 0},
 "ExchangeChallengeTokenRes": {"Id": 1002, "Num": 50}, "KungFuRefreshChallengeCost": {"Id": 1001, "Num": 10},
 "KungFuCompetitionSuccessReward": [{"Id": 1001, "Num": 100}],
 "KungFuCompetitionFailReward": [{"Id": 1001, "Num": 30}]})";
        std::string items = kItems;
        // Swaps the closing bracket for a comma, the new row and a bracket. Searching from the end
        // finds the bracket of the array itself.
        items.replace(
            items.rfind(']'), 1,
            R"(, {"ID": 1010, "Name": "挑战令", "Flag": "ChallengeToken", "Type": 94, "Quality": "R"}])");
        pack.sources["items_item"] = items;
        pack.sources["codei18n"] = Texts();
        // Ranks 4 to 10 fall in no band, so both a rank with a reward and one without can be
        // tried. The last band has no Max and is open upwards: rank 12 belongs to it and earns 50.
        pack.sources["kungfucompetition_kungfurankingreward"] = R"([
 {"Id": 1, "Ranking": {"Min": 1, "Max": 1}, "Rewards": [{"Id": 1002, "Num": 500}]},
 {"Id": 2, "Ranking": {"Min": 2, "Max": 3}, "Rewards": [{"Id": 1002, "Num": 300}]},
 {"Id": 3, "Ranking": {"Min": 11}, "Rewards": [{"Id": 1002, "Num": 50}]}])";
        // The odd attack makes a fraction with the robot's factor: 101 times 0.5 is 50.5, so a
        // result depends on how that is turned into a whole number.
        pack.sources["heros_hero"] = R"([{"ID": 30001, "BaseAttack": 101, "BaseDef": 50, "BaseHP": 1000}])";
        pack.sources["kungfucompetition_robotteam"] = R"([{"Id": 3, "InitScore": 1000, "Name": "机器人",
 "Icon": "90001", "HeroTeam": [30001], "AttackAddPer": 0.5, "DefAddPer": 0.5, "HPAddPer": 0.5}])";
    }

    // The configuration (once) and the world in the game's order: items, chapters, the
    // competition's state, then the order system.
    void Build() {
        // Tables are loaded only when there are none, so a source changed after the first Build
        // has no effect until ConfigManager is reset, as Restart does.
        if (!ConfigManager::Tables()) pack.Load();
        architecture.reset();
        // A new recorder and a new mall for every Build: toasts, views and results from before a
        // Restart are no longer in them.
        screens = std::make_shared<RecordingCompetitionScreens>();
        CompetitionServices::SetScreens(screens);
        mall = std::make_shared<TestSupport::RecordingMall>();
        CommonServices::SetMall(mall);
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        // ItemHelper gets a plain pointer, while the architecture holds the object after this
        // method returns. Whoever drops the architecture has to shut ItemHelper down or initialise
        // it again before items are used.
        ItemHelper::Init(items.get());
        architecture->RegisterModel(std::make_shared<ChapterModle>());
        architecture->RegisterModel(std::make_shared<KungFuCompetitionModel>());
        architecture->RegisterSystem(std::make_shared<OrderSystem>());
        architecture->RegisterSystem(std::make_shared<KungFuCompetitionSystem>());
        // Zeroed and subscribed after the systems are registered, so events raised during that
        // registration are not counted.
        canGet = 0;
        refreshes = 0;
        architecture->RegisterEvent<ZodEzuoOrderCanGetEvent>(Lumo::Action<const ZodEzuoOrderCanGetEvent&>(
            [this](const ZodEzuoOrderCanGetEvent&) { ++canGet; }));
        architecture->RegisterEvent<RefreshZodEzuoOrderViewEvent>(
            Lumo::Action<const RefreshZodEzuoOrderViewEvent&>(
                [this](const RefreshZodEzuoOrderViewEvent&) { ++refreshes; }));
    }
    // The archive written, the process gone, a new one started on the same disk; the clock kept.
    void Restart() {
        // Settling comes first, while the models still exist, so that their last changes are on
        // disk before the world is dropped.
        TestSupport::ArchiveOnDisk::Settle();
        architecture.reset();
        ItemHelper::Shutdown();
        ConfigManager::Reset(); // the order rows come back as configured
        // The callback puts the fixture's time back during the reopening; otherwise the new start
        // could see another date and move a season or a day.
        archive_.Reopen([this] { TimeUtil::SetServerTime(clock); });
        Build();
    }
    // Moves time only. No frames or timers run here, so a case that needs them has to turn the
    // loop itself.
    void Advance(double seconds) {
        clock += seconds;
        TimeUtil::SetServerTime(clock);
    }

    KungFuCompetitionModel& Model() { return *architecture->GetModel<KungFuCompetitionModel>(); }
    OrderSystem& Orders() { return *architecture->GetSystem<OrderSystem>(); }
    KungFuZodEzuOrder& Order() {
        // Orders are kept behind an interface; the cast reaches the members of this one kind. It
        // needs a finished Build.
        return *dynamic_cast<KungFuZodEzuOrder*>(Orders().GetIOrderDataValue(OrderType::KungFuZodEzuOrder));
    }
    OrderContentData& Content() { return Model().OrderContentData; }
    // The stored object itself, not a copy. It is there from SetUp on, so a case can fill it
    // before Build, and it is also what gets written to disk.
    KungFuCompetitionModelData& Record() {
        return *StorageManager::GetStorageModel<KungFuCompetitionModelData>();
    }
    // The tables must be loaded and the id present, 11 to 13 in kOrder, because the row is
    // dereferenced directly.
    static const cfg::KungFuCompetition::ZodEzuOrderCfg& Row(int32_t id) {
        return *ConfigManager::Tables()->ZodEzuOrder->GetOrDefault(id);
    }
    // The three cells of a level: 'G' claimable, 'T' tips only, 'x' claimed.
    std::string Cells(int32_t id) {
        // Cells run free, first track, second track. The claimed flag is asked first, so it wins
        // over the cell's type, and every type other than CanGetReward reads as 'T'. With 3
        // experience, only the second track bought and nothing claimed, level 12 gives "GTG".
        std::string s;
        for (int32_t i = 0; i < 3; ++i)
            s += Content().GetOrderItemDicIsGet(id, i)                              ? 'x'
                 : Content().GetOrderItemDicType(id, i) == GuItemType::CanGetReward ? 'G'
                                                                                    : 'T';
        return s;
    }
    static int64_t Count(int32_t id) {
        // An item never owned has no entry and counts as 0, the same as one used up.
        Item* item = ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }
    static void SetCount(int32_t id, int64_t n) {
        // Adding zero comes first so that there is an entry to set. The amount then replaces the
        // old one and is not added to it.
        ItemHelper::AddItem(id, 0);
        if (Item* item = ItemHelper::GetItem(id)) item->SetLeftNum(n);
    }
    void Buy(const std::string& packageId) {
        // Delivers at once with a single point of VIP experience, whichever package is named, and
        // not the 180 or 680 of the mall table.
        mall->Deliver(packageId, {ItemExtend{kVip, nullptr, 1, false}});
    }

    double clock = 1'800'000'000; // January 2027
    // Declared before the architecture, so it is destroyed after it and outlives the models that
    // share its records.
    TestSupport::ArchiveOnDisk archive_{"competition"};
    ConfigTest::PackFixture pack;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    std::shared_ptr<RecordingCompetitionScreens> screens;
    std::shared_ptr<TestSupport::RecordingMall> mall;
    // Events since the last Build, not since the start of the case.
    int canGet = 0;
    int refreshes = 0;
};

} // namespace CompetitionTest
