// The refining paths of a piece beyond intensify: promotion, baptize, resonance, awakening,
// inherit and decomposition.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "config/constants/Vertical.h"
#include "config/tables/shop/ShopTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/common/Ledger.h"
#include "game/common/RandomHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/equipment/gear/EquipEvents.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/gear/EquipSystemDetail.h"

namespace Game::Runtime {

using namespace EquipDetail;
using cfg::Role::AttrType;

namespace {

// EquipAttr::Type holds plain integers, so the enum is cast once here. This type marks the
// attribute added by the first awakening; the refining paths test for it so that baptize, material
// matching and scaling leave it alone.
constexpr int32_t kAwakenType = static_cast<int32_t>(AttrType::SecondaryAllAttrP);

// Takes a pointer to member, so one null check of the tables serves the promotion, resonance and
// inherit gates. Without the table the result is 0.
int32_t VerticalChapter(int32_t cfg::VerticalDefine::*field) {
    const cfg::Tables* t = T();
    return t && t->Vertical ? t->Vertical->Data().*field : 0;
}

// Null means there is no such level, and callers pass the current level plus one, so a null row is
// also how the top of the awakening ladder is detected.
const cfg::EquipAwakenCfg* AwakenRow(int32_t level) {
    const cfg::Tables* t = T();
    return t && t->EquipAwaken ? t->EquipAwaken->GetOrDefault(level) : nullptr;
}

} // namespace

// ---- promotion ----------------------------------------------------------------------------------

bool EquipSystem::EquipPromoteIsUnlock() const {
    // The 1 is subtracted because the gate needs a chapter above the configured one: with a
    // threshold of 5 a HighestChapter() of 5 gives 4 and fails, while 6 gives 5 and passes. The
    // resonance and inherit gates use the same arithmetic.
    return HighestChapter() - 1 >= VerticalChapter(&cfg::VerticalDefine::EquipPromoteUnlockChapter);
}

// A count of reachable rows, not a row index. GetPromoteWeights takes that many rows from the
// front of the table, and PromotionEquip refuses when it is below 1.
int32_t EquipSystem::GetEquipCurrCanPromoteMaxStar() const {
    const cfg::Tables* t = T();
    return t && t->RedStarRate ? t->RedStarRate->UnlockedCount(HighestChapter()) : 0;
}

// Pairs each reachable star level with its draw weight, in table order. The weights are relative
// and need not sum to anything fixed.
std::vector<std::pair<int32_t, float>> EquipSystem::GetPromoteWeights() const {
    std::vector<std::pair<int32_t, float>> weights;
    const cfg::Tables* t = T();
    if (!t || !t->RedStarRate) return weights;
    const auto& rows = t->RedStarRate->DataList();
    const auto addRate = static_cast<float>(EquipPromoteAddRate());
    const auto k = static_cast<size_t>(GetEquipCurrCanPromoteMaxStar());
    for (size_t i = 0; i < k && i < rows.size(); ++i) {
        float weight = rows[i]->Rate;
        // Only the last row of the whole table is lifted, so the bonus has no effect until every
        // star is unlocked. With a rate of 5 and an add rate of 20 the weight becomes 5 * 1.2 = 6,
        // while the other rows keep theirs.
        if (i + 1 == rows.size()) weight *= 1.0f + addRate / 100.0f;
        weights.emplace_back(rows[i]->Level, weight);
    }
    return weights;
}

// Draws a star, finds the item of the same slot at the matching quality and turns this very piece
// into it, so the object and its OnlyId stay. Every refusal comes before the snapshot, and the
// price is only tested at first and paid once the piece has changed.
void EquipSystem::PromotionEquip(const EquipPtr& equip) {
    const cfg::Tables* t = T();
    if (!equip || !model_ || !t || !t->Vertical || !t->RedStarRate || !t->Equip) return;
    // What the tips view offers is checked here too: a stray command changes nothing.
    if (!IsSSRLevelUpLimit(*equip)) {
        Engine::Log::Warning("EquipSystem: only an SSR piece at its level cap is promoted; piece " +
                             std::to_string(equip->OnlyId) + " is refused");
        return;
    }
    if (!EquipPromoteIsUnlock()) {
        Engine::Log::Warning("EquipSystem: promotion is not unlocked yet; piece " +
                             std::to_string(equip->OnlyId) + " is refused");
        return;
    }
    const ItemList& price = t->Vertical->Data().EquipPromoteCost;
    if (!CostIsEnough(price)) return;
    if (!StaticHelper::checkNetCan()) return;
    // With no star row reachable there is nothing to draw: refused before anything changes.
    const int32_t k = GetEquipCurrCanPromoteMaxStar();
    if (k < 1) {
        Engine::Log::Warning("EquipSystem: no red star is reachable yet; the promotion is refused");
        return;
    }
    std::vector<WeightObject<int32_t>> entries;
    for (const auto& [star, weight] : GetPromoteWeights())
        entries.push_back({star, 0, weight});
    // When the draw yields nothing, star 1 is used; the check of k above guarantees that at least
    // one star is unlocked.
    const int32_t d = RandomHelper::SampleWeight(entries).value_or(1);
    // Star and quality move together with a fixed offset of 3: a draw of 2 gives quality 5 and
    // Star 2. The search below depends on this, since it looks for an item of exactly that
    // quality.
    const int32_t quality = d + 3;
    const cfg::Equipments::EquipCfg* target = nullptr;
    // The first row that matches both slot and quality wins, so table order decides if several
    // would fit.
    for (const cfg::Equipments::EquipCfg* row : t->Equip->DataList())
        if (static_cast<int32_t>(row->Slot) == equip->EquipType &&
            static_cast<int32_t>(ItemQuality(row->ItemID)) == quality) {
            target = row;
            break;
        }
    if (!target) {
        Engine::Log::Error("EquipSystem: no Equipments.Equip row for slot " +
                           std::to_string(equip->EquipType) + " of quality " + std::to_string(quality) +
                           "; the promotion is refused");
        return;
    }
    TakeSnapshot();
    // Must run before Quality, Star or Id is touched, because the worn state has to be opened on
    // the old values. The result is kept since only a worn piece needs the closing call and the
    // resonance notice.
    const bool worn = BeginWornChange(*equip);
    // Saved before Id is overwritten: both the ledger entry for the old item and the promotion
    // view at the end need it.
    const int32_t prePromotionId = equip->Id;
    equip->Quality = quality;
    equip->Star = static_cast<int16_t>(d);
    equip->Id = target->ItemID;
    // The piece becomes one of the promoted item.
    ItemHelper::BookKept(prePromotionId, -1);
    ItemHelper::BookKept(equip->Id, 1);
    // Runs after Quality, Star and Id are all set, so the attributes are rebuilt for the promoted
    // item and not for the old one.
    ReSetRedEquipAttr(*equip);
    if (worn) {
        EndWornChange(*equip, true);
        EquipResonanceStatusChange();
    }
    DoCost(price);
    // Quality and Star have changed, so the bag order is renewed before it is saved and before the
    // views are told to refresh.
    model_->Sort();
    model_->SaveData(true);
    SendTask(cfg::Tasks::TaskConType::RedQualityEquipAchieveStar, d, true, true);
    SendEvent(RefreshEquipTipsEvent{equip});
    SendEvent(RefreshEquipViewEvent{});
    SendEvent(CloseEquipTipsEvent{});
    SendEvent(OpenEquipPromotionEvent{equip, prePromotionId});
    DataChange();
}

// ---- baptize ------------------------------------------------------------------------------------

int32_t EquipSystem::GetEquipLockSecAttrNum(const Equip& equip) const {
    if (!equip.SecondaryAttrs) return 0;
    // The awakening attribute is never baptized, so its lock counts for nothing.
    return static_cast<int32_t>(
        std::count_if(equip.SecondaryAttrs->begin(), equip.SecondaryAttrs->end(),
                      [](const EquipAttr& a) { return a.IsLock && a.Type != kAwakenType; }));
}

// The price depends on the quality row and on the number of locked secondaries, so it has to be
// asked for again after each lock change. A quality without a row gives an empty list.
EquipSystem::ItemList EquipSystem::GetEndBaptizeCost(const Equip& equip) const {
    const cfg::Tables* t = T();
    const cfg::Equipments::EquipPromoteCfg* row =
        t && t->EquipPromote ? t->EquipPromote->GetOrDefault(static_cast<cfg::TypeQuality>(equip.Quality))
                             : nullptr;
    return row ? row->BaptizeCostFor(GetEquipLockSecAttrNum(equip)) : ItemList{};
}

// Re-rolls each unlocked secondary in place. The number of secondaries, their order, their locks
// and their AttrQualityLevel survive; only Id, Type and the two values are replaced. The checks
// for a free secondary, the price and a non-empty candidate list all come before the first write.
void EquipSystem::EquipBaptize(const EquipPtr& equip) {
    const cfg::Tables* t = T();
    if (!equip || !model_ || !t || !t->EquipAttr || !equip->SecondaryAttrs) return;
    // With every secondary locked nothing would be re-rolled for the price.
    if (std::none_of(equip->SecondaryAttrs->begin(), equip->SecondaryAttrs->end(),
                     [](const EquipAttr& a) { return !a.IsLock && a.Type != kAwakenType; })) {
        Engine::Log::Warning("EquipSystem: every secondary of piece " + std::to_string(equip->OnlyId) +
                             " is locked; the baptize is refused");
        return;
    }
    const ItemList price = GetEndBaptizeCost(*equip);
    if (!CostIsEnough(price)) return;
    // Every row of the quality but the awakening attribute's: a second one would break the
    // awakening bonus, which reads the first.
    std::vector<const cfg::Equipments::EquipAttrCfg*> candidates =
        t->EquipAttr->OfQuality(static_cast<cfg::TypeQuality>(equip->Quality));
    // The filter works on the local vector, so the table keeps its awakening row for
    // OnClickAwakeBtn.
    std::erase_if(candidates, [](const cfg::Equipments::EquipAttrCfg* r) {
        return r->AttrType == AttrType::SecondaryAllAttrP;
    });
    if (candidates.empty()) {
        Engine::Log::Error("EquipSystem: no Equipments.EquipAttr row of quality " +
                           std::to_string(equip->Quality));
        return;
    }
    const bool worn = BeginWornChange(*equip);
    if (!worn) TakeSnapshot();
    for (EquipAttr& attr : *equip->SecondaryAttrs) {
        // The awakening attribute drives the awakening bonus and stays as it is.
        if (attr.IsLock || attr.Type == kAwakenType) continue;
        // Each secondary draws independently from the full list, so one piece can end up with
        // several secondaries of the same type. Resonance and the awakening materials count
        // exactly such repeats.
        const cfg::Equipments::EquipAttrCfg* r = RandomHelper::Sample(candidates);
        attr.Id = r->Id;
        attr.Type = static_cast<int32_t>(r->AttrType);
        attr.BaseValue = EquipNumbers::DrawSecondaryValue(*r);
        // The quality levels gained earlier are carried over to the new type: with an upgrade
        // value of 0.5, an AttrQualityLevel of 5 and a row quality of 3 the result is 0.5 * (5 -
        // 3) = 1.0. At equal levels it is 0.
        attr.AdditionalValue = r->SecondaryAttrUpgradeValue *
                               static_cast<float>(attr.AttrQualityLevel - r->SecondaryAttrQuality);
    }
    DoCost(price);
    if (worn) {
        EndWornChange(*equip, true);
        EquipResonanceStatusChange();
    }
    model_->SaveData(false);
    SendEvent(SuccessBaptizeEvent{});
    DataChange();
}

// ---- resonance ----------------------------------------------------------------------------------

bool EquipSystem::EquipResonanceIsUnLock() const {
    return HighestChapter() - 1 >= VerticalChapter(&cfg::VerticalDefine::EquipResonanceChapter);
}

// Also true without a model, and with no table the top is 0, so in both cases an upgrade is ruled
// out.
bool EquipSystem::ResonanceLevelIsUpLimit() const {
    const cfg::Tables* t = T();
    const int32_t top = t && t->EquipResonance ? t->EquipResonance->MaxLevel() : 0;
    return !model_ || model_->ResonanceLevel >= top;
}

// Counts the secondaries of each type over all worn pieces together and returns the largest count.
// Repeats on one piece count separately: types 3, 3, 7 on one piece and 3, 8 on another give 3. No
// worn secondaries give 0.
int32_t EquipSystem::GetAllDressEquipSameSecAttrNum() const {
    if (!model_) return 0;
    std::map<int32_t, int32_t> counts;
    for (const auto& [slot, equip] : model_->GetCurrEquipSlots())
        if (equip && equip->SecondaryAttrs)
            for (const EquipAttr& attr : *equip->SecondaryAttrs)
                ++counts[attr.Type];
    int32_t best = 0;
    for (const auto& [type, n] : counts)
        best = std::max(best, n);
    return best;
}

// Sums Star over the filled slots; empty slots add nothing, so the total can be compared with
// NeedStarNum directly.
int32_t EquipSystem::GetAllDressEquipStarNum() const {
    int32_t stars = 0;
    if (model_)
        for (const auto& [slot, equip] : model_->GetCurrEquipSlots())
            if (equip) stars += equip->Star;
    return stars;
}

// Both needs of the next level must hold at once: enough equal secondaries and enough stars. They
// are read from what is worn now, so changing a piece can turn the answer either way.
bool EquipSystem::EquipResonanceIsCanUpgrade() const {
    if (!EquipResonanceIsUnLock() || ResonanceLevelIsUpLimit()) return false;
    const cfg::Tables* t = T();
    // model_ is used without a test here because ResonanceLevelIsUpLimit() returns true for a null
    // model and has already ended the call.
    const cfg::Equipments::EquipResonanceCfg* next =
        t && t->EquipResonance ? t->EquipResonance->GetOrDefault(model_->ResonanceLevel + 1) : nullptr;
    return next && next->NeedSecAttrNum <= GetAllDressEquipSameSecAttrNum() &&
           next->NeedStarNum <= GetAllDressEquipStarNum();
}

// Tests the conditions again itself, so a call made while they do not hold changes nothing. One
// call raises one level.
void EquipSystem::EquipResonanceUpgrade() {
    if (!EquipResonanceIsCanUpgrade()) return;
    model_->SetResonanceLevel(static_cast<int16_t>(model_->ResonanceLevel + 1));
    // The recount follows the level change so that the heroes' values are computed with the new
    // level, and the save then stores the finished state.
    RecountAllAttrValue();
    model_->SaveData(false);
    SendEvent(ResonanceUpgradeEvent{});
    EquipResonanceStatusChange();
    DataChange();
}

// Tells the views that the resonance conditions may have changed. It changes no level, and it is
// silent while resonance is locked.
void EquipSystem::EquipResonanceStatusChange() {
    if (EquipResonanceIsUnLock()) SendEvent(EquipResonanceUpgradeEvent{});
}

// ---- awakening ----------------------------------------------------------------------------------

float EquipSystem::GetAwakeAttrBaseValue(const Equip& equip) const {
    if (equip.AwakenLevel == 0 || !equip.SecondaryAttrs) return 0;
    for (const EquipAttr& attr : *equip.SecondaryAttrs)
        if (attr.Type == kAwakenType) return attr.BaseValue;
    return 0;
}

// The share added to the secondaries at curShowLevel: the rolled base times the row's
// SecondaryAttrUp times the level. A base of 0.2 and an upper value of 0.5 give 0.1 per level, so
// 0.3 at level 3. The piece's own AwakenLevel only has to be non-zero, which lets a caller ask
// about a level other than the current one.
float EquipSystem::GetAwakeAttrValue(const Equip& equip, int32_t curShowLevel) const {
    const cfg::Equipments::EquipCfg* row = EquipRow(equip.Id);
    if (equip.AwakenLevel == 0 || !row) return 0;
    const cfg::Equipments::EquipAttrCfg* a =
        AttrRow(kAwakenType, static_cast<int32_t>(ItemQuality(row->ItemID)));
    const float factor = GetAwakeAttrBaseValue(equip) * (a ? a->SecondaryAttrUp : 0.0f);
    return factor * static_cast<float>(curShowLevel);
}

// Moves the secondaries from the previous awakening level to the current one. Call it exactly once
// per level, after AwakenLevel was raised and the awakening attribute added; a second call at the
// same level would scale the values again.
void EquipSystem::CalAwakeAddSecond(Equip& equip) const {
    if (!equip.SecondaryAttrs) return;
    const float k = 1.0f + GetAwakeAttrValue(equip, equip.AwakenLevel);
    const float p = 1.0f + GetAwakeAttrValue(equip, equip.AwakenLevel - 1);
    for (EquipAttr& attr : *equip.SecondaryAttrs) {
        if (attr.Type == kAwakenType) continue;
        // At level 1 nothing was scaled before, so there is no old factor to divide out.
        if (equip.AwakenLevel == 1) {
            attr.BaseValue = attr.BaseValue * k;
            attr.AdditionalValue = attr.AdditionalValue * k;
        } else {
            // The old factor is divided out first, so the bonus grows linearly and does not
            // compound. At 0.1 per level a value of 10 becomes 11 at level 1, then 11 / 1.1 * 1.2
            // = 12 at level 2, not 13.2.
            attr.BaseValue = k * (attr.BaseValue / p);
            attr.AdditionalValue = k * (attr.AdditionalValue / p);
        }
    }
}

// The awakening attribute is left out, so the count is the same before and after the first
// awakening and the material need read from it does not jump.
int32_t EquipSystem::GetShowAttrCount(const Equip& equip) const {
    if (!equip.SecondaryAttrs) return 0;
    return static_cast<int32_t>(std::count_if(equip.SecondaryAttrs->begin(), equip.SecondaryAttrs->end(),
                                              [](const EquipAttr& a) { return a.Type != kAwakenType; }));
}

// Exactly three shown secondaries select the three-attribute need; every other count, including
// fewer than three, takes the four-attribute one.
int16_t EquipSystem::GetCostEquipFourAttrNum(const cfg::EquipAwakenCfg& equipAwakenCfg,
                                             const Equip& equip) const {
    return GetShowAttrCount(equip) == 3 ? equipAwakenCfg.CostEquipThreeAttr
                                        : equipAwakenCfg.CostEquipFourAttr;
}

// The largest number of secondaries sharing one type on this piece: types 5, 5, 7 give 2. With
// fewer than two the size itself is the answer.
int32_t EquipSystem::GetSameSecAttrMaxNum(const Equip& equip) const {
    if (!equip.SecondaryAttrs) return 0;
    const auto& list = *equip.SecondaryAttrs;
    if (list.size() < 2) return static_cast<int32_t>(list.size());
    std::map<int32_t, int32_t> counts;
    int32_t best = 0;
    for (const EquipAttr& attr : list)
        best = std::max(best, ++counts[attr.Type]);
    return best;
}

void EquipSystem::OnClickSelfSelectBtn(const EquipPtr& equip) {
    if (equip) EquipScreens::Get().OpenEquipAwakeSelectView(equip);
}

// Lists the bag pieces that may be used up to awaken this one. It also records the piece as
// CurAwakeEwuip, and OnClickSelectBtn does nothing until that is set.
std::vector<EquipPtr> EquipSystem::GetSeftSelectEquip(const EquipPtr& equip) {
    std::vector<EquipPtr> out;
    const cfg::Tables* t = T();
    if (!equip || !model_ || !t || !t->RedStarRate) return out;
    model_->CurAwakeEwuip = equip;
    // The top star is taken as the number of star rows, so adding a row to the table raises what a
    // material must have.
    const auto topStar = static_cast<int32_t>(t->RedStarRate->DataList().size());
    int32_t n = equip->SecondaryAttrs ? static_cast<int32_t>(equip->SecondaryAttrs->size()) : 0;
    // An awakened piece carries the extra awakening attribute, which is taken off so that n is the
    // number of ordinary secondaries.
    if (equip->AwakenLevel != 0) --n;
    // With n at 3 a material needs three secondaries of one type: 5, 5, 5 passes, 5, 5, 7 counts 2
    // and fails, and four equal ones count 4 and fail too. Locked, worn and awakened pieces are
    // left out, so they are never offered for destruction.
    for (const EquipPtr& e : model_->GetPackage())
        if (e->Star == topStar && e->OnlyId != equip->OnlyId && !e->IsLock &&
            e->EquipType == equip->EquipType && e->AwakenLevel == 0 && !model_->EquipInCurrSlots(*e) &&
            GetSameSecAttrMaxNum(*e) == n)
            out.push_back(e);
    return out;
}

// Compares by OnlyId, so two pieces of the same item remain different materials.
bool EquipSystem::IsContainAwakwMaterial(const Equip& equip) const {
    if (!model_) return false;
    return std::any_of(model_->CurAwakeEwuipMaterials.begin(), model_->CurAwakeEwuipMaterials.end(),
                       [&](const auto& entry) { return entry.first && entry.first->OnlyId == equip.OnlyId; });
}

// Adds a pick to the material list, which is kept in picking order. Picks stay provisional until
// AwakeMaterialsSelectComfirm marks them.
void EquipSystem::OnClickSelectBtn(const EquipPtr& selectEquip) {
    if (!selectEquip || !model_ || !model_->CurAwakeEwuip) return;
    const cfg::EquipAwakenCfg* row = AwakenRow(model_->CurAwakeEwuip->AwakenLevel + 1);
    if (!row) return;
    // Each piece once: a second pick of the same piece would be destroyed once but counted twice.
    if (IsContainAwakwMaterial(*selectEquip)) return;
    const int16_t need = GetCostEquipFourAttrNum(*row, *model_->CurAwakeEwuip);
    auto& list = model_->CurAwakeEwuipMaterials;
    // When the list is full the oldest pick makes room: with a need of 2 and picks A, B, choosing
    // C leaves B, C. The test for an empty list keeps erase off an empty vector should the need be
    // 0.
    if (!list.empty() && static_cast<int32_t>(list.size()) >= need) {
        StaticHelper::ShowToast("更换自选材料");
        list.erase(list.begin());
    }
    model_->AddCurAwakeEwuipMaterials(selectEquip);
    SendEvent(RefreshEAwakeSelectViewEvent{});
}

// Sets the flag that AwakeMaterialsSelectCancel looks at, so a later cancel drops only picks made
// after this point.
void EquipSystem::AwakeMaterialsSelectComfirm() {
    if (!model_) return;
    for (auto& entry : model_->CurAwakeEwuipMaterials)
        entry.second = true;
    SendEvent(RefreshEquipAwakeUIEvent{});
}

void EquipSystem::AwakeMaterialsSelectCancel() {
    if (!model_) return;
    auto& list = model_->CurAwakeEwuipMaterials;
    // Walks from the back because erase shifts the later entries down; going forward would skip
    // the one after each erased pick. The decrement inside the condition also keeps the unsigned
    // index from wrapping at 0.
    for (size_t i = list.size(); i-- > 0;)
        if (!list[i].second) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

EquipPtr EquipSystem::GetFirstMaterialEquip() const {
    return model_ && !model_->CurAwakeEwuipMaterials.empty() ? model_->CurAwakeEwuipMaterials.front().first
                                                             : nullptr;
}

// Spends the resource and removes every listed material without the refund that DecompositionEquip
// of this class gives. It relies on OnClickAwakeBtn having checked the list beforehand.
void EquipSystem::ConsumAwakeRes(const cfg::EquipAwakenCfg& cfg) {
    if (!model_) return;
    if (ItemHelper::IsEnough(cfg.CostRes.Id, cfg.CostRes.Num))
        ItemHelper::UseItem(cfg.CostRes.Id, cfg.CostRes.Num);
    auto& list = model_->CurAwakeEwuipMaterials;
    bool inherited = false;
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].first) {
            // Asked before the piece is removed, and gathered over all materials so that the
            // inherit level is worked out once at the end instead of once per material.
            inherited = inherited || model_->IsInheritEquip(*list[i].first);
            model_->DecompositionEquip(*list[i].first);
        }
    // A material among the pieces the inherit level is taken from changes that level.
    if (inherited) EquipInherit();
}

