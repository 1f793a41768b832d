/*
 * Prepares configuration and progress for growth fund cases. SetUp writes the fund's tables into
 * the pack's JSON sources, and the first StartFund loads them, so a case that wants other rows
 * must change the sources between the two. StartFund then registers the chapter models, sets the
 * progress and starts the fund's model and system on top of it. Calling it again plays a restart:
 * the architecture, mall, model and system are new, while the record stays and carries the saved
 * state over.
 */
#pragma once
// The growth fund on the payment screens' fixture: 21 main chapters and 3 elite chapters of one
// level each, main levels at chapters 0, 3, 5, 8 and 12 and elite levels at 1 and 2, two main tiers
// (chapters 1-10 and 11-20, ids 1002 and 1003) and one elite tier, priced in the mall, and a start
// on a record of the case's own.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/features/payment/GrowthUpModel.h"
#include "game/features/payment/GrowthUpSystem.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/chapters/EliteChapterModel.h"
#include "tests/game/features/payment/PayViewsFixture.h"

namespace PayViewsTest {

// Both tracks share one table and one range of ids, and OrderType tells them apart. The gaps
// between the main levels leave chapters without a level of their own: StartFund(5) has four
// chapters passed, which lies between the levels at 3 and 5.
inline constexpr const char* kFundLevels = R"([
 {"ID": 1, "OrderType": "HolyFireToken", "ChapterLevel": 0, "FreeItem": [{"Id": 1001, "Num": 10}],
  "PayItems": [{"Id": 1002, "Num": 100}, {"Id": 1004, "Num": 1}]},
 {"ID": 2, "OrderType": "HolyFireToken", "ChapterLevel": 3, "FreeItem": [{"Id": 1001, "Num": 30}],
  "PayItems": [{"Id": 1002, "Num": 300}, {"Id": 1004, "Num": 3}]},
 {"ID": 3, "OrderType": "HolyFireToken", "ChapterLevel": 5, "FreeItem": [{"Id": 1001, "Num": 50}],
  "PayItems": [{"Id": 1002, "Num": 500}, {"Id": 1002, "Num": 5}]},
 {"ID": 4, "OrderType": "HolyFireToken", "ChapterLevel": 8, "FreeItem": [{"Id": 1001, "Num": 80}],
  "PayItems": [{"Id": 1002, "Num": 800}, {"Id": 1004, "Num": 8}]},
 {"ID": 5, "OrderType": "HolyFireToken", "ChapterLevel": 12, "FreeItem": [{"Id": 1001, "Num": 120}],
  "PayItems": [{"Id": 1002, "Num": 1200}, {"Id": 1004, "Num": 12}]},
 {"ID": 101, "OrderType": "EliteToken", "ChapterLevel": 1, "FreeItem": [{"Id": 1001, "Num": 11}],
  "PayItems": [{"Id": 1002, "Num": 110}, {"Id": 1004, "Num": 1}]},
 {"ID": 102, "OrderType": "EliteToken", "ChapterLevel": 2, "FreeItem": [{"Id": 1001, "Num": 22}],
  "PayItems": [{"Id": 1002, "Num": 220}, {"Id": 1004, "Num": 2}]}
])";
// The two main ranges meet without a gap or an overlap, so a main chapter from 1 to 20 belongs to
// one tier. The levels at 3, 5 and 8 fall into the first and the level at 12 into the second. The
// tiers share a product and its price, so the package id is what tells a purchase of one from
// another.
inline constexpr const char* kFundTiers = R"([
 {"Id": 1002, "PackageId": "fund.1", "ProductId": "p.fund", "MinUnLockChapter": 1, "MaxUnLockChapter": 10,
  "GiftContent": [], "VipExp": {"Id": 1006, "Num": 68}, "Desc": "", "OrderType": "HolyFireToken"},
 {"Id": 1003, "PackageId": "fund.2", "ProductId": "p.fund", "MinUnLockChapter": 11, "MaxUnLockChapter": 20,
  "GiftContent": [], "VipExp": {"Id": 1006, "Num": 68}, "Desc": "", "OrderType": "HolyFireToken"},
 {"Id": 2001, "PackageId": "fund.e1", "ProductId": "p.fund", "MinUnLockChapter": 1, "MaxUnLockChapter": 10,
  "GiftContent": [], "VipExp": {"Id": 1006, "Num": 68}, "Desc": "", "OrderType": "EliteToken"}
])";
inline constexpr const char* kFundTexts =
    R"({"HolyFireTokenBtn": "圣火令", "EliteTokenBtn": "精英令", "GrowthHolyFireTokenDes": "圣火令基金",
  "HolyFireTokenConDes": "通关主线章节领取圣火令奖励", "EliteTokenConDes": "通关精英章节领取精英令奖励",
  "GrowthOrderBuyDes": "花费H购买K，通关第I-J章可领取丰厚奖励", "OrderCommonDes": "购买后立即获得所有已达成等级的奖励",
  "GrowthCommonDes": "最高可获得{}返利"})";

