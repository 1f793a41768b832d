/*
 * Answers questions the artifact rows do not store directly, such as scaled attribute values, slot
 * counts and level caps, and instantiates the domain's registration for TableRegistry.
 */
#include "config/tables/artifacts/ArtifactTables.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterArtifactTables(TableRegistry&);

namespace Artifacts {

int32_t ArtifactCfg::SkillAt(int32_t star) const {
    if (star < 1 || static_cast<size_t>(star) > SkillID.size()) return 0;
    return SkillID[static_cast<size_t>(star - 1)];
}

double ArtifactCfg::AttrValueAt(int32_t level) const {
    // A base of 200 with 5 percent per level gives 300 at level 10.
    return BaseAttr.Value * (1.0 + static_cast<double>(IntensifyAddAttrPercent) * level / 100.0);
}

int32_t UnlockArtifactSlot::UnlockedSlots(int32_t unlocked, int32_t highestChapter) const {
    const auto& rows = DataList();
    for (size_t i = unlocked < 0 ? 0 : static_cast<size_t>(unlocked); i < rows.size(); ++i) {
        // With highestChapter 5, a row with UnlockChapter 4 opens and one with 5 ends the walk.
        if (rows[i]->UnlockChapter > highestChapter - 1) break;
        unlocked = rows[i]->Num;
    }
    return unlocked;
}

int32_t IntensifyCap(const ArtifactPromoteStar& stars, const ArtifactQuenChing& quench, bool owned,
                     int32_t star, int32_t quenchLevel) {
    if (!owned) {
        const ArtifactPromoteStarCfg* first = stars.GetOrDefault(1);
        return first ? first->IntensifyUplimit : 0;
    }
    // Any quench level above 0 overrides the star, even when its row is missing: the cap is then
    // 0, not the star's.
    if (quenchLevel > 0) {
        const ArtifactQuenChingCfg* q = quench.GetOrDefault(quenchLevel);
        return q ? q->IntensifyUplimit : 0;
    }
    const ArtifactPromoteStarCfg* s = stars.GetOrDefault(star);
    return s ? s->IntensifyUplimit : 0;
}

} // namespace Artifacts

} // namespace cfg