// Ends the selection by dropping both the piece and its materials, so destroyed pieces are not
// held by the list or offered again.
void EquipSystem::ReSetAwakeValue() {
    if (!model_) return;
    model_->CurAwakeEwuip = nullptr;
    model_->ReSetCurAwakeEwuipMaterials();
}

// Raises the awakening by one level. The piece is taken by value, so the coroutine owns a
// reference for as long as the result view is open.
Engine::Task<> EquipSystem::OnClickAwakeBtn(EquipPtr equip) {
    if (!equip || !model_) co_return;
    const cfg::EquipAwakenCfg* row = AwakenRow(equip->AwakenLevel + 1);
    if (!row) co_return;
    // Everything is checked before anything changes: the cost, and enough distinct materials
    // that are still in the bag and may be used.
    const int16_t need = GetCostEquipFourAttrNum(*row, *equip);
    // A set of addresses, so the same piece listed twice counts once against the need.
    std::set<const Equip*> usable;
    for (const auto& [material, confirmed] : model_->CurAwakeEwuipMaterials) {
        const auto& bag = model_->GetPackage();
        if (!material || material == equip || material->IsLock ||
            std::find(bag.begin(), bag.end(), material) == bag.end()) {
            Engine::Log::Warning(
                "EquipSystem: an awakening material cannot be used; the awakening is refused");
            co_return;
        }
        usable.insert(material.get());
    }
    if (static_cast<int32_t>(usable.size()) < need ||
        !ItemHelper::IsEnough(row->CostRes.Id, row->CostRes.Num)) {
        Engine::Log::Warning("EquipSystem: the awakening of piece " + std::to_string(equip->OnlyId) +
                             " lacks its cost or materials; nothing changes");
        co_return;
    }
    const cfg::Equipments::EquipAttrCfg* a = nullptr;
    // Only the first awakening adds the attribute. Its row is looked up before anything is
    // written, so a missing row ends the call with the piece, the cost and the materials intact.
    if (equip->AwakenLevel == 0) {
        const cfg::Equipments::EquipCfg* equipRow = EquipRow(equip->Id);
        a = equipRow ? AttrRow(kAwakenType, static_cast<int32_t>(ItemQuality(equipRow->ItemID))) : nullptr;
        if (!a) co_return;
    }
    // The old values leave the heroes' set before the piece changes, and the change is applied in
    // one go before the result view opens.
    const bool worn = BeginWornChange(*equip);
    if (a) {
        if (!equip->SecondaryAttrs) equip->SecondaryAttrs.emplace();
        EquipAttr attr;
        attr.Id = a->Id;
        attr.Type = kAwakenType;
        attr.BaseValue = EquipNumbers::DrawSecondaryValue(*a);
        attr.AttrQualityLevel = a->SecondaryAttrQuality;
        // Appended at the end, after the ordinary secondaries. It has to be there before
        // CalAwakeAddSecond runs, since the scaling reads its base value.
        equip->SecondaryAttrs->push_back(attr);
    }
    equip->AwakenLevel = static_cast<int16_t>(equip->AwakenLevel + 1);
    // Needs the raised AwakenLevel: at the old level 0 the bonus would read as 0 and the
    // secondaries would not move.
    CalAwakeAddSecond(*equip);
    EndWornChange(*equip, worn);
    // The materials are consumed only after the piece has its new values, and the selection is
    // cleared only after that, because the list is what tells which pieces to remove.
    ConsumAwakeRes(*row);
    ReSetAwakeValue();
    if (equip->SecondaryAttrs && !equip->SecondaryAttrs->empty())
        if (const cfg::Equipments::EquipAttrCfg* last =
                AttrRow(equip->SecondaryAttrs->back().Type, equip->Quality))
            Engine::Log::Info("EquipSystem: awakened " + last->Name + " upgrade value " +
                              std::to_string(last->SecondaryAttrUpgradeValue));
    // Taken before the wait because the system may be destroyed while the view is open. After the
    // wait no member may be touched until this is checked, and SendEvent is such a use.
    std::weak_ptr<bool> alive = alive_;
    auto open = EquipScreens::Get().OpenEquipAwakeSuccessView(equip);
    co_await open;
    if (alive.expired()) co_return;
    SendEvent(CloseEquipTipsEvent{});
    SendEvent(CloseAwakeEquipUIEvent{});
}

