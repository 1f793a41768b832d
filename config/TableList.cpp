/*
 * Holds the fixed catalogue of config tables and answers lookups by registry name or by table file
 * name. The catalogue is a compile-time array of compact rows; the first use of AllTables turns it
 * into a list of TableInfo, taking each file name from the row or converting the registry name.
 * Both lookups scan that one list in row order and return pointers into it. The list does not
 * change once built, so those pointers stay valid until static objects are destroyed.
 */
#include "config/TableList.h"

#include <vector>

namespace cfg {

namespace {

// Made of plain values and views of string literals, so the array can be a compile-time constant.
// Rows are filled by position: a new field belongs at the end with a default, as file has, or the
// existing rows no longer line up.
struct Entry {
    // Written by hand, from 1 to 120 in row order. Nothing here derives it from the position, so
    // inserting a row means renumbering those after it.
    int order;
    // Matched exactly, case and dots included, and the source of the file name when file is empty.
    // A repeated name would put the later row out of reach of FindTableInfo, which stops at the
    // first match.
    std::string_view registryName;
    // Decides how to read keys: a UnionKey row names two fields that form one key together, an
    // IndexedList row two fields that are each a key alone.
    TableMode mode;
    // Descriptive text, passed on unparsed: field names with their types in parentheses. The One
    // rows leave it empty as well, since a single row needs no key.
    std::string_view keys;
    // For KungFuCompetition.ZodEzuOrder the conversion would give kungfucompetition_zodezuorder;
    // the row names kungfucompetition_haoxiaorder instead, and that name wins.
    std::string_view file = {}; // only where the table file does not follow the registry name
};

// Unnamed keys are an int32 field `ID` or `Id`.
constexpr Entry kTables[] = {
    {1, "TbGuide", TableMode::Map, ""},
    {2, "Chapter.ChapterReward", TableMode::UnionKey, "ChapterID, Level (int, int)"},
    {3, "Chapter.UnLockByChapter", TableMode::Map, "ChapterID (int)"},
    {4, "Chapter.MainViewLockBtn", TableMode::Map, ""},
    {5, "Vertical", TableMode::One, ""},
    {6, "Items.Item", TableMode::Map, ""},
    {7, "Items.RandomItemPool", TableMode::Map, ""},
    {8, "Cheats.CheatsAttr", TableMode::Map, ""},
    {9, "Skill.CheatSkill", TableMode::Map, ""},
    {10, "Equipments.Equip", TableMode::Map, ""},
    {11, "Equipments.EquipAttrRate", TableMode::Map, "Quality (TypeQuality)"},
    {12, "Equipments.EquipAttr", TableMode::UnionKey, "AttrType, EquipQuality (Role.AttrType, TypeQuality)"},
    {13, "Equipments.SecondaryAttrLevel", TableMode::Map, "Level (short)"},
    {14, "Equipments.EquipPromote", TableMode::Map, "Quality (TypeQuality)"},
    {15, "Equipments.RedStarRate", TableMode::Map, "Level (int)"},
    {16, "Equipments.EquipPromoteCost", TableMode::Map, "Level (int)"},
    {17, "Equipments.EquipType", TableMode::Map, "Type (Items.EquipType)"},
    {18, "Equipments.EquipResonance", TableMode::Map, "Level (int)"},
    {19, "Cheats.CheatsUpLevel", TableMode::Map, "Level (int)"},
    {20, "Heros.Fetters", TableMode::Map, ""},
    {21, "Heros.Hero", TableMode::Map, ""},
    {22, "Heros.AttrEffect", TableMode::Map, "Star (int)"},
    {23, "Heros.HeroUpgradeCost", TableMode::Map, "Level (int)"},
    {24, "Heros.UpgradeGrowingRate", TableMode::Map, "Quality (TypeQuality)"},
    {25, "Heros.HeroPassiveSkill", TableMode::Map, ""},
    {26, "RankToRes", TableMode::Map, "Rank (TypeQuality)"},
    {27, "HeroRefreshProbability", TableMode::Map, "Level (int)"},
    {28, "Role.Attr", TableMode::Map, ""},
    {29, "SkillMain", TableMode::Map, ""},
    {30, "SkillImpact", TableMode::Map, ""},
    {31, "BattleSkill", TableMode::Map, ""},
    {32, "FireInfo", TableMode::Map, ""},
    {33, "SkillGenerateObject", TableMode::Map, ""},
    {34, "SkillBuff", TableMode::Map, ""},
    {35, "CameraShark", TableMode::Map, ""},
    {36, "Tasks.Task", TableMode::Map, ""},
    {37, "Shop.TeQuanLevel", TableMode::Map, "Level (int)"},
    {38, "Shop.CardPool", TableMode::Map, ""},
    {39, "Shop.Card", TableMode::Map, ""},
    {40, "Shop.ShopRes", TableMode::IndexedList, "Id (int), PackageId (string)"},
    {41, "Items.ItemDropPool", TableMode::Map, "PoolID (int)"},
    {42, "UpGrade.UpGrad", TableMode::Map, "Level (int)"},
    {43, "UpGrade.UpGradType", TableMode::Map, "Index (int)"},
    {44, "SevenLogins.SevenLogin", TableMode::Map, ""},
    {45, "Enemy", TableMode::Map, ""},
    {46, "EnemyChapter", TableMode::Map, ""},
    {47, "EnemyLevel", TableMode::Map, ""},
    {48, "AIData", TableMode::Map, ""},
    {49, "TianXiaStore", TableMode::Map, ""},
    {50, "StoreColumn", TableMode::Map, ""},
    {51, "TreasurePlace", TableMode::Map, ""},
    {52, "GenConfig", TableMode::Map, ""},
    {53, "Recharge", TableMode::Map, ""},
    {54, "GiftReward", TableMode::IndexedList, "Id (int), PackageId (string)"},
    {55, "Activity.WishingTreasureBox", TableMode::IndexedList, "Id (int), Type (CardPoolType)"},
    {56, "Activity.TreasureExchange", TableMode::IndexedList, "Id (int), Stage (Activity.StageType)"},
    {57, "Activity.TreasureExchangeItem", TableMode::Map, ""},
    {58, "Activity.AccumulativeRechargeRewards", TableMode::Map, ""},
    {59, "Activity.AccumulativeRecharge", TableMode::IndexedList, "Id (int), Stage (Activity.StageType)"},
    {60, "Activity.SustainRecharge", TableMode::Map, ""},
    {61, "GrowthUp", TableMode::Map, ""},
    {62, "GrowthUpBuy", TableMode::Map, ""},
    {63, "Auto.Expression", TableMode::Map, ""},
    {64, "Auto.GameRunState", TableMode::Map, ""},
    {65, "Mall.Product", TableMode::Map, "ID (string)"},
    {66, "Mall.MallItem", TableMode::Map, "PackageId (string)"},
    {67, "NewComerIconPath", TableMode::Map, ""},
    {68, "Artifacts.Artifact", TableMode::Map, ""},
    {69, "Artifacts.ArtifactIntensify", TableMode::Map, "Level (int)"},
    {70, "Artifacts.ArtifactPromoteStar", TableMode::Map, "Star (int)"},
    {71, "Artifacts.UnlockArtifactSlot", TableMode::Map, "Num (int)"},
    {72, "Artifacts.ArtifactQuenChing", TableMode::Map, "UpLevel (int)"},
    {73, "DungeonStore", TableMode::Map, ""},
    {74, "Dungeon", TableMode::Map, ""},
    {75, "DungeonDifficult", TableMode::Map, ""},
    {76, "StrengthenAssistant", TableMode::Map, "Chapter (int)"},
    {77, "KungFuCompetition.RobotTeam", TableMode::Map, ""},
    {78, "KungFuCompetition.KungFuIntegral", TableMode::Map, ""},
    {79, "KungFuCompetition.KungFuRankingReward", TableMode::Map, ""},
    {80, "ChallengeOrder", TableMode::Map, ""},
    {81, "Individuation.HeadPortrait", TableMode::Map, "Quality (TypeQuality)"},
    {82, "Individuation.Skin", TableMode::Map, ""},
    {83, "Individuation.SkinLevel", TableMode::Map, "Level (int)"},
    {84, "KungFuCompetition.ZodEzuOrder", TableMode::Map, "", "kungfucompetition_haoxiaorder"},
    {85, "SkinStore", TableMode::Map, ""},
    {86, "CelebrationTask", TableMode::Map, ""},
    {87, "CelebrationGift", TableMode::Map, ""},
    {88, "TaskNodeReward", TableMode::Map, ""},
    {89, "GuideStepAction", TableMode::Map, "Id (string)"},
    {90, "ChallengeOrderLevel", TableMode::Map, ""},
    {91, "KungFuCompetition.ZodEzuOrderBuy", TableMode::Map, "", "kungfucompetition_haoxiaorderbuy"},
    {92, "SweepDungeon", TableMode::Map, ""},
    {93, "SweepDifCountLevel", TableMode::Map, ""},
    {94, "SweepFirstPassRewards", TableMode::Map, ""},
    {95, "EliteChapter", TableMode::Map, "ChapterId (int)"},
    {96, "ExcellentLearn", TableMode::Map, ""},
    {97, "ExcellentLearnColumnUnLock", TableMode::Map, ""},
    {98, "ExcellentLearnGain", TableMode::Map, "Type (TypeQuality)"},
    {99, "ExcellentLearnTypeDes", TableMode::Map, "ExcellentLearnType (ExcellentLearnType)"},
    {100, "ExcellentLearnUpLevel", TableMode::Map, "Level (int)"},
    {101, "EverydayGift", TableMode::Map, ""},
    {102, "EverydayGiftReward", TableMode::Map, "PackageId (string)"},
    {103, "ExcellentLearnStore", TableMode::Map, ""},
    {104, "ShopTiLi", TableMode::Map, ""},
    {105, "PushCard", TableMode::Map, ""},
    {106, "GenreRecommend", TableMode::Map, ""},
    {107, "CustomLevel", TableMode::Map, ""},
    {108, "CustomeLevelTitle", TableMode::Map, "Stage (int)"},
    {109, "CustomStory", TableMode::Map, ""},
    {110, "TaskFingerCue", TableMode::Map, ""},
    {111, "TaskCueFocus", TableMode::Map, ""},
    {112, "VeinQualityType", TableMode::Map, "VeinQuality (VeinQuality)"},
    {113, "VeinLevel", TableMode::Map, "Level (short)"},
    {114, "PubicRegionLevel", TableMode::Map, "Level (short)"},
    {115, "Vein", TableMode::Map, ""},
    {116, "VeinTypeName", TableMode::Map, "VeinType (VeinType)"},
    {117, "CodeI18N", TableMode::One, ""},
    {118, "TextMapper", TableMode::Map, "Key (string)"},
    {119, "EquipAwaken", TableMode::Map, "Level (int)"},
    {120, "TQuanDescs", TableMode::Map, ""},
};
// Stops the build when a row is added or lost without this number being changed too. It sees the
// count alone, not repeated names or wrong order numbers.
static_assert(std::size(kTables) == 120);

} // namespace

// Converts character by character, so the length stays the same: Items.ItemDropPool becomes
// items_itemdroppool. It does not consult the file names set in the rows; where those matter, use
// the fileName of the TableInfo.
std::string TableFileName(std::string_view registryName) {
    std::string s(registryName);
    for (char& c : s) {
        // The conversion covers ASCII letters without the locale; digits stay, so CodeI18N becomes
        // codei18n.
        if (c == '.')
            c = '_';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

std::span<const TableInfo> AllTables() {
    // Initialised once even when several threads make the first call together, as the language
    // guarantees for a local static.
    static const std::vector<TableInfo> all = [] {
        std::vector<TableInfo> v;
        v.reserve(std::size(kTables));
        // Row order is kept, so index 0 holds order 1 and index 119 holds order 120.
        for (auto& e : kTables)
            v.push_back({e.order, e.registryName, e.mode, e.keys,
                         e.file.empty() ? TableFileName(e.registryName) : std::string(e.file)});
        return v;
    }();
    return all;
}

// Gives null for an unknown name, and case counts: items.item finds nothing.
const TableInfo* FindTableInfo(std::string_view registryName) {
    // The loop variable is a reference so that the returned address is that of the entry in the
    // static list, not of a local copy.
    for (auto& t : AllTables())
        if (t.registryName == registryName) return &t;
    return nullptr;
}

// Takes the bare name without an extension: items_item finds Items.Item, items_item.json gives
// null. A row with a file name of its own is found by that name, not by the converted one. If two
// rows shared a file name, the first would be returned for both.
const TableInfo* FindTableInfoByFile(std::string_view fileName) {
    for (auto& t : AllTables())
        if (t.fileName == fileName) return &t;
    return nullptr;
}

} // namespace cfg
