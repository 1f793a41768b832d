#pragma once
// The scripted custom levels with their stage titles and story steps, and the strengthening
// assistant's growth targets per main chapter.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigRecord.h"
#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/tables/enemies/EnemyTables.h"

namespace cfg {

namespace Heros {
struct FettersCfg;
struct HeroCfg;
} // namespace Heros
namespace Chapter {
struct UnLockByChapterCfg;
} // namespace Chapter
namespace UpGrade {
struct UpGradeCfg;
} // namespace UpGrade
struct GenItemCfg;
struct CustomeLevelTitleCfg;

struct CustomLevelCfg final : Record<CustomLevelCfg> {
    static constexpr std::string_view TypeName = "CustomLevelCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    int32_t Stage = 0;
    RowRef<CustomeLevelTitleCfg> Stage_Ref;
    std::optional<int32_t> Career;
    RowRef<cfg::Heros::FettersCfg> Career_Ref;
    std::string CareerAtlas;
    std::string CareerIcon;
    std::string DescIcon;
    std::vector<int32_t> Heros; // the preset team, in order
    std::vector<RowRef<cfg::Heros::HeroCfg>> Heros_Ref;
    std::vector<int32_t> Gems;
    std::vector<RowRef<GenItemCfg>> Gems_Ref;
    int32_t HeroStar = 0;
    int32_t GemStar = 0; // applied only when Gems is not empty
    int32_t Chapter = 0;
    RowRef<EnemyChapterCfg> Chapter_Ref;
    int32_t Level = 0;
    RowRef<EnemyLevelCfg> Level_Ref;

    // Copies each preset hero is added with: 1, plus the copies of every star-merge entry in its
    // stored order up to the first whose star is above HeroStar.
    int32_t HeroCopies(const ConfigMap<int32_t, int32_t>& heroUpStarNeedNum) const;
    bool SetsGemStar() const { return !Gems.empty(); }

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v.Ref("Stage", Stage, Stage_Ref, "CustomeLevelTitle");
        v.Ref("Career", Career, Career_Ref, "Heros.Fetters");
        v("CareerAtlas", CareerAtlas);
        v("CareerIcon", CareerIcon);
        v("DescIcon", DescIcon);
        v.Ref("Heros", Heros, Heros_Ref, "Heros.Hero");
        v.Ref("Gems", Gems, Gems_Ref, "GenConfig");
        v("HeroStar", HeroStar);
        v("GemStar", GemStar);
        v.Ref("Chapter", Chapter, Chapter_Ref, "EnemyChapter");
        v.Ref("Level", Level, Level_Ref, "EnemyLevel");
    }
};

struct CustomeLevelTitleCfg final : Record<CustomeLevelTitleCfg> {
    static constexpr std::string_view TypeName = "CustomeLevelTitleCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Stage = 0;
    std::string Title;
    std::string Title_l10n_key;

    template <class V> void Fields(V& v) {
        v("Stage", Stage);
        v.Text("Title", Title, Title_l10n_key);
    }
};

struct CustomStoryCfg final : Record<CustomStoryCfg> {
    static constexpr std::string_view TypeName = "CustomStoryCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string AnimationName;
    std::string AnimationIdleName;
    int32_t Stage = 0; // a plain number
    std::string BGM;   // blank: the music playing goes on
    std::string DialogContent;
    std::string DialogContent_l10n_key;

    // Empty or only white space.
    bool KeepsMusic() const;
    bool HasDialog() const;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("AnimationName", AnimationName);
        v("AnimationIdleName", AnimationIdleName);
        v("Stage", Stage);
        v("BGM", BGM);
        v.Text("DialogContent", DialogContent, DialogContent_l10n_key);
    }
};

struct StrengthenAssistantCfg final : Record<StrengthenAssistantCfg> {
    static constexpr std::string_view TypeName = "StrengthenAssistantCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Chapter = 0;
    RowRef<cfg::Chapter::UnLockByChapterCfg> Chapter_Ref;
    int32_t EquipAveLevel = 0;
    int32_t XiuWeiLevel = 0;
    RowRef<UpGrade::UpGradeCfg> XiuWeiLevel_Ref;
    int32_t CheatsAveLevel = 0;
    int32_t HeroAveLevel = 0;

    template <class V> void Fields(V& v) {
        v.Ref("Chapter", Chapter, Chapter_Ref, "Chapter.UnLockByChapter");
        v("EquipAveLevel", EquipAveLevel);
        v.Ref("XiuWeiLevel", XiuWeiLevel, XiuWeiLevel_Ref, "UpGrade.UpGrad");
        v("CheatsAveLevel", CheatsAveLevel);
        v("HeroAveLevel", HeroAveLevel);
    }
};

enum class StrengthenType : int32_t { Equip = 0, XiuWei = 1, Cheats = 2, Hero = 3 };

struct StrengthenProgress {
    StrengthenType type;
    float progress; // current / target
};

// The four dimensions, least advanced first, from the current values in the order of
// StrengthenType. A target of 0 or less counts as reached (progress +infinity), so such a dimension
// sorts last; equal progress keeps the StrengthenType order.
std::array<StrengthenProgress, 4> StrengthenOrder(const StrengthenAssistantCfg& row,
                                                  const std::array<float, 4>& current);

class CustomLevel final : public MapTable<CustomLevel, CustomLevelCfg, &CustomLevelCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "CustomLevel";
    using MapTable::MapTable;

    // A stage's levels, in file order.
    std::vector<const CustomLevelCfg*> OfStage(int32_t stage) const;
};

class CustomeLevelTitle final
    : public MapTable<CustomeLevelTitle, CustomeLevelTitleCfg, &CustomeLevelTitleCfg::Stage> {
public:
    static constexpr std::string_view RegistryName = "CustomeLevelTitle";
    using MapTable::MapTable;
};

class CustomStory final : public MapTable<CustomStory, CustomStoryCfg, &CustomStoryCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "CustomStory";
    using MapTable::MapTable;

    // A stage's story steps, in file order.
    std::vector<const CustomStoryCfg*> OfStage(int32_t stage) const;
};

class StrengthenAssistant final
    : public MapTable<StrengthenAssistant, StrengthenAssistantCfg, &StrengthenAssistantCfg::Chapter> {
public:
    static constexpr std::string_view RegistryName = "StrengthenAssistant";
    using MapTable::MapTable;
};

template <class R> void RegisterCustomTables(R& r) {
    r.Add(&Tables::StrengthenAssistant);
    r.Add(&Tables::CustomLevel);
    r.Add(&Tables::CustomeLevelTitle);
    r.Add(&Tables::CustomStory);
}

} // namespace cfg