// ---- inherit ------------------------------------------------------------------------------------

bool EquipSystem::EquipInheritIsUnLock() const {
    return HighestChapter() - 1 >= VerticalChapter(&cfg::VerticalDefine::EquipInheritChapter);
}

// Picks up to six pieces of the highest levels, worn and bag together, by merging two lists in
// descending order. The slots are sorted here, but the bag is taken as it stands and must already
// be in descending level order.
std::vector<EquipPtr> EquipSystem::FindInheritEquips() const {
    constexpr size_t kCount = 6;
    std::vector<EquipPtr> out;
    if (!model_) return out;
    std::vector<EquipPtr> a = model_->GetAllSlots();
    std::stable_sort(a.begin(), a.end(),
                     [](const EquipPtr& x, const EquipPtr& y) { return x->Level > y->Level; });
    const std::vector<EquipPtr>& b = model_->GetPackage();
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size() && out.size() < kCount) {
        // Once both heads are at level 0 nothing further can count, as level 0 pieces are never
        // chosen.
        if (a[i]->Level == 0 && b[j]->Level == 0) break;
        // On equal levels the bag piece goes first. Slots at 30, 20 and a bag at 25, 20 give 30,
        // 25, the bag's 20, then the slot's 20.
        if (a[i]->Level > b[j]->Level)
            out.push_back(a[i++]);
        else
            out.push_back(b[j++]);
    }
    for (; i < a.size() && out.size() < kCount; ++i)
        if (a[i]->Level >= 1) out.push_back(a[i]);
    for (; j < b.size() && out.size() < kCount && b[j]->Level >= 1; ++j)
        out.push_back(b[j]);
    return out;
}

