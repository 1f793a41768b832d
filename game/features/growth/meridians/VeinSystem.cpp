/*
 * Runs the punch and the claim on top of VeinModel. A punch first rolls a quality into the model,
 * then builds a meridian from the pool of that quality, and only when that succeeds adds
 * experience, stores the result and announces it. A claim moves the stored meridian into the
 * package. The pool is built once at initialisation from the config rows, grouped by quality, and
 * holds pointers to those rows, not copies.
 */
#include "game/features/growth/meridians/VeinSystem.h"

#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/attrs/AttrTables.h"
#include "config/tables/veins/VeinTables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {

namespace {

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

// A uniform integer from min to max, both included.
int32_t Between(int32_t min, int32_t max) {
    // An empty or reversed range gives min without a draw, so (0, 0) yields 0. Otherwise the upper
    // bound is exclusive, hence the + 1: 3 to 5 becomes Range(3, 6).
    if (max <= min) return min;
    return Engine::Random::Range(min, max + 1);
}

// Falls back to the type's number as text when the table or the row is missing, so a log line
// still tells attributes apart.
std::string KeyNameOf(cfg::Role::AttrType type) {
    const cfg::Tables* t = T();
    const cfg::Role::AttrCfg* row = t && t->Attr ? t->Attr->FindByKey(type) : nullptr;
    return row ? row->KeyName : std::to_string(static_cast<int32_t>(type));
}

} // namespace

void VeinSystem::OnInit() {
    model_ = GetModel<VeinModel>();
    InitVeinRankPool();
}

// Without the table the pool stays empty, and each punch then ends without a meridian.
void VeinSystem::InitVeinRankPool() {
    veinRankPool_.clear();
    const cfg::Tables* t = T();
    if (!t || !t->Vein) return;
    for (const cfg::VeinCfg* row : t->Vein->DataList())
        veinRankPool_[static_cast<VeinQuality>(row->VeinQuality)].push_back(row);
}

void VeinSystem::OnClickPunChHoleBtn() {
    if (!model_) return;
    // Has to come first, because GeneralVeinInternal picks from the quality this leaves in the
    // model. When the roll is skipped, the punch goes on with the previous quality.
    SetRankVein();
    std::optional<VeinItem> item = GeneralVeinInternal();
    // A failed punch gives no experience and no event, and an unclaimed meridian stays; the
    // quality just rolled is kept, though.
    if (!item) return;
    const cfg::Tables* t = T();
    model_->AddVeinExp(t && t->Vertical ? t->Vertical->Data().VeinPunchHoleGainExp : 0);
    // Replaces a meridian that was still waiting to be claimed.
    model_->SetCurVeinItem(*item);
    // Sent after both model changes, so that listeners redraw with the new experience and the new
    // meridian together.
    SendEvent(RefreshVeinUIEvent{});
    model_->Save();
    LogVein(*item);
}

// One line, the names the tables give.
void VeinSystem::LogVein(const VeinItem& item) const {
    const cfg::Tables* t = T();
    const cfg::VeinTypeNameCfg* type =
        t && t->VeinTypeName ? t->VeinTypeName->GetOrDefault(item.VeinType) : nullptr;
    const cfg::VeinQualityTypeCfg* quality =
        t && t->VeinQualityType ? t->VeinQualityType->GetOrDefault(item.VeinQuality) : nullptr;
    auto attrs = [t](const std::vector<VeinAttr>& list) {
        std::string out;
        for (const VeinAttr& a : list) {
            const cfg::Role::AttrCfg* row = t && t->Attr ? t->Attr->FindByKey(a.AttrType) : nullptr;
            out += (out.empty() ? "" : ", ") + (row ? row->Name : KeyNameOf(a.AttrType)) + " " +
                   std::to_string(a.Value);
        }
        return out.empty() ? std::string("none") : out;
    };
    Engine::Log::Info("meridians: rolled " +
                      (type ? type->TypeName : std::string(cfg::EnumName(item.VeinType))) + " of quality " +
                      (quality ? quality->TypeName : std::string(cfg::EnumName(item.VeinQuality))) +
                      ": main " + attrs(item.MainAttrs) + "; secondary " + attrs(item.SecondaryAttrs));
}