class GrowthFundTest : public PaymentTest {
protected:
    void SetUp() override {
        // The base must run first, because the mall and text sources that are extended below have
        // to exist already.
        PaymentTest::SetUp();
        auto& sources = logic.pack.sources;
        sources["growthup"] = kFundLevels;
        sources["growthupbuy"] = kFundTiers;
        nlohmann::json chapters = nlohmann::json::array();
        // One chapter more than the second tier covers: reaching chapter 21 means that chapter 20,
        // the tier's last, is passed.
        for (int i = 1; i <= 21; ++i)
            chapters.push_back({{"ID", i}, {"ChapterID", i}, {"Level", 1}});
        // Elite chapters live in the same table as the main ones, and the offset of 10000 keeps
        // their ids apart.
        for (int i = 1; i <= 3; ++i)
            chapters.push_back({{"ID", 10000 + i}, {"ChapterID", 10000 + i}, {"Level", 1}});
        sources["chapter_chapterreward"] = chapters.dump();
        // Parsed, extended and written back, so the products that the base fixture set up remain
        // available.
        nlohmann::json products = nlohmann::json::parse(sources["mall_product"]);
        products.push_back(
            {{"ID", "p.fund"}, {"Name", "基金"}, {"Desc", ""}, {"Cents", 6899}, {"ThirdPartyId", ""}});
        sources["mall_product"] = products.dump();
        nlohmann::json packages = nlohmann::json::parse(sources["mall_mallitem"]);
        // These ids must match the PackageId values in kFundTiers, or a tier would have no mall
        // row to be bought through. GiftContent is an explicit empty array, as bare braces would
        // give a JSON null.
        for (const char* id : {"fund.1", "fund.2", "fund.e1"})
            packages.push_back({{"PackageId", id},
                                {"GiftContent", nlohmann::json::array()},
                                {"VipExp", {{"Id", 1006}, {"Num", 68}}},
                                {"ProductId", "p.fund"},
                                {"Desc", ""}});
        sources["mall_mallitem"] = packages.dump();
        nlohmann::json texts = nlohmann::json::parse(sources["codei18n"]);
        // Adds the fund's texts to the base ones; a key that exists in both takes the fund's text.
        texts.update(nlohmann::json::parse(kFundTexts));
        sources["codei18n"] = texts.dump();
    }
    void TearDown() override {
        // Lets go of the fixture's own references to the system and the model before the base
        // takes down the rest.
        fund.reset();
        fundModel.reset();
        PaymentTest::TearDown();
    }
    // Starts the fund with the main chapter `highest` reached (one fewer passed) and the elite
    // chapter `eliteHighest` reached, on `record`.
    void StartFund(int32_t highest, int32_t eliteHighest = 1) {
        // The tables are loaded on the first start only, so changes to the sources after that do
        // not reach a restart.
        if (!ConfigManager::Tables()) logic.Start();
        if (fund) {
            // A restart: a new architecture over the same record.
            fund.reset();
            fundModel.reset();
            architecture = std::make_unique<PaymentArchitecture>();
            // The registrations below go through this global pointer, so it must name the new
            // architecture before they run.
            CommonServices::Architecture() = architecture.get();
            // The new mall starts with no recorded purchases, so what a case reads after a restart
            // was bought after it.
            mall = std::make_shared<TestSupport::RecordingMall>();
            CommonServices::SetMall(mall);
        }
        auto* a = CommonServices::Architecture();
        a->RegisterModel(std::make_shared<ChapterModle>());
        a->RegisterModel(std::make_shared<EliteChapterModel>());
        // Progress is set before the fund's model and system are registered, so they already find
        // it when they start.
        Chapters().SetHighestChapter(highest);
        // Turns the plain number into the stored id, for example 1 into 10001. The default of 1
        // means that no elite chapter is passed yet.
        Elite().SetEliteHighestChapter(EliteChapterModel::ChapterIdToChapterCfgId(eliteHighest));
        // The model gets a plain pointer to the fixture's record and does not own it, so the
        // record has to outlive the model.
        fundModel = std::make_shared<GrowthUpModel>(&record);
        a->RegisterModel(fundModel);
        fund = std::make_shared<GrowthUpSystem>();
        a->RegisterSystem(fund);
    }
    ChapterModle& Chapters() { return *CommonServices::Architecture()->GetModel<ChapterModle>(); }
    EliteChapterModel& Elite() { return *CommonServices::Architecture()->GetModel<EliteChapterModel>(); }
    // Needs a level id of the given track, such as 2 for the main track or 101 for the elite one.
    // An id that is not there fails in at() instead of creating an entry.
    const GrowthUpItem& State(cfg::GUOrderType track, int32_t id) {
        return fundModel->GetItemDic(track).at(id);
    }
    // The lookup result is dereferenced without a check, so pass only ids from kFundLevels.
    const cfg::GrowthUpCfg& Level(int32_t id) { return *ConfigManager::Tables()->GrowthUp->GetOrDefault(id); }
    int32_t Offered() {
        const cfg::GrowthUpBuyCfg* offered = fund->GetCurShowGrowthUpBuyCfg();
        // Returns 0 when no tier is on sale, which cannot be mistaken for a tier because their ids
        // start at 1002.
        return offered ? offered->Id : 0;
    }

    // StartFund never resets the record, so a case can fill it before the first start or look at
    // it between two starts.
    GrowthUpModelData record;
    std::shared_ptr<GrowthUpModel> fundModel;
    std::shared_ptr<GrowthUpSystem> fund;
};

} // namespace PayViewsTest