// Rebuilds the main attribute from the table instead of adding to it, so repeated calls with the
// same level give the same result. The piece's own Level is not changed.
void EquipSystem::UpdatetEquipiInheritLevel(Equip* equip, int32_t inheritLevel) const {
    if (!equip) return;
    const cfg::Equipments::EquipAttrCfg* main = MainRow(*equip);
    equip->InheritAddLevel = inheritLevel;
    if (!main) return;
    equip->MainAttr.BaseValue = main->MainAttr;
    // The higher of the own and the inherited level counts, up to the cap of the quality. With 2
    // per level and a cap of 60, level 10 and an inherit level of 25 give 2 * 25 = 50; an inherit
    // level of 70 would stop at 60 and give 120.
    equip->MainAttr.AdditionalValue =
        main->MainAttrIntensify *
        static_cast<float>(std::min(LevelCap(equip->Quality), std::max(equip->Level, inheritLevel)));
}

// Chooses the source pieces again, derives the shared level and writes it to worn and bag pieces
// alike. The heroes' values are recounted last, when all pieces carry their new main attribute.
void EquipSystem::EquipInherit() {
    if (!model_) return;
    model_->SetInheritEquips(FindInheritEquips());
    if (!EquipInheritIsUnLock()) {
        model_->InheritLevel = 0;
        return;
    }
    const auto& list = model_->InheritEquips;
    int32_t level = 0;
    // The level is the lowest of exactly six pieces: 40, 35, 30, 30, 28, 25 give 25. With fewer
    // than six it stays 0, which takes an earlier bonus back from the pieces in the loops below.
    if (list.size() == 6) {
        level = list.front()->Level;
        for (const EquipPtr& e : list)
            level = std::min(level, e->Level);
    }
    model_->InheritLevel = level;
    for (const EquipPtr& e : model_->GetAllSlots())
        UpdatetEquipiInheritLevel(e.get(), level);
    for (const EquipPtr& e : model_->GetPackage())
        UpdatetEquipiInheritLevel(e.get(), level);
    RecountAllAttrValue();
}

