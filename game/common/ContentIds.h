#pragma once
// The rows of the shipped content (content/config/) that code names by a fixed id, a flag or a
// type, each with the table that must hold it and what the code takes it for. This is the one list
// of them: the code takes its constants from here, and the content check (support/pack) refuses a
// data set that lacks one of these rows or holds it with another kind.
#include <cstdint>
#include <string_view>

namespace Game::Runtime {

// The flag texts code names items by.
namespace ItemFlag {
inline constexpr std::string_view Soul = "soul";
inline constexpr std::string_view BloodStone = "BloodStone";
inline constexpr std::string_view Silver = "Silver";
inline constexpr std::string_view Iron = "Iron";
inline constexpr std::string_view JiangHuLing = "JiangHuLing";
inline constexpr std::string_view YuanBao = "YuanBao";
inline constexpr std::string_view TiLi = "TiLi";
inline constexpr std::string_view Coppers = "Coppers";
inline constexpr std::string_view VipExp = "VipExp";
inline constexpr std::string_view WishingHeroToken = "WishingHeroToken";
inline constexpr std::string_view WishingCheatsToken = "WishingCheatsToken";
inline constexpr std::string_view HeroJadePendant = "HeroJadePendant";
inline constexpr std::string_view CheatsFrahment = "CheatsFrahment";
inline constexpr std::string_view QianNianIron = "QianNianIron";
inline constexpr std::string_view ArtifactDebris = "ArtifactDebris";
inline constexpr std::string_view LionCoin = "LionCoin";
inline constexpr std::string_view TokenCoin = "TokenCoin";
inline constexpr std::string_view WarrioCoin = "WarrioCoin";
inline constexpr std::string_view BishopCoin = "BishopCoin";
inline constexpr std::string_view DivineMonkCoin = "DivineMonkCoin";
inline constexpr std::string_view SkinFragment = "SkinFragment";
inline constexpr std::string_view ChallengeToken = "ChallengeToken";
inline constexpr std::string_view RezozoElement = "RezozoElement";
inline constexpr std::string_view JXExp = "JXExp";
inline constexpr std::string_view JXBroken = "JXBroken";
inline constexpr std::string_view AwakeStone = "AwakeStone";
} // namespace ItemFlag

namespace ContentIds {

// Item types (the Type column of items_item) the code relies on.
inline constexpr int32_t kTypeHero = 3, kTypeChallengeToken = 94, kTypeVipExp = 96, kTypeSilver = 97,
                         kTypeYuanBao = 98, kTypeOther = 99;

// The shop's cards (shop_card).
inline constexpr int32_t kMonthCard = 1001, kPermanentCard = 1002, kSevenDayFreeAdCard = 10032;
// The card that unlocks the competition order's tracks (shop_card).
inline constexpr int32_t kZodEzuOrderCard = 1006;
// The competition order's two tracks (kungfucompetition_haoxiaorderbuy): a save from before the
// track map marks the second.
inline constexpr int32_t kZodEzuLowTrack = 1001, kZodEzuHighTrack = 1002;
// The coin enemies drop (skillgenerateobject).
inline constexpr int32_t kCoppersGenObject = 10006;
// The head shown for another player's icon that names no item (items_item).
inline constexpr int32_t kUnknownHeadItem = 90001;
// The first elite chapter, where the elite run starts (elitechapter).
inline constexpr int32_t kFirstEliteChapter = 10001;
// The skin a hero team without one wears in battle (individuation_skin).
inline constexpr int32_t kDefaultTeamSkin = 4001;
// The dungeon pass's two tracks (challengeorderlevel): a save from before the track map marks the
// second.
inline constexpr int32_t kChallengeLowTrack = 1001, kChallengeHighTrack = 1002;
// The growth fund's package that a purchase under the earlier single-package scheme stands for
// (growthupbuy, a main-track package).
inline constexpr int32_t kGrowthFundEarlierPackage = 1002;
// The out-of-battle hero skills (battleskill): interest on Coppers after a level, and Coppers back
// for paid recruit refreshes.
inline constexpr int32_t kCoppersInterestSkillOne = 110081, kCoppersInterestSkillTwo = 110082,
                         kCoppersRefundSkill = 110083;
// The developer panel's test skill before one is set (battleskill).
inline constexpr int32_t kPanelTestSkill = 120021;

// An item named by its flag, with the type the code expects of it (0: any type).
struct FlaggedItem {
    std::string_view flag;
    int32_t type;
};
inline constexpr FlaggedItem kFlaggedItems[] = {
    {ItemFlag::Soul, kTypeOther},
    {ItemFlag::BloodStone, kTypeOther},
    {ItemFlag::Silver, kTypeSilver},
    {ItemFlag::Iron, kTypeOther},
    {ItemFlag::JiangHuLing, kTypeOther},
    {ItemFlag::YuanBao, kTypeYuanBao},
    {ItemFlag::TiLi, kTypeOther},
    {ItemFlag::Coppers, kTypeOther},
    {ItemFlag::VipExp, kTypeVipExp},
    {ItemFlag::WishingHeroToken, kTypeOther},
    {ItemFlag::WishingCheatsToken, kTypeOther},
    {ItemFlag::HeroJadePendant, kTypeOther},
    {ItemFlag::CheatsFrahment, kTypeOther},
    {ItemFlag::QianNianIron, kTypeOther},
    {ItemFlag::ArtifactDebris, kTypeOther},
    {ItemFlag::LionCoin, kTypeOther},
    {ItemFlag::TokenCoin, kTypeOther},
    {ItemFlag::WarrioCoin, kTypeOther},
    {ItemFlag::BishopCoin, kTypeOther},
    {ItemFlag::DivineMonkCoin, kTypeOther},
    {ItemFlag::SkinFragment, kTypeOther},
    {ItemFlag::ChallengeToken, kTypeChallengeToken},
    {ItemFlag::RezozoElement, kTypeOther},
    {ItemFlag::JXExp, kTypeOther},
    {ItemFlag::JXBroken, kTypeOther},
    {ItemFlag::AwakeStone, kTypeOther},
};

// An item type of which the code takes the one item of the table (a grant by type, not by id).
struct TypedItem {
    int32_t type;
    std::string_view use;
};
inline constexpr TypedItem kTypedItems[] = {
    {kTypeVipExp, "the VIP experience a watched ad grants"},
};

// A row named by its id: the table file, its key column, the id and what the code takes it for;
// with a kind, the row's field at that path ("Deploy.$type") must hold that text.
struct FixedRow {
    std::string_view table;
    std::string_view column;
    int32_t id;
    std::string_view use;
    std::string_view kindPath = {};
    std::string_view kind = {};
};
inline constexpr FixedRow kFixedRows[] = {
    {"shop_card", "Id", kMonthCard, "the month card"},
    {"shop_card", "Id", kPermanentCard, "the permanent card"},
    {"shop_card", "Id", kSevenDayFreeAdCard, "the seven-day ad-free card"},
    {"shop_card", "Id", kZodEzuOrderCard, "the competition order's card"},
    {"kungfucompetition_haoxiaorderbuy", "Id", kZodEzuLowTrack, "the competition order's first track"},
    {"kungfucompetition_haoxiaorderbuy", "Id", kZodEzuHighTrack, "the competition order's second track"},
    {"skillgenerateobject", "ID", kCoppersGenObject, "the coin enemies drop"},
    {"items_item", "ID", kUnknownHeadItem, "the head of an icon that names no item"},
    {"elitechapter", "ChapterId", kFirstEliteChapter, "the first elite chapter"},
    {"individuation_skin", "Id", kDefaultTeamSkin, "the skin of a hero team without one"},
    {"challengeorderlevel", "Id", kChallengeLowTrack, "the dungeon pass's first track"},
    {"challengeorderlevel", "Id", kChallengeHighTrack, "the dungeon pass's second track"},
    {"growthupbuy", "Id", kGrowthFundEarlierPackage, "the growth fund bought under the earlier scheme",
     "OrderType", "HolyFireToken"},
    {"battleskill", "ID", kCoppersInterestSkillOne, "the Coppers interest skill", "Deploy.$type",
     "SkillDeployCoppersReqOne"},
    {"battleskill", "ID", kCoppersInterestSkillTwo, "the Coppers interest skill", "Deploy.$type",
     "SkillDeployCoppersReqOne"},
    {"battleskill", "ID", kCoppersRefundSkill, "the refresh refund skill", "Deploy.$type",
     "SkillDeployCoppersReqThree"},
    {"battleskill", "ID", kPanelTestSkill, "the developer panel's first test skill"},
};

// A table whose rows the code takes by position as well as by id: exactly these rows, in this order.
struct OrderedRows {
    std::string_view table;
    std::string_view column;
    int32_t first, second;
    std::string_view use;
};
inline constexpr OrderedRows kOrderedRows[] = {
    {"challengeorderlevel", "Id", kChallengeLowTrack, kChallengeHighTrack, "the dungeon pass's tracks"},
    {"kungfucompetition_haoxiaorderbuy", "Id", kZodEzuLowTrack, kZodEzuHighTrack,
     "the competition pass's tracks"},
};

// The skills that act outside the battle; a hero named for them in Vertical.OutSideSkillHeros carries
// them in its SkillList.
inline constexpr int32_t kOutSideSkills[] = {kCoppersInterestSkillOne, kCoppersInterestSkillTwo,
                                             kCoppersRefundSkill};

} // namespace ContentIds

} // namespace Game::Runtime
