/*
 * Describes one row of constants by listing its fields to a visitor, so import, writing and
 * reference checks share a single description. The JSON import fills a VerticalDefine through
 * Fields, WriteFields then encodes that row, and the reference check walks Fields again on a
 * loaded table. A visitor has to offer three forms: a plain call for values, Text for a string
 * with its localization key, and Ref for ids that name rows of another table.
 * RegisterConstantTables hands the table to whichever registrar it is given, which is how both the
 * TableRegistry and the JSON importer learn of it.
 */
#pragma once
// The one-row table of the game's global constants.
#include <cstdint>
#include <string>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/records/Enums.h"
#include "config/records/Rewards.h"
#include "config/records/Role.h"

namespace cfg {

namespace Individuation {
// A declaration is enough here because the row only names this type as the target of a RowRef;
// code that reads the referenced row's members needs the full definition.
struct SkinCfg;
} // namespace Individuation
namespace Heros {
struct FettersCfg;
} // namespace Heros

// A weekday (0 Sunday ... 6 Saturday) and a time of day on it.
struct WeekTime final : Record<WeekTime> {
    static constexpr std::string_view TypeName = "WeekTime";
    // Computed at compile time from TypeName, so renaming the string changes the id. "We" gives 87
    // * 31 + 101 = 2798, and the whole of "WeekTime" wraps past 32 bits to -557797119, so a
    // negative id is normal.
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t WeekDay = 0;
    // The type is qualified because the member has the same name: inside the class, plain
    // RefreshTimeItem means this field once it is declared.
    cfg::RefreshTimeItem RefreshTimeItem;