void VeinSystem::SetRankVein() {
    if (!model_ || !StaticHelper::checkNetCan()) return;
    const cfg::Tables* t = T();
    const cfg::PubicRegionLevelCfg* row =
        t && t->PubicRegionLevel ? t->PubicRegionLevel->GetOrDefault(model_->PubicRegionLevel()) : nullptr;
    if (!row) {
        Engine::Log::Info("为空");
        return;
    }
    // Summed in 64 bits, since several large 32-bit weights could overflow a narrower total.
    int64_t sum = 0;
    for (int32_t w : row->VeinGainProList)
        sum += w;
    // Weights that add up to nothing give no chances to draw by: the quality stays.
    if (sum <= 0) {
        Engine::Log::Info("meridians: the quality weights of region level " + std::to_string(row->Level) +
                          " add up to " + std::to_string(sum) + "; the quality stays");
        return;
    }
    // The list is a member reused between rolls; without clearing, the entries of earlier rolls
    // would take part in the draw.
    tempRefreshProbabilityList_.clear();
    // A weight's position in the list is the numeric value of its quality, so the order of the
    // column matters. Weights 1, 1, 2 sum to 4 and give chances of 0.25, 0.25 and 0.5 for values
    // 0, 1 and 2.
    for (size_t i = 0; i < row->VeinGainProList.size(); ++i)
        tempRefreshProbabilityList_.push_back(
            WeightObject<int32_t>{static_cast<int32_t>(i), 0,
                                  static_cast<float>(row->VeinGainProList[i]) / static_cast<float>(sum)});
    if (auto quality = RandomHelper::SampleWeight(tempRefreshProbabilityList_))
        model_->SetCurGainVeinQuality(static_cast<VeinQuality>(*quality));
}

std::optional<VeinItem> VeinSystem::GeneralVeinInternal() {
    if (!model_) return std::nullopt;
    const VeinQuality quality = model_->CurGainVeinQuality();
    auto pool = veinRankPool_.find(quality);
    // Looked up with find, because operator[] would add an empty entry for an unknown quality.
    if (pool == veinRankPool_.end() || pool->second.empty()) return std::nullopt;
    const auto& rows = pool->second;
    const cfg::VeinCfg* picked =
        rows[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(rows.size())))];
    VeinItem item;
    item.VeinType = static_cast<VeinType>(picked->VeinType);
    item.VeinQuality = static_cast<VeinQuality>(picked->VeinQuality);

    const cfg::Tables* t = T();
    const cfg::VeinQualityTypeCfg* qualityRow =
        t && t->VeinQualityType ? t->VeinQualityType->GetOrDefault(quality) : nullptr;
    if (!qualityRow) return std::nullopt;
    // Rate1 to Rate3 weigh having one, two or three secondary attributes; a draw without a result
    // counts as one.
    std::vector<WeightObject<int32_t>> counts = {
        {1, 0, qualityRow->Rate1}, {2, 0, qualityRow->Rate2}, {3, 0, qualityRow->Rate3}};
    const int32_t n = RandomHelper::SampleWeight(counts).value_or(1);
    const std::vector<cfg::Role::AttrType> secondaryTypes(std::begin(cfg::kVeinSecondaryPool),
                                                          std::end(cfg::kVeinSecondaryPool));
    std::vector<cfg::Role::AttrType> drawn;
    // Each pass draws from the full pool, so the same type can come up more than once and then
    // appears as separate entries.
    for (int32_t i = 0; i < n; ++i)
        drawn.push_back(RandomHelper::SampleSize(secondaryTypes, 1).front());
    // Values are rolled only after all types are drawn, and main attributes after secondary ones.
    // With a fixed seed, changing this order changes the results.
    for (cfg::Role::AttrType type : drawn) {
        const auto [min, max] = GetArrTypeValueMinAndMax(*qualityRow, type);
        item.SecondaryAttrs.push_back({type, Between(min, max)});
    }
    for (const cfg::AttrTypeRange& range : qualityRow->BaseAttrTypeRange)
        item.MainAttrs.push_back({range.Type, Between(range.Min, range.Max)});
    return item;
}

std::pair<int32_t, int32_t> VeinSystem::GetArrTypeValueMinAndMax(const cfg::VeinQualityTypeCfg& row,
                                                                 cfg::Role::AttrType type) {
    // A type without a range still becomes an attribute, with the value 0.
    if (const cfg::AttrTypeRange* range = row.SecondaryRange(type)) return {range->Min, range->Max};
    return {0, 0};
}

int32_t VeinSystem::CalVeinLevel() const {
    const cfg::Tables* t = T();
    if (!t || !t->VeinLevel || !model_) return 1;
    return t->VeinLevel->LevelFor(model_->TotalVeinExp());
}

void VeinSystem::OnClickCurVeinItem() {
    if (!model_ || !model_->CurVeinItem()) return;
    // Copied out because the reset below empties the optional it comes from.
    const VeinItem current = *model_->CurVeinItem();
    // This check is what keeps the package to one meridian of each kind. A duplicate stays as the
    // current meridian until another punch replaces it.
    if (model_->IsContainVeinType(current.VeinType)) return;
    model_->AddVein(current);
    model_->ReSetCurVeinItem();
    model_->Save();
    SendEvent(RefreshVeinUIEvent{});
}

} // namespace Game::Runtime
