#pragma once
// The Gen perks of a run: offered three at a time by weight, each granting a battle skill by star.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/records/Enums.h"
#include "config/tables/Rules.h"
#include "config/tables/skills/SkillTables.h"

namespace cfg {

struct GenItemCfg final : Record<GenItemCfg> {
    static constexpr std::string_view TypeName = "GenItemCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    std::string Name;             // shown as stored
    std::string Res;              // icon in the atlas "IconGen"
    std::vector<int32_t> SkillId; // the granted skill by star
    std::vector<RowRef<BattleSkillCfg>> SkillId_Ref;
    std::string GenDec; // a format with {0}, {1}, ...
    std::string GenDec_l10n_key;
    std::vector<std::vector<std::string>> GenDecNumList; // one list of values per placeholder
    int32_t UnLockChapter = 0;
    int32_t BelongCareerID = 0;
    TypeQuality Quality = TypeQuality::N;
    int32_t Weight = 0;

    // -1 for a perk of fewer than two skills (no stars), else the star a new perk starts at.
    int32_t InitialStar() const { return SkillId.size() < 2 ? -1 : 1; }
    // The skill granted at a star: entry 0 without stars, else entry star − 1; 0 when there is none.
    int32_t SkillAt(int32_t star) const;
    // Whether the perk joins a run's pool: highest chapter − 1 >= UnLockChapter.
    bool UnlockedAt(int32_t highestChapter) const { return highestChapter - 1 >= UnLockChapter; }
    // GenDec with placeholder i replaced by the values of entry i joined by "/".
    std::string Description() const;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Name", Name);
        v("Res", Res);
        v.Ref("SkillId", SkillId, SkillId_Ref, "BattleSkill");
        v.Text("GenDec", GenDec, GenDec_l10n_key);
        v("GenDecNumList", GenDecNumList);
        v("UnLockChapter", UnLockChapter);
        v("BelongCareerID", BelongCareerID);
        v("Quality", Quality);
        v("Weight", Weight);
    }
};

class GenConfig final : public MapTable<GenConfig, GenItemCfg, &GenItemCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "GenConfig";
    using MapTable::MapTable;

    // The offer pool of a run: the unlocked rows in file order.
    std::vector<const GenItemCfg*> OfferPool(int32_t highestChapter) const;
    // The handbook: unlocked rows before locked ones, then higher qualities first.
    std::vector<const GenItemCfg*> HandbookOrder(int32_t highestChapter) const;
};

// `count` offers drawn by weight without repetition (the guide's career adds its extra weight when
// both are above 0); offers beyond the candidates, or when every weight is 0, are null.
std::vector<const GenItemCfg*> DrawGenOffers(const std::vector<const GenItemCfg*>& pool, int32_t count,
                                             int32_t guideCareer, int32_t guideExtraWeight,
                                             const RollInt& roll);

template <class R> void RegisterGenTables(R& r) {
    r.Add(&Tables::GenConfig);
}

} // namespace cfg