    template <class V> void Fields(V& v) {
        // The import accepts the full int32_t range here, so the 0 to 6 range is a rule for the
        // source data and not one that this visit enforces.
        v("WeekDay", WeekDay);
        v("RefreshTimeItem", RefreshTimeItem);
    }
};

// Counts of passed chapters are the highest main chapter minus one; divisors of zero give zero.
struct VerticalDefine : Record<VerticalDefine> {
    static constexpr std::string_view TypeName = "VerticalDefine";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    std::string EquipDecompositionRule;
    // Each _l10n_key string is filled together with the text before it by one Text call. It has no
    // JSON member of its own: a source row that spells out "EquipDecompositionRule_l10n_key" is
    // rejected as an unknown field.
    std::string EquipDecompositionRule_l10n_key;
    std::string EquipSystemRule;
    std::string EquipSystemRule_l10n_key;
    // The zero initializers carry meaning: the import leaves a field untouched when its member is
    // missing from the source, so without them an omitted number would be written with an
    // indeterminate value.
    int32_t RedEquipMaxStarNum = 0;
    int32_t RedEquipSecondaryAttrMaxUpgradeNum = 0;
    int32_t PackagePlayGameUplimit = 0;
    int32_t PackageMaxVolum = 0;
    std::vector<item::Simple> EquipPromoteCost;
    std::vector<GuaJiGainBoxResouce> GuaJiGainBoxResouceList;
    ConfigMap<int32_t, int32_t> HeroUpStarNeedNum;
    int32_t ComBatStarCopper = 0;
    std::vector<ItemType> RewardPoolNeedItemType;
    std::vector<Role::AttrType> HeroBattleAttrList;
    std::vector<Role::AttrType> EnemyBattleAttrList;
    std::vector<Role::AttrType> AllEnemyBattleAttrList;
    int32_t WatchAdNumBuyStoreJiangHuLing = 0;
    int32_t WatchAdRewardJiangHULing = 0;
    int32_t JiangHuLingConsumNum = 0;
    int32_t RefreshNum = 0;
    std::vector<RefreshTimeItem> RefreshTime;
    // Plain numbers without a RowRef list beside them, so the reference check does not test
    // whether these ids name rows.
    std::vector<int32_t> StartGameHeros;
    int32_t RMBToVipExp = 0;
    int32_t WatchAdVipExp = 0;
    int32_t LoginVipExp = 0;
    std::string HeroRecruitCareerRule;
    std::string HeroRecruitCareerRule_l10n_key;
    std::string HeroRecruitTeamHeroListRule;
    std::string HeroRecruitTeamHeroListRule_l10n_key;
    int32_t HeroRecruitRefreshCost = 0;
    std::vector<int32_t> GenRefreshJHLCost;
    std::vector<int32_t> HeroRecruitRefreshJHLCost;
    std::vector<int32_t> HeroRecruitRefreshJHLCostNeedRefreshTimes;
    // The outer key is an enum and the inner one an integer, but JSON gives both as text. An outer
    // key is tried as a number first and then as a member name. Keys are compared after parsing,
    // so "1" and "01" in the same object are a duplicate and stop the import.
    ConfigMap<TypeQuality, ConfigMap<int32_t, int32_t>> HeroSellDiscountWithQualityAndStar;
    int32_t CopperInterestMax = 0;
    int32_t CopperInteresBase = 0;
    item::Simple ShopSellEnergy;
    item::Simple ShopSellYuanBao;
    int32_t ShopWatchAdGetEnergyNum = 0;
    int32_t ShopOrStoreWatchAdGetSilverNum = 0;
    int32_t ShopOrStoreWatchAdGetYuanBaoNum = 0;
    int32_t ChanllengeTiLiCost = 0;
    int32_t TiLiRecoverSpan = 0;
    std::string VipExpRule;
    std::string VipExpRule_l10n_key;
    int32_t EquipResonanceChapter = 0;
    int32_t GenUpExpCost = 0;
    std::vector<int32_t> GenUpStarLevelNeedExps;
    int32_t GenSellPrice = 0;
    int32_t EquipInheritChapter = 0;
    std::string EquipInheritRule;
    std::string EquipInheritRule_l10n_key;
    std::string EquipResonanceRule;
    std::string EquipResonanceRule_l10n_key;
    std::string EquipBaptizeRule;
    std::string EquipBaptizeRule_l10n_key;
    int32_t GenRefreshCopperCost = 0;
    int32_t GenBuyCost = 0;
    int32_t HeroMoveSpeed = 0;
    float EnemyCoppersDroppedPer = 0;
    TimeBucket NoonFreeEnergyTime;
    TimeBucket NightFreeEneergyTime;
    item::Simple NoonFreeEnergyNum;
    item::Simple NightFreeEneergyNum;
    ConfigMap<int32_t, std::vector<int32_t>> OutSideSkillHeros;
    std::string WishingBoxRule;
    std::string WishingBoxRule_l10n_key;
    int32_t EquipPromoteUnlockChapter = 0;
    // The import accepts an array of any length, including an empty one, so the size has to be
    // checked before elements are read by index.
    std::vector<float> HitPushPowerRange;
    double NewComerAwaitTime = 0;
    int32_t ShopResSliverNormalTime = 0;
    std::string DungeonStoreRule;
    std::string DungeonStoreRule_l10n_key;
    WeekTime DungeonStoreRefreshTime;
    int32_t FreeReviveEveryDay = 0;
    item::Simple ReviveCost;
    int32_t FastChallengeLevel = 0;
    std::string DungeonHreoRecruitRule;
    std::string DungeonHreoRecruitRule_l10n_key;
    std::string DungeoonTeamListRule;
    std::string DungeoonTeamListRule_l10n_key;
    float CollisionBossHurtPer = 0;
    int32_t UnlockThousandLotteryVIPLevel = 0;
    int32_t KungFuCompetitionUnlockChapter = 0;
    RefreshTimeItem KungFuCompetitionEveryDaySettlementTime;
    item::Simple ExchangeChallengeTokenRes;
    std::vector<item::Simple> KungFuCompetitionSuccessReward;
    std::vector<item::Simple> KungFuCompetitionFailReward;
    int32_t BuyChallengeOrderYuanBao = 0;
    int32_t ChallengeOrderRefresh = 0;
    int32_t CanGetChallengeOrder = 0;
    std::string KungFuRecruitRule;
    std::string KungFuRecruitRule_l10n_key;
    std::string KungFuHeroTeamRule;
    std::string KungFuHeroTeamRule_l10n_key;
    std::vector<int32_t> HeroResistBuffCategoryList;
    int32_t ChallengeOrderConSumYuanBao = 0;
    int32_t DefaultHeadPortraitId = 0;
    // The import fills only the id and leaves this reference alone. The reference check later
    // expects it to be set whenever the id is above 0 and the "Items.Item" table is loaded.
    RowRef<Items::ItemCfg> DefaultHeadPortraitId_Ref;
    int32_t DefaultSkinId = 0;
    RowRef<Individuation::SkinCfg> DefaultSkinId_Ref;
    int32_t HuaShanUnLockPassChapter = 0;
    std::vector<Role::AddAttr> KungFuRoleAddAttrList;
    std::vector<int32_t> HuaShanItemList;
    // Runs parallel to HuaShanItemList: element i here belongs to id i there. The check compares
    // the two by index and stops at the shorter list, so both must keep the same order and length.
    std::vector<RowRef<Items::ItemCfg>> HuaShanItemList_Ref;
    std::vector<int32_t> WuLinItemList;
    std::vector<RowRef<Items::ItemCfg>> WuLinItemList_Ref;
    TimeBucket WeeklyKungFuRefreshTime;
    int32_t BuyhZodEzuOrderYuanBao = 0;
    std::string KungFuMapName;
    item::Simple KungFuRefreshChallengeCost;
    float KungFuLastTime = 0;
    std::vector<item::Simple> SelfSelectArtifactList;
    int32_t KungFuHeroMoveSpeed = 0;
    std::string KungFuRule;
    std::string KungFuRule_l10n_key;
    std::vector<item::Simple> AddDeskReward;
    std::vector<int32_t> GuideFetterChapterList;
    std::vector<int32_t> GuideFetterCareerList;
    // The ids in GuideFetterCareerList are row ids of "Heros.Fetters", whatever the word career
    // suggests.
    std::vector<RowRef<Heros::FettersCfg>> GuideFetterCareerList_Ref;
    int32_t GuideFetterCareerAddWeight = 0;
    int32_t GuideFetterCareerGenAddWeight = 0;
    int32_t SevenDayFreeAdToPerpetualCount = 0;
    int32_t SweepChallengeUnlockChapter = 0;
    std::vector<int32_t> SweepChallengeItemList;
    std::vector<RowRef<Items::ItemCfg>> SweepChallengeItemList_Ref;
    float PermanentCardLiftPercentSweepRewardValue = 0;
    std::string SweepRule;
    std::string SweepRule_l10n_key;
    int32_t SweepEveryDayPlayNum = 0;
    int32_t EliteUnLockChapterReq = 0;
    std::vector<int32_t> JueXueStudyHeroList;
    // These references point into the item table, so JueXueStudyHeroList holds item ids.
    std::vector<RowRef<Items::ItemCfg>> JueXueStudyHeroList_Ref;
    int32_t EverydayGiftUnlockDays = 0;
    std::string EliteChapterSelectRun;
    std::string EliteChapterSelectRun_l10n_key;
    std::string JueXueEquipDecompositionRule;
    std::string JueXueEquipDecompositionRule_l10n_key;
    std::string JueXueEquipRule;
    std::string JueXueEquipRule_l10n_key;
    std::string JueXueStudyRule;
    std::string JueXueStudyRule_l10n_key;
    int32_t JueXueStudyPackageCount = 0;
    int32_t JueXueEquipPackageCount = 0;
    item::Simple JueXueLightnResConSum;
    int32_t CustomerFocusedUnLockCount = 0;
    int32_t CustomerFocusedServerPerson = 0;
    std::string CustomerFocusedTitleDes;
    std::string CustomerFocusedTitleDes_l10n_key;
    std::string CustomerFocusedContenDes;
    std::string CustomerFocusedContenDes_l10n_key;
    int32_t HeroFetterUnlockChapter = 0;
    std::string HolyFireTokenBgIconName;
    std::string EliteTokenBgIconName;
    std::vector<int32_t> DungeonLimitFetterList;
    // The only 16-bit field of the row. The import checks the range of the field's own type, so
    // 32767 is accepted and 32768 stops with "number out of range".
    int16_t VeinPunchHoleGainExp = 0;
    std::string EquipAwakeRule;
    std::string EquipAwakeRule_l10n_key;