// ---- decomposition ------------------------------------------------------------------------------

EquipSystem::CostMap EquipSystem::GetDecompositionItems(const Equip& equip) const {
    CostMap items;
    const cfg::Tables* t = T();
    if (const cfg::Equipments::EquipCfg* row = EquipRow(equip.Id))
        for (const cfg::item::Simple& s : row->DecompositionReward)
            items[s.Id] += s.Num;
    if (t && t->EquipPromoteCost)
        for (const cfg::item::Simple& s : t->EquipPromoteCost->Refund(equip.Level))
            items[s.Id] += s.Num;
    if (equip.AwakenLevel > 0 && t && t->EquipAwaken)
        for (const cfg::item::Simple& s : t->EquipAwaken->Refund(equip.AwakenLevel))
            items[s.Id] += s.Num;
    return items;
}

// Takes the piece off if worn, removes it, then grants the refund. Locked pieces are left
// untouched. With IsDecMulti set the caller has to save.
void EquipSystem::DecompositionEquip(const EquipPtr& equip, bool IsDecMulti) {
    if (!equip || !model_ || equip->IsLock) return;
    const bool worn = model_->EquipInCurrSlots(*equip);
    if (worn) UnEquip(equip);
    // Only a piece that really leaves the bag is refunded; a repeated request gives nothing.
    if (!model_->DecompositionEquip(*equip)) {
        Engine::Log::Warning("EquipSystem: piece " + std::to_string(equip->OnlyId) +
                             " is not owned here; nothing is decomposed");
        return;
    }
    const bool inherited = model_->IsInheritEquip(*equip);
    std::vector<ItemExtend> rewards;
    // The object lives until the function returns, so it spans the grant on the next line.
    Ledger::Cause cause(LedgerCause::Decomposition, "piece " + std::to_string(equip->OnlyId));
    ItemHelper::AddItems(ToList(GetDecompositionItems(*equip)), &rewards);
    if (worn) EquipResonanceStatusChange();
    if (inherited) EquipInherit();
    if (!IsDecMulti) model_->SaveData(false);
    SendEvent(OpenRewardEvent{rewards});
}

