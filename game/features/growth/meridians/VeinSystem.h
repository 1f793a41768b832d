#pragma once
// The meridian rules: a punch rolls a quality from the public region's weights and a meridian of
// that quality with its main and secondary attributes, and adds experience; a claim moves the
// current meridian into the collection unless its kind is already there. Every draw comes from the
// engine's one seedable source.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "game/common/RandomHelper.h"
#include "game/features/growth/meridians/VeinModel.h"

namespace Game::Runtime {

class VeinSystem : public Lumo::Architecture::AbstractSystem {
public:
    // One punch; nothing when the current quality has no meridians or no attribute row.
    void OnClickPunChHoleBtn();
    // Rolls the current quality; keeps it without network, without a region row, or when the
    // region's weights hold nothing to draw.
    void SetRankVein();
    // A meridian of the current quality, or none.
    std::optional<VeinItem> GeneralVeinInternal();
    // Min and max of the row's first secondary range of the type; (0, 0) without one.
    static std::pair<int32_t, int32_t> GetArrTypeValueMinAndMax(const cfg::VeinQualityTypeCfg& row,
                                                                cfg::Role::AttrType type);
    // From 1, one up per level row passed; never above the row count.
    int32_t CalVeinLevel() const;
    // Claims the current meridian when its kind is not collected yet.
    void OnClickCurVeinItem();

    const std::map<VeinQuality, std::vector<const cfg::VeinCfg*>>& VeinRankPool() const {
        return veinRankPool_;
    }

protected:
    void OnInit() override;

private:
    void InitVeinRankPool();
    void LogVein(const VeinItem& item) const;

    VeinModel* model_ = nullptr;
    std::vector<WeightObject<int32_t>> tempRefreshProbabilityList_;
    std::map<VeinQuality, std::vector<const cfg::VeinCfg*>> veinRankPool_;
};

} // namespace Game::Runtime