    // A new field needs both a declaration above and a call here; with the declaration alone, its
    // JSON member is rejected as unknown. Visitors see the fields in the order of these calls, so
    // code that stores values without names depends on that order. The reference check calls this
    // on a const table through const_cast, so the body may only hand fields to the visitor and
    // must not change them itself.
    template <class V> void Fields(V& v) {
        // The source may give a plain string or an object with "key" and "text". For a plain
        // string the key is derived from the path, such as "Vertical.EquipDecompositionRule" when
        // the row has an empty key text. An object is taken as given, so leaving out "key" leaves
        // the key empty.
        v.Text("EquipDecompositionRule", EquipDecompositionRule, EquipDecompositionRule_l10n_key);
        v.Text("EquipSystemRule", EquipSystemRule, EquipSystemRule_l10n_key);
        v("RedEquipMaxStarNum", RedEquipMaxStarNum);
        v("RedEquipSecondaryAttrMaxUpgradeNum", RedEquipSecondaryAttrMaxUpgradeNum);
        v("PackagePlayGameUplimit", PackagePlayGameUplimit);
        v("PackageMaxVolum", PackageMaxVolum);
        v("EquipPromoteCost", EquipPromoteCost);
        // The quoted name is the contract with the JSON source and is matched letter for letter.
        // Correcting its spelling here means changing the source rows too, or they fail with an
        // unknown field.
        v("GuaJiGainBoxResouceList", GuaJiGainBoxResouceList);
        v("HeroUpStarNeedNum", HeroUpStarNeedNum);
        v("ComBatStarCopper", ComBatStarCopper);
        v("RewardPoolNeedItemType", RewardPoolNeedItemType);
        v("HeroBattleAttrList", HeroBattleAttrList);
        v("EnemyBattleAttrList", EnemyBattleAttrList);
        v("AllEnemyBattleAttrList", AllEnemyBattleAttrList);
        v("WatchAdNumBuyStoreJiangHuLing", WatchAdNumBuyStoreJiangHuLing);
        v("WatchAdRewardJiangHULing", WatchAdRewardJiangHULing);
        v("JiangHuLingConsumNum", JiangHuLingConsumNum);
        v("RefreshNum", RefreshNum);
        v("RefreshTime", RefreshTime);
        // To keep a list empty, the source omits the member or gives an empty array; null is
        // refused because the field is not optional.
        v("StartGameHeros", StartGameHeros);
        v("RMBToVipExp", RMBToVipExp);
        v("WatchAdVipExp", WatchAdVipExp);
        v("LoginVipExp", LoginVipExp);
        v.Text("HeroRecruitCareerRule", HeroRecruitCareerRule, HeroRecruitCareerRule_l10n_key);
        v.Text("HeroRecruitTeamHeroListRule", HeroRecruitTeamHeroListRule,
               HeroRecruitTeamHeroListRule_l10n_key);
        v("HeroRecruitRefreshCost", HeroRecruitRefreshCost);
        v("GenRefreshJHLCost", GenRefreshJHLCost);
        v("HeroRecruitRefreshJHLCost", HeroRecruitRefreshJHLCost);
        v("HeroRecruitRefreshJHLCostNeedRefreshTimes", HeroRecruitRefreshJHLCostNeedRefreshTimes);
        v("HeroSellDiscountWithQualityAndStar", HeroSellDiscountWithQualityAndStar);
        v("CopperInterestMax", CopperInterestMax);
        v("CopperInteresBase", CopperInteresBase);
        v("ShopSellEnergy", ShopSellEnergy);
        v("ShopSellYuanBao", ShopSellYuanBao);
        v("ShopWatchAdGetEnergyNum", ShopWatchAdGetEnergyNum);
        v("ShopOrStoreWatchAdGetSilverNum", ShopOrStoreWatchAdGetSilverNum);
        v("ShopOrStoreWatchAdGetYuanBaoNum", ShopOrStoreWatchAdGetYuanBaoNum);
        v("ChanllengeTiLiCost", ChanllengeTiLiCost);
        v("TiLiRecoverSpan", TiLiRecoverSpan);
        v.Text("VipExpRule", VipExpRule, VipExpRule_l10n_key);
        v("EquipResonanceChapter", EquipResonanceChapter);
        v("GenUpExpCost", GenUpExpCost);
        v("GenUpStarLevelNeedExps", GenUpStarLevelNeedExps);
        v("GenSellPrice", GenSellPrice);
        v("EquipInheritChapter", EquipInheritChapter);
        v.Text("EquipInheritRule", EquipInheritRule, EquipInheritRule_l10n_key);
        v.Text("EquipResonanceRule", EquipResonanceRule, EquipResonanceRule_l10n_key);
        v.Text("EquipBaptizeRule", EquipBaptizeRule, EquipBaptizeRule_l10n_key);
        v("GenRefreshCopperCost", GenRefreshCopperCost);
        v("GenBuyCost", GenBuyCost);
        v("HeroMoveSpeed", HeroMoveSpeed);
        // Float fields take whole numbers and fractions alike, while the integer fields refuse 1.5
        // and also 1.0, which JSON parsing yields as a floating-point number.
        v("EnemyCoppersDroppedPer", EnemyCoppersDroppedPer);
        v("NoonFreeEnergyTime", NoonFreeEnergyTime);
        v("NightFreeEneergyTime", NightFreeEneergyTime);
        v("NoonFreeEnergyNum", NoonFreeEnergyNum);
        v("NightFreeEneergyNum", NightFreeEneergyNum);
        // Each dictionary value is an array of integers. A bad element is reported with its full
        // path: the first one under key 5 appears as "Vertical[0].OutSideSkillHeros[5][0]".
        v("OutSideSkillHeros", OutSideSkillHeros);
        v.Text("WishingBoxRule", WishingBoxRule, WishingBoxRule_l10n_key);
        v("EquipPromoteUnlockChapter", EquipPromoteUnlockChapter);
        v("HitPushPowerRange", HitPushPowerRange);
        v("NewComerAwaitTime", NewComerAwaitTime);
        v("ShopResSliverNormalTime", ShopResSliverNormalTime);
        v.Text("DungeonStoreRule", DungeonStoreRule, DungeonStoreRule_l10n_key);
        // A nested record goes through its own Fields, so an unknown member inside it is an error
        // too, and a missing one keeps the default from WeekTime.
        v("DungeonStoreRefreshTime", DungeonStoreRefreshTime);
        v("FreeReviveEveryDay", FreeReviveEveryDay);
        v("ReviveCost", ReviveCost);
        v("FastChallengeLevel", FastChallengeLevel);
        v.Text("DungeonHreoRecruitRule", DungeonHreoRecruitRule, DungeonHreoRecruitRule_l10n_key);
        v.Text("DungeoonTeamListRule", DungeoonTeamListRule, DungeoonTeamListRule_l10n_key);
        v("CollisionBossHurtPer", CollisionBossHurtPer);
        v("UnlockThousandLotteryVIPLevel", UnlockThousandLotteryVIPLevel);
        v("KungFuCompetitionUnlockChapter", KungFuCompetitionUnlockChapter);
        v("KungFuCompetitionEveryDaySettlementTime", KungFuCompetitionEveryDaySettlementTime);
        v("ExchangeChallengeTokenRes", ExchangeChallengeTokenRes);
        v("KungFuCompetitionSuccessReward", KungFuCompetitionSuccessReward);
        v("KungFuCompetitionFailReward", KungFuCompetitionFailReward);
        v("BuyChallengeOrderYuanBao", BuyChallengeOrderYuanBao);
        v("ChallengeOrderRefresh", ChallengeOrderRefresh);
        v("CanGetChallengeOrder", CanGetChallengeOrder);
        v.Text("KungFuRecruitRule", KungFuRecruitRule, KungFuRecruitRule_l10n_key);
        v.Text("KungFuHeroTeamRule", KungFuHeroTeamRule, KungFuHeroTeamRule_l10n_key);
        v("HeroResistBuffCategoryList", HeroResistBuffCategoryList);
        v("ChallengeOrderConSumYuanBao", ChallengeOrderConSumYuanBao);
        // The last argument must equal the target's name in the table map. A name not found there
        // counts as a table that is not loaded, and the check of this field is skipped without an
        // error.
        v.Ref("DefaultHeadPortraitId", DefaultHeadPortraitId, DefaultHeadPortraitId_Ref, "Items.Item");
        v.Ref("DefaultSkinId", DefaultSkinId, DefaultSkinId_Ref, "Individuation.Skin");
        v("HuaShanUnLockPassChapter", HuaShanUnLockPassChapter);
        v("KungFuRoleAddAttrList", KungFuRoleAddAttrList);
        // Every id is checked on its own. With [1001, 0], the 1001 must have found its row, while
        // 0 names none and passes.
        v.Ref("HuaShanItemList", HuaShanItemList, HuaShanItemList_Ref, "Items.Item");
        v.Ref("WuLinItemList", WuLinItemList, WuLinItemList_Ref, "Items.Item");
        v("WeeklyKungFuRefreshTime", WeeklyKungFuRefreshTime);
        v("BuyhZodEzuOrderYuanBao", BuyhZodEzuOrderYuanBao);
        v("KungFuMapName", KungFuMapName);
        v("KungFuRefreshChallengeCost", KungFuRefreshChallengeCost);
        v("KungFuLastTime", KungFuLastTime);
        v("SelfSelectArtifactList", SelfSelectArtifactList);
        v("KungFuHeroMoveSpeed", KungFuHeroMoveSpeed);
        v.Text("KungFuRule", KungFuRule, KungFuRule_l10n_key);
        v("AddDeskReward", AddDeskReward);
        v("GuideFetterChapterList", GuideFetterChapterList);
        v.Ref("GuideFetterCareerList", GuideFetterCareerList, GuideFetterCareerList_Ref, "Heros.Fetters");
        v("GuideFetterCareerAddWeight", GuideFetterCareerAddWeight);
        v("GuideFetterCareerGenAddWeight", GuideFetterCareerGenAddWeight);
        v("SevenDayFreeAdToPerpetualCount", SevenDayFreeAdToPerpetualCount);
        v("SweepChallengeUnlockChapter", SweepChallengeUnlockChapter);
        v.Ref("SweepChallengeItemList", SweepChallengeItemList, SweepChallengeItemList_Ref, "Items.Item");
        v("PermanentCardLiftPercentSweepRewardValue", PermanentCardLiftPercentSweepRewardValue);
        v.Text("SweepRule", SweepRule, SweepRule_l10n_key);
        v("SweepEveryDayPlayNum", SweepEveryDayPlayNum);
        v("EliteUnLockChapterReq", EliteUnLockChapterReq);
        v.Ref("JueXueStudyHeroList", JueXueStudyHeroList, JueXueStudyHeroList_Ref, "Items.Item");
        v("EverydayGiftUnlockDays", EverydayGiftUnlockDays);
        v.Text("EliteChapterSelectRun", EliteChapterSelectRun, EliteChapterSelectRun_l10n_key);
        v.Text("JueXueEquipDecompositionRule", JueXueEquipDecompositionRule,
               JueXueEquipDecompositionRule_l10n_key);
        v.Text("JueXueEquipRule", JueXueEquipRule, JueXueEquipRule_l10n_key);
        v.Text("JueXueStudyRule", JueXueStudyRule, JueXueStudyRule_l10n_key);
        v("JueXueStudyPackageCount", JueXueStudyPackageCount);
        v("JueXueEquipPackageCount", JueXueEquipPackageCount);
        v("JueXueLightnResConSum", JueXueLightnResConSum);
        v("CustomerFocusedUnLockCount", CustomerFocusedUnLockCount);
        v("CustomerFocusedServerPerson", CustomerFocusedServerPerson);
        v.Text("CustomerFocusedTitleDes", CustomerFocusedTitleDes, CustomerFocusedTitleDes_l10n_key);
        v.Text("CustomerFocusedContenDes", CustomerFocusedContenDes, CustomerFocusedContenDes_l10n_key);
        v("HeroFetterUnlockChapter", HeroFetterUnlockChapter);
        // Passed as a plain value and not through Text, so this string has no localization key and
        // the source must give it as a string, not as a key and text object.
        v("HolyFireTokenBgIconName", HolyFireTokenBgIconName);
        v("EliteTokenBgIconName", EliteTokenBgIconName);
        // Visited as plain values, unlike GuideFetterCareerList, so these numbers get no row
        // lookup in the reference check.
        v("DungeonLimitFetterList", DungeonLimitFetterList);
        v("VeinPunchHoleGainExp", VeinPunchHoleGainExp);
        v.Text("EquipAwakeRule", EquipAwakeRule, EquipAwakeRule_l10n_key);
    }
};

// The base receives both the table class and its row type. The JSON encoder builds a
// VerticalDefine as the row, while the one-row reference check calls Fields on the table object
// itself, so Fields must be reachable through this class.
class Vertical final : public OneRowTable<Vertical, VerticalDefine> {
public:
    // The encoder is registered under this name, and it also starts error paths and derived
    // localization keys. Changing it therefore changes the keys of texts that the source gives as
    // plain strings.
    static constexpr std::string_view RegistryName = "Vertical";
    using OneRowTable::OneRowTable;
};

template <class R> void RegisterConstantTables(R& r) {
    // Add deduces the table class from the type of this member pointer. The JSON importer uses
    // only that type and ignores the pointer's value, so registering there needs no Tables object.
    r.Add(&Tables::Vertical);
}

} // namespace cfg
