#pragma once
// The meridians of this session: the claimed meridians (at most one of each kind), the meridian of
// the last punch waiting to be claimed, the experience and the quality of the last roll. Nothing is
// saved: every launch starts empty.
#include <cstdint>
#include <optional>
#include <vector>

#include "config/records/Role.h"
#include "config/tables/veins/VeinTables.h"
#include "framework/architecture/Architecture.h"

namespace Game::Runtime {

using VeinType = cfg::VeinType;
using VeinQuality = cfg::VeinQuality;

struct VeinAttr {
    cfg::Role::AttrType AttrType = cfg::Role::AttrType::NU;
    int32_t Value = 0;
};

struct VeinItem {
    Game::Runtime::VeinType VeinType = VeinType::DuM;
    Game::Runtime::VeinQuality VeinQuality = VeinQuality::FP;
    std::vector<VeinAttr> MainAttrs;
    std::vector<VeinAttr> SecondaryAttrs;
};

// A punch or a claim changed what the meridian screen shows (architecture bus).
struct RefreshVeinUIEvent {};

class VeinModel : public Lumo::Architecture::AbstractModel {
public:
    VeinQuality CurGainVeinQuality() const { return curGainVeinQuality_; }
    int16_t PubicRegionLevel() const { return pubicRegionLevel_; }
    // Kept for the tables' sake; the level shown is computed from the experience.
    int16_t VeinLevel() const { return veinLevel_; }
    int32_t TotalVeinExp() const { return totalVeinExp_; }
    const std::optional<VeinItem>& CurVeinItem() const { return curVeinItem_; }

    const std::vector<VeinItem>& GetVeinsPackage() const { return veinsPackage_; }
    // The first claimed meridian of the kind, or null.
    const VeinItem* IsContainVeinType(VeinType type) const;
    bool IsContainVeinQuality(VeinQuality quality) const;
    void AddVein(VeinItem item);
    void SetCurGainVeinQuality(VeinQuality quality) { curGainVeinQuality_ = quality; }
    void AddVeinExp(int32_t value);
    void SetCurVeinItem(VeinItem item) { curVeinItem_ = std::move(item); }
    void ReSetCurVeinItem() { curVeinItem_.reset(); }
    // Meridians keep nothing across launches.
    void Save() {}

protected:
    void OnInit() override;

private:
    std::vector<VeinItem> veinsPackage_;
    VeinQuality curGainVeinQuality_ = VeinQuality::FP;
    int16_t pubicRegionLevel_ = 1;
    int16_t veinLevel_ = 0;
    int32_t totalVeinExp_ = 0;
    std::optional<VeinItem> curVeinItem_;
};

} // namespace Game::Runtime
