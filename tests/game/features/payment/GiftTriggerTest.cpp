// The gift packs' triggers: which report triggers which gift and what blocks it, the equipment
// candidate, the silver shortage, the dungeon gifts, the new-user gifts and payments that were off.
// The offers that follow are in GiftOfferTest.cpp.
#include <gtest/gtest.h>

#include "config/tables/gifts/GiftTables.h"
#include "tests/game/features/payment/GiftFixture.h"
#include "tests/support/Registration.h"

namespace GiftTest {
namespace {

TEST_F(GiftTriggerTest, EachConditionClassMapsToItsKindAndOtherClassesMatchNothing) {
    BuildGifts();
    struct Case {
        int32_t row;
        GiftTouchEnum kind;
    };
    for (const Case c :
         {Case{11, GiftTouchEnum::ChapterPass}, Case{21, GiftTouchEnum::SilverNotEnough},
          Case{31, GiftTouchEnum::EquipRedUpStart}, Case{41, GiftTouchEnum::PassBossSpeCustoms},
          Case{51, GiftTouchEnum::EliteChapterCondition}, Case{61, GiftTouchEnum::FirstFailureInBattle},
          Case{71, GiftTouchEnum::JueXueResConSum}, Case{81, GiftTouchEnum::ArtifactIntensify}})
        EXPECT_EQ(GiftTouchKindOf(Row(c.row).GiftTouchCondition.get()), c.kind) << c.row;
    EXPECT_EQ(GiftTouchKindOf(nullptr), std::nullopt);
    EXPECT_EQ(Gifts().RowsOf(GiftTouchEnum::EquipRedUpStart).size(), 3u);
    EXPECT_EQ(Gifts().RowsOf(GiftTouchEnum::ChapterPass).size(), 3u) << "the daily gift is a chapter row too";
}

TEST_F(GiftTriggerTest, AGiftIsBlockedAtItsLimitAndWhileOnOffer) {
    BuildGifts();
    struct Case {
        const char* what;
        int32_t touchNum, count;
        bool isShow, onOffer, blocked;
    };
    const Case cases[] = {
        {"never triggered", 2, 0, true, false, false},
        {"on offer", 2, 1, true, true, true},
        {"offer over, below the limit", 2, 1, true, false, false},
        {"at the limit", 2, 2, true, false, true},
        {"no offer period: counts only", 2, 1, false, false, false},
        {"no offer period at the limit", 1, 1, false, false, true},
    };
    for (const Case& c : cases) {
        cfg::GiftRewardCfg row;
        row.Id = 11;
        row.TouchNum = c.touchNum;
        row.IsShow = c.isShow;
        if (c.onOffer)
            Gifts().SetGiftTimeDic(11, GiftTriggerModel::GetLocalNow().AddSeconds(60));
        else
            Gifts().RemoveGiftTimeDicValue(11);
        EXPECT_EQ(Trigger().CalBoolValue(row, 11, c.count), c.blocked) << c.what;
    }
}

TEST_F(GiftTriggerTest, AChapterGiftOnOfferOnceThenAgainAfterItsOfferThenNever) {
    BuildGifts();
    PassChapterOne();
    Trigger().ChapterGiftTouch();
    EXPECT_EQ(Popups(), std::vector<int32_t>{11}) << "the first row of the chapter";
    EXPECT_EQ(OnOffer(), std::vector<int32_t>{11});
    Report(GiftTouchEnum::ChapterPass);
    EXPECT_EQ(Count(12), 1) << "the first is on offer: the second row triggers";
    EXPECT_EQ(Count(11), 1);
    Later(3601);
    Trigger().RemoveGift(11);
    Trigger().RemoveGift(12);
    Report(GiftTouchEnum::ChapterPass);
    EXPECT_EQ(Count(11), 2) << "again after its offer ended";
    Trigger().RemoveGift(11);
    Report(GiftTouchEnum::ChapterPass);
    EXPECT_EQ(Count(11), 2) << "its limit is reached";
    EXPECT_EQ(Count(12), 1);
    EXPECT_TRUE(OnOffer().empty());
}

TEST_F(GiftTriggerTest, TheEquipmentCandidateIsTheHighestStarRowNotAboveTheReport) {
    BuildGifts();
    EXPECT_EQ(Trigger().GetShowPresentEquiipGiftId(7), 32) << "rows of 3, 5 and 9 stars";
    Gifts().SetGiftAcquireDic(32, 1);
    EXPECT_EQ(Trigger().GetShowPresentEquiipGiftId(7), 31) << "the 5-star row blocked";
    EXPECT_EQ(Trigger().GetShowPresentEquiipGiftId(0), 0);
    EXPECT_EQ(Trigger().GetShowPresentEquiipGiftId(2), 0);
    Report(GiftTouchEnum::EquipRedUpStart, 0);
    EXPECT_EQ(Count(31), 0) << "no candidate: nothing triggers";
}

TEST_F(GiftTriggerTest, AnEquipmentReportTriggersItsCandidateOnceForTheFamily) {
    BuildGifts();
    Report(GiftTouchEnum::EquipRedUpStart, 7);
    EXPECT_EQ(Count(32), 1);
    EXPECT_TRUE(Trigger().IsEquipOrSliverGiftShow(GiftTouchEnum::EquipRedUpStart))
        << "the first row's limit of 1 counts for the family";
    Report(GiftTouchEnum::EquipRedUpStart, 9);
    EXPECT_EQ(Count(33), 0);
}

TEST_F(GiftTriggerTest, ASilverShortageTriggersTheSilverGiftAndClosingItUnboughtOffersMoreSilver) {
    BuildGifts();
    auto ads = std::make_shared<StandInResourceAds>();
    ads->offers[GiftTriggerSystem::kSliverId] = {500, 2};
    CommonServices::SetResourceAds(ads);
    EXPECT_FALSE(Trigger().IsEquipOrSliverGiftShow(GiftTouchEnum::SilverNotEnough)) << "never triggered";
    Report(GiftTouchEnum::SilverNotEnough);
    EXPECT_EQ(Count(21), 1);
    EXPECT_TRUE(Trigger().IsEquipOrSliverGiftShow(GiftTouchEnum::SilverNotEnough));
    std::vector<const cfg::GiftRewardCfg*> asked;
    TestSupport::Registration listening = architecture->RegisterEvent<OpenCommonResouceViewEvent>(
        Lumo::Action<const OpenCommonResouceViewEvent&>(
            [&](const OpenCommonResouceViewEvent& e) { asked.push_back(e.cfg); }));
    Trigger().ShowCommonResourceView(Row(21));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->Id, 21);
    // A purchase spares the next close its dialog.
    mall->Deliver("g21", {});
    Trigger().ShowCommonResourceView(Row(21));
    EXPECT_EQ(asked.size(), 1u);
    listening.End();
}

TEST_F(GiftTriggerTest, TheBossAndEliteGiftsNeedTheirDungeonDifficultyAndChapter) {
    BuildGifts();
    Report(GiftTouchEnum::PassBossSpeCustoms);
    EXPECT_EQ(Count(41), 0) << "no boss dungeon played";
    architecture->GetModel<DungeonModel>()->SetCurEnterDungeonId(1);
    architecture->GetModel<DungeonModel>()->SetCustomsDic(1); // difficulty 1 passed, 2 open
    Report(GiftTouchEnum::PassBossSpeCustoms);
    EXPECT_EQ(Count(41), 1);
    Report(GiftTouchEnum::EliteChapterCondition);
    EXPECT_EQ(Count(51), 0);
    Elite().SetEliteHighestChapter(10002);
    Report(GiftTouchEnum::EliteChapterCondition);
    EXPECT_EQ(Count(51), 1);
}

TEST_F(GiftTriggerTest, NewUserGiftsAreOfferedOnlyToPlayersWhoStartedWithThem) {
    BuildGifts(1);
    EXPECT_TRUE(Gifts().IsNewUser);
    EXPECT_TRUE(Trigger().IsHaveOnlyGiftShow(GiftTouchEnum::ArtifactIntensify));
    EXPECT_TRUE(Trigger().IsHaveOnlyGiftShow(GiftTouchEnum::FirstFailureInBattle));
    EXPECT_FALSE(Trigger().IsHaveOnlyGiftShow(GiftTouchEnum::JueXueResConSum)) << "100 not yet consumed";
    EXPECT_FALSE(Trigger().IsHaveOnlyGiftShow(GiftTouchEnum::ChapterPass)) << "not a new-user kind";
    Report(GiftTouchEnum::ArtifactIntensify);
    EXPECT_FALSE(Trigger().IsHaveOnlyGiftShow(GiftTouchEnum::ArtifactIntensify)) << "triggered once";

    // A save from before the gift packs, past its first day, never becomes new.
    architecture.reset();
    BuildGifts(3);
    EXPECT_FALSE(Gifts().IsNewUser);
    EXPECT_FALSE(Trigger().IsHaveOnlyGiftShow(GiftTouchEnum::FirstFailureInBattle));
}

TEST_F(GiftTriggerTest, AReportWhilePaymentsWereOffAtStartGoesUnheard) {
    StaticHelper::IsCanPay = false;
    BuildGifts();
    StaticHelper::IsCanPay = true;
    Report(GiftTouchEnum::SilverNotEnough);
    EXPECT_EQ(Count(21), 0);
    Gifts().SetGiftTimeDic(21, GiftTriggerModel::GetLocalNow().AddSeconds(60));
    StaticHelper::IsCanPay = false;
    EXPECT_FALSE(Gifts().IsGiftTriggerShow()) << "hidden with payments off though on offer";
}

} // namespace
} // namespace GiftTest