void EquipSystem::DecompositionEquipByQuality() {
    if (!model_) return;
    const bool urTicked = model_->GetCheckStatusByQuality(static_cast<int32_t>(cfg::TypeQuality::UR));
    // The pieces are collected first and removed in a second pass, because removing from the bag
    // while walking it would upset the loop. The shared pointers also keep each piece readable for
    // its refund after removal.
    std::vector<EquipPtr> selected;
    for (const EquipPtr& e : model_->GetPackage()) {
        if (e->IsLock) continue;
        // The single UR tick stands for the whole range from UR to UR8, both included. Pieces
        // above UR8 go only when their own quality is ticked.
        const bool redBelowTop = e->Quality >= static_cast<int32_t>(cfg::TypeQuality::UR) &&
                                 e->Quality <= static_cast<int32_t>(cfg::TypeQuality::UR8);
        if (model_->GetCheckStatusByQuality(e->Quality) || (urTicked && redBelowTop)) selected.push_back(e);
    }
    if (selected.empty()) return;
    // The same refund as a single decomposition, awakening included.
    CostMap total;
    // Only pieces the model really removed add to the total, and the sums are granted once per
    // item instead of once per piece.
    for (const EquipPtr& e : selected)
        if (model_->DecompositionEquip(*e))
            for (const auto& [id, num] : GetDecompositionItems(*e))
                total[id] += num;
    std::vector<ItemExtend> rewards;
    Ledger::Cause cause(LedgerCause::Decomposition, "pieces");
    for (const auto& [id, num] : total)
        if (num > 0) ItemHelper::AddItem(id, num, &rewards, true);
    EquipInherit();
    model_->SaveData(false);
    SendEvent(RefreshEquipViewEvent{});
    SendEvent(OpenRewardEvent{rewards});
    SendEvent(CloseRapidDecompositionEvent{});
}

// An empty selection gets a toast here, so DecompositionEquipByQuality runs only with at least one
// quality ticked.
void EquipSystem::OnRapidDecomposition() {
    if (!CurrHasSelectQuality()) {
        StaticHelper::ShowToast(StaticHelper::Text(cfg::CodeI18NCfg::CommonToastDes3_Index));
        return;
    }
    DecompositionEquipByQuality();
}

void EquipSystem::SetQualityStatus(int32_t quality) {
    if (!model_) return;
    model_->SetQualityStatus(quality);
}

bool EquipSystem::GetCheckStatusByQuality(int32_t quality) const {
    return model_ && model_->GetCheckStatusByQuality(quality);
}

bool EquipSystem::CurrHasSelectQuality() const {
    if (!model_) return false;
    for (const auto& [quality, ticked] : model_->GetCheckStatus())
        if (ticked) return true;
    return false;
}

// Qualities 0 to 3 join a colour word with the word for equipment; 4 and everything else, negative
// values included, use a complete text of their own.
std::string EquipSystem::GetColorAndDesByQuality(int32_t quality) const {
    using I = cfg::CodeI18NCfg;
    const std::string equip = StaticHelper::Text(I::Equip_Index);
    switch (quality) {
    case 0:
        return StaticHelper::Text(I::Green_Index) + equip;
    case 1:
        return StaticHelper::Text(I::Blue_Index) + equip;
    case 2:
        return StaticHelper::Text(I::Purple_Index) + equip;
    case 3:
        return StaticHelper::Text(I::Orange_Index) + equip;
    case 4:
        return StaticHelper::Text(I::RapidDecoVDes1_Index);
    default:
        return StaticHelper::Text(I::RapidDecoVDes2_Index);
    }
}

} // namespace Game::Runtime
