/*
 * Rolls equipment pieces from the config tables, works out what the worn pieces give, and keeps
 * that share of the heroes' common attribute set in step as pieces are worn, swapped or
 * intensified. Grants arrive through handlers registered with ItemHelper, become pieces by random
 * draws and go into EquipModel, which holds the bag, the schemes and the shared levels. Attribute
 * totals are integers in hundredths, computed afresh from the pieces. A change to a worn piece
 * keeps one order: snapshot the totals, take the old values out, alter the piece, put the new
 * values in, set AttrIsChange. The snapshot then gives the difference to display until
 * ShowChangeAttr clears the flag.
 */
#include "game/features/equipment/gear/EquipSystem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/equips/EquipTables.h"
#include "config/tables/shop/ShopTables.h"
#include "config/tables/tasks/TaskTables.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/CommonEvents.h"
#include "game/common/RandomHelper.h"
#include "game/features/equipment/gear/EquipCheatsTerms.h"
#include "game/features/equipment/gear/EquipEvents.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipNumbers.h"
#include "game/features/equipment/gear/EquipSystemDetail.h"
#include "game/features/equipment/manuals/CheatsSystem.h"
#include "game/features/growth/heroes/HeroEvents.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/stages/ChapterModle.h"

namespace Game::Runtime {

using namespace EquipDetail;
using cfg::Role::AttrType;

namespace {

constexpr int32_t kEquipItemType = static_cast<int32_t>(cfg::ItemType::Equip);
// The types a new piece's secondary can take, equally likely.
constexpr AttrType kNewSecondaryTypes[] = {AttrType::AttackP, AttrType::HPP,   AttrType::DefP,
                                           AttrType::CGSYP,   AttrType::GJSYP, AttrType::MainAttrP};

// The privilege row of the shop's level.
class ShopEquipPrivilege final : public IEquipPrivilege {
public:
    // Only stores the pointer. The system passes itself from its own constructor, so no model may
    // be looked up until Row is called.
    explicit ShopEquipPrivilege(const EquipSystem* system) : system_(system) {}
    // Looks the level up on each call, so a raised shop level counts at once without a new object.
    // Null means no privilege applies, and callers choose their own fallback.
    const cfg::Shop::TeQuanLevelCfg* Row() const override {
        const ShopModel* shop = system_->GetModel<ShopModel>();
        const cfg::Tables* t = T();
        if (!shop || !t || !t->TeQuanLevel) return nullptr;
        return t->TeQuanLevel->GetOrDefault(shop->TeQuanLevel);
    }

private:
    const EquipSystem* system_;
};

// The base value is passed apart from the row because a main attribute takes the table's fixed
// figure while a secondary takes a drawn one. AdditionalValue and the lock keep the defaults of
// EquipAttr.
EquipAttr AttrFromRow(const cfg::Equipments::EquipAttrCfg& row, float baseValue) {
    EquipAttr attr;
    attr.Id = row.Id;
    attr.Type = static_cast<int32_t>(row.AttrType);
    attr.BaseValue = baseValue;
    attr.AttrQualityLevel = row.SecondaryAttrQuality;
    return attr;
}

} // namespace

EquipSystem::EquipSystem() : privilege_(std::make_shared<ShopEquipPrivilege>(this)) {}

// The event handlers and the ItemHelper hooks hold this object's address, so they have to go
// before it does; a later grant or chapter change would otherwise call into a destroyed system.
EquipSystem::~EquipSystem() {
    for (auto& r : registrations_)
        if (r) r->Unregister();
    // The item handlers live in tables outside this object. An instance that never registered
    // leaves them alone, so it cannot remove the handlers of another one.
    if (!hooked_) return;
    ItemHelper::UnRegisterItemTypeAddAction(kEquipItemType,
                                            ItemHelper::AddAction(this, &EquipSystem::AddEquipById));
    ItemHelper::UnRegisterItemTypeSaveAction(kEquipItemType,
                                             ItemHelper::SaveAction(this, &EquipSystem::SaveAddEquipData));
    ItemHelper::UnRegisterItemTypeShowAction(kEquipItemType,
                                             ItemHelper::ShowAction(this, &EquipSystem::ShowEquipInfo));
    ItemHelper::ShowInstanceHooks.erase(kEquipItemType);
    ItemHelper::UnRegisterItemTypeCountAction(kEquipItemType);
}

// Keeps privilege_ non-null from the constructor on, which is why AddEquipById, PackageRoom and
// EquipPromoteAddRate call Row without testing the pointer first.
void EquipSystem::SetPrivilege(std::shared_ptr<IEquipPrivilege> privilege) {
    privilege_ = privilege ? std::move(privilege) : std::make_shared<ShopEquipPrivilege>(this);
}

// Loads the collaborators, settles the levels and values, takes the first snapshot, and only then
// starts to listen. Without the model nothing is registered, so grants of this item type never
// reach this object.
void EquipSystem::OnInit() {
    model_ = GetModel<EquipModel>();
    cheats_ = GetSystem<CheatsSystem>();
    if (!model_) {
        Engine::Log::Error("EquipSystem: the equipment model is missing; equipment does nothing");
        return;
    }
    if (!EquipInheritIsUnLock())
        RecountAllAttrValue();
    else
        EquipInherit();
    // Comes after the levels are settled, so that the first difference shown is measured from the
    // loaded state and not from an empty map, which would present the whole equipment as a gain.
    TakeSnapshot();
    for (auto& handle :
         EquipCheatsTerms::ListenToCheatsChanges(Lumo::Action<>(this, &EquipSystem::OnGoingToChangeCheats),
                                                 Lumo::Action<>(this, &EquipSystem::OnCheckCheatsChange)))
        registrations_.push_back(std::move(handle));
    // A new highest chapter can open features that depend on progress, so the shared level and the
    // resonance state are looked at again here and not only at start.
    registrations_.push_back(RegisterEvent<ChapterMaxChangeEvent>(
        Lumo::Action<const ChapterMaxChangeEvent&>([this](const ChapterMaxChangeEvent&) {
            EquipInherit();
            EquipResonanceStatusChange();
        })));
    if (!hooked_) {
        ItemHelper::RegisterItemTypeAddAction(kEquipItemType,
                                              ItemHelper::AddAction(this, &EquipSystem::AddEquipById));
        ItemHelper::RegisterItemTypeSaveAction(kEquipItemType,
                                               ItemHelper::SaveAction(this, &EquipSystem::SaveAddEquipData));
        ItemHelper::RegisterItemTypeShowAction(kEquipItemType,
                                               ItemHelper::ShowAction(this, &EquipSystem::ShowEquipInfo));
        // This hook receives the unique id of one piece, unlike the show action above it, which
        // receives an item id. The two number ranges overlap, so they must not be swapped.
        ItemHelper::ShowInstanceHooks[kEquipItemType] = [this](int32_t onlyId) { ShowEquipByOnlyId(onlyId); };
        // Pieces of an item in the bag and in every scheme.
        ItemHelper::RegisterItemTypeCountAction(kEquipItemType, [this](int32_t itemId) {
            int64_t held = 0;
            if (!model_) return held;
            for (const EquipPtr& e : model_->GetPackage())
                held += e && e->Id == itemId ? 1 : 0;
            for (const EquipPtr& e : model_->GetAllSlots())
                held += e->Id == itemId ? 1 : 0;
            return held;
        });
        // Set last and read by the destructor. It also keeps a repeated OnInit from registering
        // the item handlers a second time.
        hooked_ = true;
    }
}

// Runs before the manuals change. Several changes may come before the display opens; keeping the
// first snapshot makes the difference cover them all, not just the last one.
void EquipSystem::OnGoingToChangeCheats() {
    if (AttrIsChange) return; // the older snapshot stays
    TakeSnapshot();
    AttrIsChange = true;
}

// A manual bonus enters MainEntry of the worn pieces, so the old contribution can no longer be
// subtracted piece by piece; it is reset and built anew.
void EquipSystem::OnCheckCheatsChange() {
    RecountAllAttrValue();
}

int32_t EquipSystem::HighestChapter() const {
    const ChapterModle* chapters = GetModel<ChapterModle>();
    return chapters ? chapters->HighestChapter() : 0;
}

int32_t EquipSystem::EquipPromoteAddRate() const {
    const cfg::Shop::TeQuanLevelCfg* row = privilege_->Row();
    return row ? row->EquipPromoteAddRate : 0;
}

// ---- generation ---------------------------------------------------------------------------------

void EquipSystem::AddEquipById(int32_t id, int64_t num, bool isSave, std::vector<ItemExtend>* items) {
    if (!model_) return;
    // Rewards may take the bag past its places (only the shop's draws ask PackageIsFull). Each unit
    // is a piece of its own, so one grant makes at most a full bag's worth or a thousand pieces: a
    // count typed into a tool cannot make pieces without end.
    const cfg::Shop::TeQuanLevelCfg* row = privilege_->Row();
    // With 300 places the limit is 1000, with 1500 places it is 1500, and without a row it is
    // 1000. A count of 0 or less passes this check and makes no piece.
    const int64_t most = std::max<int64_t>(row ? row->EquipPlaceNum : 0, 1000);
    if (num > most) {
        Engine::Log::Warning("EquipSystem: a grant of " + std::to_string(num) + " pieces of item " +
                             std::to_string(id) + " is cut to " + std::to_string(most));
        num = most;
    }
    for (int64_t i = 0; i < num; ++i) {
        // A failed roll ends the whole grant, but the pieces made in earlier rounds stay in the
        // bag and in the list.
        EquipPtr piece = GeneralEquipmentById(id);
        if (!piece) {
            Engine::Log::Error("EquipSystem: item " + std::to_string(id) + " has no Equipments.Equip row");
            return;
        }
        // Each piece gets its own entry with count 1 and its unique id, since two pieces of one
        // item can differ in their rolls and must be shown separately.
        if (items) {
            ItemExtend granted{piece->OnlyId, ItemHelper::GetItemCfg(piece->Id), 1};
            granted.IsInstance = true;
            items->push_back(granted);
        }
        AddEquip(piece);
        // With isSave false nothing is written here; the caller is left to save once through
        // SaveAddEquipData after the batch.
        if (isSave) model_->SaveData(false);
    }
}

void EquipSystem::SaveAddEquipData() {
    if (model_) model_->SaveData(false);
}

EquipPtr EquipSystem::GeneralEquipmentById(int32_t id) {
    const cfg::Tables* t = T();
    if (!t || !t->Equip) return nullptr;
    const std::vector<const cfg::Equipments::EquipCfg*> rows = t->Equip->ForItem(id);
    return rows.empty() ? nullptr : GeneralEquipInternal(rows);
}

// Draws one row, then the number of secondaries, then their types and values. It returns null
// before making anything when a table, the main attribute row or the rate row is missing, so no
// half-built piece gets out. The piece is not in the bag yet; AddEquip does that.
EquipPtr EquipSystem::GeneralEquipInternal(const std::vector<const cfg::Equipments::EquipCfg*>& rows) {
    const cfg::Tables* t = T();
    if (rows.empty() || !t || !t->EquipAttr || !t->EquipAttrRate || !model_) return nullptr;
    const cfg::Equipments::EquipCfg* row = RandomHelper::Sample(rows);
    const cfg::TypeQuality q = ItemQuality(row->ItemID);
    const cfg::Equipments::EquipAttrCfg* main = t->EquipAttr->Get(row->MainAttrType, q);
    const cfg::Equipments::EquipAttrRateCfg* rate = t->EquipAttrRate->GetOrDefault(q);
    if (!main || !rate) {
        Engine::Log::Error("EquipSystem: no attribute or rate row for piece " + std::to_string(row->ID));
        return nullptr;
    }
    // Only counts with a positive weight are candidates. With weights 0, 0, 30, 60, 10 for the
    // counts 0 to 4, the draw is among 2, 3 and 4. With no candidate the count falls back to 0.
    std::vector<WeightObject<int32_t>> counts;
    for (int32_t n = 0; n <= 4; ++n)
        if (rate->RateOf(n) > 0) counts.push_back({n, 0, rate->RateOf(n)});
    const int32_t count = RandomHelper::SampleWeight(counts).value_or(0);

    auto piece = std::make_shared<Equip>();
    piece->Id = row->ID;
    piece->OnlyId = model_->RandomOnlyId();
    piece->EquipType = static_cast<int32_t>(row->Slot);
    piece->Quality = static_cast<int32_t>(q);
    piece->MainAttr = AttrFromRow(*main, main->MainAttr);
    // An empty list, not an absent one: a rolled piece without secondaries differs from a preview,
    // which has no list at all.
    piece->SecondaryAttrs.emplace();
    piece->Star = static_cast<int16_t>(cfg::RedStars(q));
    for (int32_t i = 0; i < count; ++i) {
        // The upper end is exclusive, so 6 must match the size of kNewSecondaryTypes. Types are
        // drawn with replacement; one piece can hold the same type twice, and GetEquipAttrValue
        // adds such entries together.
        const AttrType type = kNewSecondaryTypes[Engine::Random::Range(0, 6)];
        const cfg::Equipments::EquipAttrCfg* r = t->EquipAttr->Get(type, q);
        if (!r) {
            Engine::Log::Error("EquipSystem: no Equipments.EquipAttr row for a secondary of quality " +
                               std::to_string(piece->Quality));
            // The draw is not repeated, so the piece ends with fewer secondaries than the count
            // drawn.
            continue;
        }
        piece->SecondaryAttrs->push_back(AttrFromRow(*r, EquipNumbers::DrawSecondaryValue(*r)));
    }
    // Needs the star and the list of secondaries in place, because it turns stars into upgrade
    // points for them. It also draws their base values again, replacing those from the loop above.
    if (q > cfg::TypeQuality::SSR) ReSetRedEquipAttr(*piece);
    return piece;
}

// Rebuilds a piece's attributes for its present quality and star while keeping the attribute
// types. The main value follows the row and the final level; each secondary gets a new base value
// and starts again without upgrades, then the star's points are dealt out. A missing main row
// leaves the piece untouched.
void EquipSystem::ReSetRedEquipAttr(Equip& equip) {
    const cfg::Tables* t = T();
    if (!t || !t->EquipAttr) return;
    const auto q = static_cast<cfg::TypeQuality>(equip.Quality);
    const cfg::Equipments::EquipAttrCfg* main =
        t->EquipAttr->Get(static_cast<AttrType>(equip.MainAttr.Type), q);
    if (!main) {
        Engine::Log::Error("EquipSystem: no main attribute row for piece " + std::to_string(equip.Id));
        return;
    }
    int32_t points = equip.Star >= 1 && t->RedStarRate ? t->RedStarRate->SecondaryLevelUps(equip.Star) : 0;
    equip.MainAttr.Id = main->Id;
    equip.MainAttr.BaseValue = main->MainAttr;
    equip.MainAttr.AdditionalValue = main->MainAttrIntensify * static_cast<float>(GetFinalLevel(equip));
    if (!equip.SecondaryAttrs) return;
    auto& secondaries = *equip.SecondaryAttrs;
    // Stays parallel to the secondaries, so a missing row is stored as null and not skipped;
    // otherwise the index used in the upgrades below would point at the wrong row.
    std::vector<const cfg::Equipments::EquipAttrCfg*> rows;
    for (EquipAttr& attr : secondaries) {
        const cfg::Equipments::EquipAttrCfg* r = t->EquipAttr->Get(static_cast<AttrType>(attr.Type), q);
        rows.push_back(r);
        // Without a row the secondary keeps its old values. It can still take points later, which
        // raise its quality level but add no value.
        if (!r) continue;
        attr.Id = r->Id;
        attr.BaseValue = EquipNumbers::DrawSecondaryValue(*r);
        attr.AdditionalValue = 0;
        attr.AttrQualityLevel = r->SecondaryAttrQuality;
    }
    if (secondaries.empty()) return;
    const int32_t top = t->SecondaryAttrLevel ? t->SecondaryAttrLevel->TopLevel() : 0;
    // How many upgrades one secondary can take. It is read from the main attribute's row and
    // applied to each secondary, so it relies on rows of one quality starting at the same quality
    // level.
    const int32_t room = top - main->SecondaryAttrQuality;
    auto upgrade = [&](size_t i) {
        secondaries[i].AttrQualityLevel = static_cast<int16_t>(secondaries[i].AttrQualityLevel + 1);
        if (rows[i]) secondaries[i].AdditionalValue += rows[i]->SecondaryAttrUpgradeValue;
    };
    // Enough points to fill every secondary need no draw. With a top of 5, a start of 3 and three
    // secondaries, room is 2 and 6 points fill all; an upgrade value of 1.5 then gives each an
    // additional value of 3. Points beyond that are dropped.
    if (points >= static_cast<int32_t>(secondaries.size()) * room) {
        for (size_t i = 0; i < secondaries.size(); ++i) {
            secondaries[i].AttrQualityLevel = static_cast<int16_t>(top);
            if (rows[i])
                secondaries[i].AdditionalValue =
                    rows[i]->SecondaryAttrUpgradeValue * static_cast<float>(room);
        }
        return;
    }
    // Deals one point at a time to a random secondary. The check for open places comes before the
    // draw because a full secondary is only drawn again without using a point, so with none open
    // the loop would never end.
    while (points > 0) {
        std::vector<size_t> open;
        for (size_t i = 0; i < secondaries.size(); ++i)
            if (secondaries[i].AttrQualityLevel < top) open.push_back(i);
        if (open.empty()) return; // every secondary at the top: the rest of the points has no place
        const size_t i = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(secondaries.size())));
        if (secondaries[i].AttrQualityLevel >= top) continue; // drawn again
        upgrade(i);
        --points;
    }
}

// The shared level is applied before the piece enters the bag, so the model never receives it with
// a stale level. A shared level of 0 means there is nothing to pass on.
void EquipSystem::AddEquip(const EquipPtr& equip) {
    if (!equip || !model_) return;
    if (EquipInheritIsUnLock() && model_->InheritLevel != 0)
        UpdatetEquipiInheritLevel(equip.get(), model_->InheritLevel);
    model_->AddEquipToPackage(equip);
}

// Takes the first row where a real roll picks one at random, so the same item previews the same
// way each time. A missing attribute row leaves the main attribute at its defaults instead of
// failing.
EquipPtr EquipSystem::MakePreviewEquip(int32_t itemId) const {
    const cfg::Tables* t = T();
    if (!t || !t->Equip || !t->EquipAttr) return nullptr;
    const std::vector<const cfg::Equipments::EquipCfg*> rows = t->Equip->ForItem(itemId);
    if (rows.empty()) return nullptr;
    const cfg::Equipments::EquipCfg* row = rows.front();
    const cfg::TypeQuality q = ItemQuality(row->ItemID);
    auto piece = std::make_shared<Equip>();
    piece->Id = row->ID;
    piece->EquipType = static_cast<int32_t>(row->Slot);
    piece->Quality = static_cast<int32_t>(q);
    if (const cfg::Equipments::EquipAttrCfg* main = t->EquipAttr->Get(row->MainAttrType, q))
        piece->MainAttr = AttrFromRow(*main, main->MainAttr);
    piece->Star = static_cast<int16_t>(cfg::RedStars(q));
    return piece; // no secondary list and no unique id
}

// Item ids and instance ids overlap: the hook is given item ids, a granted piece is shown by
// its instance id through ShowEquipByOnlyId.
void EquipSystem::ShowEquipInfo(int32_t id, int64_t) {
    ShowEquipByItemId(id);
}

// An id that no owned piece has opens nothing.
void EquipSystem::ShowEquipByOnlyId(int32_t onlyId) {
    if (EquipPtr owned = model_ ? model_->GetEquipByOnlyId(onlyId) : nullptr)
        EquipScreens::Get().OpenEquipTipsView({owned, EquipTipType::CommonGet});
}

void EquipSystem::ShowEquipByItemId(int32_t itemId) {
    if (EquipPtr preview = MakePreviewEquip(itemId))
        EquipScreens::Get().OpenEquipTipsView({preview, EquipTipType::CommonNotGet});
}

const cfg::Equipments::EquipCfg* EquipSystem::GetEquipCfg(int32_t id) const {
    return EquipRow(id);
}

std::pair<int32_t, int32_t>
EquipSystem::GetPosibleMaxAttrCount(const cfg::Equipments::EquipAttrRateCfg& cfg) {
    // A negative low end becomes (0, 0), in line with the generator, which gives no secondaries
    // when no count has a positive weight.
    const auto [lo, hi] = cfg.CountRange();
    return lo < 0 ? std::pair<int32_t, int32_t>{0, 0} : std::pair<int32_t, int32_t>{lo, hi};
}

// Tests the model itself because PackageRoom answers 0 without one, which would otherwise read as
// a full bag.
bool EquipSystem::PackageIsFull() const {
    return model_ && PackageRoom() <= 0;
}

// Grants may overfill the bag, so the result is held at 0: 230 pieces in 200 places give 0, not
// -30. Without a privilege row it is the largest int64_t, so a caller must not add to it.
int64_t EquipSystem::PackageRoom() const {
    const cfg::Shop::TeQuanLevelCfg* row = privilege_->Row();
    if (!model_) return 0;
    if (!row) return std::numeric_limits<int64_t>::max();
    return std::max<int64_t>(0, static_cast<int64_t>(row->EquipPlaceNum) - model_->PackageUseVolum());
}

// ---- values and the heroes' contribution ------------------------------------------------------

int64_t EquipSystem::MainEntry(const Equip& equip) const {
    const float b = EquipCheatsTerms::GetEquipAttr(cheats_, equip.EquipType);
    const auto r = static_cast<float>(ResonancePercent(model_ ? model_->ResonanceLevel : 0));
    const auto s = static_cast<float>(MainAttrPSum(equip));
    // Single precision, left to right: the table's figures depend on it.
    float v = b + (s / 100.0f + 1.0f);
    v = v * (equip.MainAttr.AdditionalValue + equip.MainAttr.BaseValue);
    v = v * (r / 100.0f + 1.0f);
    v = v * 100.0f;
    return EquipNumbers::Truncate(v);
}

EquipSystem::AttrMap EquipSystem::GetEquipAttrValue(const Equip& equip) const {
    AttrMap values;
    // Assigned before the loop, which adds to the same entry when a secondary has the main
    // attribute's type. Done afterwards, the assignment would wipe those amounts.
    values[static_cast<AttrType>(equip.MainAttr.Type)] = MainEntry(equip);
    if (equip.SecondaryAttrs)
        for (const EquipAttr& attr : *equip.SecondaryAttrs) {
            // This percentage already works inside MainEntry through MainAttrPSum; listing it as
            // an attribute too would count it twice.
            if (attr.Type == static_cast<int32_t>(AttrType::MainAttrP)) continue;
            values[static_cast<AttrType>(attr.Type)] += Hundredths(attr);
        }
    return values;
}

void EquipSystem::AddAttrToHero(const AttrMap& attrs) {
    HeroModel* heroes = GetModel<HeroModel>();
    if (!heroes) return;
    for (const auto& [type, value] : attrs)
        heroes->AllAttrsCtrl.AddValue(type, value, key_, true);
}

// Must get the map computed before the piece, the resonance level or the manuals change. A map
// computed afterwards differs from what was added and leaves a remainder under the key until the
// next full recount.
void EquipSystem::ReduceValueToHero(const AttrMap& attrs) {
    HeroModel* heroes = GetModel<HeroModel>();
    if (!heroes) return;
    for (const auto& [type, value] : attrs)
        heroes->AllAttrsCtrl.ReduceValue(type, value, key_, true);
}

// Drops everything stored under this system's key and adds the current scheme again. Needed
// wherever a change touches all worn pieces at once; calling it twice gives the same result, as
// the reset comes first.
void EquipSystem::RecountAllAttrValue() {
    if (!model_) return;
    if (HeroModel* heroes = GetModel<HeroModel>()) heroes->AllAttrsCtrl.ResetValue(key_, true);
    for (const auto& [slot, equip] : model_->GetCurrEquipSlots())
        if (equip) AddAttrToHero(GetEquipAttrValue(*equip));
    SendEvent(RefreshEquipViewEvent{});
}

EquipSystem::AttrMap EquipSystem::GetFinalAllAttrsValue() const {
    AttrMap total;
    if (!model_) return total;
    for (const auto& [slot, equip] : model_->GetCurrEquipSlots())
        if (equip)
            for (const auto& [type, value] : GetEquipAttrValue(*equip))
                total[type] += value;
    return total;
}

EquipSystem::AttrMap EquipSystem::GetAllAttrValueHaveCheatsAdd() const {
    AttrMap total = GetFinalAllAttrsValue();
    for (const auto& [type, value] : EquipCheatsTerms::GetAllAttrsValue(cheats_))
        total[type] += EquipNumbers::Truncate(value * 100.0f);
    return total;
}

// Computes one type straight from the worn pieces and adds the manuals' share, which the snapshot
// holds too, so GetChangeAttrDifferenceValueByType can subtract one from the other.
int64_t EquipSystem::GetFinalAttrsValueByType(AttrType type) const {
    int64_t total = 0;
    if (!model_) return total;
    for (const auto& [slot, equip] : model_->GetCurrEquipSlots()) {
        if (!equip) continue;
        if (equip->MainAttr.Type == static_cast<int32_t>(type)) total += MainEntry(*equip);
        total += SecondaryHundredthsOfType(*equip, type);
    }
    return total + EquipNumbers::Truncate(EquipCheatsTerms::GetAttrValueByType(cheats_, type) * 100.0f);
}

// A type missing from the snapshot counts as 0. A total of 1250 now against 1000 before gives 250;
// a loss comes out negative.
int64_t EquipSystem::GetChangeAttrDifferenceValueByType(AttrType type) const {
    auto it = attrsValue_.find(type);
    return GetFinalAttrsValueByType(type) - (it == attrsValue_.end() ? 0 : it->second);
}

// The piece's own figure, without the manual bonus and the resonance factor that MainEntry
// applies. A sum of 50 on 40 + 10 gives 1.5 * 50, so 7500 hundredths.
int32_t EquipSystem::GetEquipMainAttrValueByMainAttrPAdd(const Equip& equip) const {
    const auto s = static_cast<float>(MainAttrPSum(equip));
    float v = s / 100.0f + 1.0f;
    v = v * (equip.MainAttr.BaseValue + equip.MainAttr.AdditionalValue);
    v = v * 100.0f;
    return static_cast<int32_t>(EquipNumbers::Truncate(v));
}

// Reads the pieces, scheme and manuals as they are now, so it has to run before they change. A
// later call replaces the earlier totals.
void EquipSystem::TakeSnapshot() {
    attrsValue_ = GetAllAttrValueHaveCheatsAdd();
}

void EquipSystem::ShowChangeAttr() {
    SendEvent(ShowChangeAttrValueEvent{});
    // From here on the next manual change may take a fresh snapshot.
    AttrIsChange = false;
}

void EquipSystem::DataChange() {
    SendEvent(OtherSystemDataChangeEvent{});
}

bool EquipSystem::CurrSlotsHasEquip(int32_t type) const {
    return model_ && model_->CurrSlotsHasEquip(type);
}

bool EquipSystem::EquipInCurrSlot(const Equip& equip) const {
    return model_ && model_->EquipInCurrSlots(equip);
}

// Opens a change that EndWornChange closes with the returned flag. Between the two calls the
// heroes lack this piece's values, so the caller must not return early there. A piece outside the
// current scheme changes nothing and gives false.
bool EquipSystem::BeginWornChange(const Equip& equip) {
    if (!EquipInCurrSlot(equip)) return false;
    TakeSnapshot();
    ReduceValueToHero(GetEquipAttrValue(equip));
    return true;
}

void EquipSystem::EndWornChange(const Equip& equip, bool worn) {
    if (!worn) return;
    // Computed from the altered piece, so the heroes receive the new values in place of those
    // taken out by BeginWornChange.
    AddAttrToHero(GetEquipAttrValue(equip));
    AttrIsChange = true;
}

// ---- wearing, schemes and locks ---------------------------------------------------------------

void EquipSystem::DressOrUnEquip(const EquipPtr& equip) {
    if (!equip || !model_) return;
    TakeSnapshot();
    // The call is a toggle: a piece worn in the current scheme is taken off, any other is put on.
    if (model_->EquipInCurrSlots(*equip)) {
        ReduceValueToHero(GetEquipAttrValue(*equip));
        model_->UnEquip(equip->EquipType);
    } else {
        auto& bag = model_->GetPackage();
        // Compares pointers, so a preview or a copy is refused. The check comes before the old
        // piece is removed, so a refusal leaves the slot and the heroes' values as they were.
        if (std::find(bag.begin(), bag.end(), equip) == bag.end()) {
            Engine::Log::Warning("EquipSystem: piece " + std::to_string(equip->OnlyId) +
                                 " is neither in the bag nor worn in this scheme; it is not dressed");
            return;
        }
        // The slot is emptied first, with the old piece's values taken out, or both pieces would
        // count for the heroes at once.
        if (EquipPtr old = model_->GetEquipFromSlot(equip->EquipType)) {
            ReduceValueToHero(GetEquipAttrValue(*old));
            model_->UnEquip(old->EquipType);
        }
        AddAttrToHero(GetEquipAttrValue(*equip));
        model_->DressEquip(equip);
    }
    AttrIsChange = true;
    // Saved at once, so that a crash cannot undo what the player wore.
    model_->SaveData(false);
    EquipResonanceStatusChange();
    DataChange();
}

void EquipSystem::UnEquip(const EquipPtr& equip) {
    if (!equip || !model_ || !model_->EquipInCurrSlots(*equip)) return;
    TakeSnapshot();
    ReduceValueToHero(GetEquipAttrValue(*equip));
    model_->UnEquip(equip->EquipType);
    AttrIsChange = true;
    model_->SaveData(false);
    EquipResonanceStatusChange();
}

void EquipSystem::ChangeScheme(int16_t index) {
    if (!model_) return;
    if (!ENGINE_ASSERT(index >= 0 && index < EquipModel::kSchemeCount,
                       "EquipSystem::ChangeScheme: index 0 to 2"))
        return;
    // The snapshot has to be taken under the old index. After the switch the slots read are those
    // of the new scheme, and the difference would come out as 0.
    TakeSnapshot();
    model_->CurrSelectEquipScheme = index;
    RecountAllAttrValue();
    AttrIsChange = true;
    EquipResonanceStatusChange();
    SendEvent(IsCanUpGradeEvent{});
    model_->SaveData(false);
    DataChange();
}

void EquipSystem::LockEquip(Equip& equip) {
    equip.IsLock = !equip.IsLock;
    // Saved at once: a lock lost in a crash would let quick decomposition take the piece.
    if (model_) model_->SaveData(false);
    SendEvent(RefreshEquipViewEvent{});
}

void EquipSystem::SetEquipAttrLockStatus(EquipAttr& attr) {
    attr.IsLock = !attr.IsLock;
    if (model_) model_->SaveData(false);
}

// ---- intensify, caps and level statistics -----------------------------------------------------

int32_t EquipSystem::GetFinalLevel(const Equip& equip) const {
    return std::min(LevelCap(equip.Quality), std::max(equip.Level, equip.InheritAddLevel));
}

bool EquipSystem::IsSSRLevelUpLimit(const Equip& equip) const {
    if (equip.Quality != static_cast<int32_t>(cfg::TypeQuality::SSR)) return false;
    const int32_t cap = LevelCap(equip.Quality);
    // The shared level counts too: a piece whose own level is still low has reached the limit once
    // the inherited level is at the cap.
    return equip.Level >= cap || (model_ && model_->InheritLevel >= cap);
}

bool EquipSystem::IsLevelUpLimit(const Equip& equip) const {
    // The two limits exclude each other. An SSR piece at its limit goes on to promotion, so it is
    // not reported as finished here.
    if (IsSSRLevelUpLimit(equip)) return false;
    return equip.Level == LevelCap(equip.Quality);
}

// An SSR piece at its limit is priced for promotion, others for their next level. An empty list
// can also mean that the row is missing, so it does not prove the step is free.
EquipSystem::ItemList EquipSystem::GetIntensifyOrPromoteCost(const Equip& equip) const {
    const cfg::Tables* t = T();
    if (IsSSRLevelUpLimit(equip)) return t && t->Vertical ? t->Vertical->Data().EquipPromoteCost : ItemList{};
    const cfg::Equipments::EquipPromoteCostCfg* row =
        t && t->EquipPromoteCost ? t->EquipPromoteCost->GetOrDefault(equip.Level + 1) : nullptr;
    return row ? row->CostItems : ItemList{};
}

// Treats the rows' decomposition rewards as running totals and takes the difference. If level 10
// stands at 500 and level 12 at 680, going from 10 to 12 costs 180. An item found only in the
// current row ends up negative, which is why the checks and DoCost pass over entries of 0 or less.
EquipSystem::CostMap EquipSystem::CurrLevelToTargetLevelCosts(const Equip& equip, int32_t targetLevel) const {
    CostMap costs;
    const cfg::Tables* t = T();
    if (!t || !t->EquipPromoteCost) return costs;
    if (const auto* target = t->EquipPromoteCost->GetOrDefault(targetLevel))
        for (const cfg::item::Simple& s : target->DecompositionRewards)
            costs[s.Id] += s.Num;
    if (equip.Level >= 1)
        if (const auto* current = t->EquipPromoteCost->GetOrDefault(equip.Level))
            for (const cfg::item::Simple& s : current->DecompositionRewards)
                costs[s.Id] -= s.Num;
    return costs;
}

// Stays silent, so the one-key loop can probe level after level without opening a dialog for the
// first one the player cannot afford.
bool EquipSystem::CostIsEnough(const CostMap& costs) const {
    for (const auto& [id, num] : costs)
        if (num > 0 && !ItemHelper::IsEnough(id, num)) return false;
    return true;
}

bool EquipSystem::CostIsEnough(const ItemList& costs) const {
    for (const cfg::item::Simple& s : costs)
        if (s.Num > 0 && !ItemHelper::IsEnough(s.Id, s.Num)) {
            EquipScreens::Get().OpenResouceAchived(s.Id);
            return false;
        }
    return true;
}

void EquipSystem::DoCost(const CostMap& costs) const {
    // Entries of 0 or less are no price: spending them would grant.
    for (const auto& [id, num] : costs)
        if (num > 0) ItemHelper::UseItem(id, num);
}

void EquipSystem::DoCost(const ItemList& costs) const {
    for (const cfg::item::Simple& s : costs)
        if (s.Num > 0) ItemHelper::UseItem(s.Id, s.Num);
}

// Finds how many levels can be paid for, pays once, then raises the piece. Until n is known
// nothing is changed, so each refusal returns the piece as it came.
EquipPtr EquipSystem::IntensifyEquip(const EquipPtr& equip, bool isOneKeyIntensify) {
    if (!equip || !model_) return equip;
    const cfg::Tables* t = T();
    const cfg::Equipments::EquipAttrCfg* main = MainRow(*equip);
    const int32_t cap = LevelCap(equip->Quality);
    if (!main || !t) return equip;
    // A level without its cost row would be free: it is not reached.
    auto priced = [&](int32_t level) {
        if (t->EquipPromoteCost && t->EquipPromoteCost->GetOrDefault(level)) return true;
        Engine::Log::Warning("EquipSystem: no EquipPromoteCost row for level " + std::to_string(level) +
                             "; piece " + std::to_string(equip->OnlyId) + " is not intensified to it");
        return false;
    };
    int32_t n = 0;
    if (isOneKeyIntensify) {
        if (equip->Level >= cap) return equip;
        // Each round prices the whole way from the present level, not just the last step. With 100
        // in stock and totals of 40, 90 and 150 for one, two and three levels, n stops at 2 and 90
        // is paid.
        while (equip->Level + n < cap && priced(equip->Level + n + 1) &&
               CostIsEnough(CurrLevelToTargetLevelCosts(*equip, equip->Level + n + 1)))
            ++n;
    } else if (equip->Level < cap && priced(equip->Level + 1)) {
        // The list checked is the list paid.
        if (CostIsEnough(ToList(CurrLevelToTargetLevelCosts(*equip, equip->Level + 1)))) n = 1;
    }
    if (n == 0) return equip;
    DoCost(CurrLevelToTargetLevelCosts(*equip, equip->Level + n));
    // Has to precede the level change, since it subtracts the values the piece had until now.
    const bool worn = BeginWornChange(*equip);
    equip->Level += n;
    // Follows the level change because GetFinalLevel reads it. If the inherited level is still
    // higher, the value stays the same although the own level rose.
    equip->MainAttr.AdditionalValue = main->MainAttrIntensify * static_cast<float>(GetFinalLevel(*equip));
    if (worn)
        EndWornChange(*equip, true);
    else
        model_->Sort();
    // A piece that passes the shared level can raise it for others, so the inherit step runs again
    // before the save and the result is stored with it.
    if (model_->InheritLevel < equip->Level) EquipInherit();
    // The first task gets the level reached, the second the number of levels gained by this call.
    SendTask(cfg::Tasks::TaskConType::EquipAchieveLevel, equip->Level, true, false);
    SendTask(cfg::Tasks::TaskConType::UpgradeEquip, n, false, true);
    model_->SaveData(false);
    DataChange();
    return equip;
}

void EquipSystem::InitEquipLevelOrStartTask() const {
    if (!model_) return;
    auto& bag = model_->GetPackage();
    // Only the front piece is asked, so this relies on the bag being kept with its highest level
    // first. Stars have no such order and need the full loop.
    int32_t level = bag.empty() ? 0 : bag.front()->Level;
    int32_t star = 0;
    for (const EquipPtr& e : bag)
        star = std::max<int32_t>(star, e->Star);
    for (const EquipPtr& e : model_->GetAllSlots()) {
        level = std::max(level, e->Level);
        star = std::max<int32_t>(star, e->Star);
    }
    if (level > 0) SendTask(cfg::Tasks::TaskConType::EquipAchieveLevel, level, true, false);
    if (star > 0) SendTask(cfg::Tasks::TaskConType::RedQualityEquipAchieveStar, star, true, true);
}

int32_t EquipSystem::GetMaxLevelNumPiecesEquipAveLevel(int32_t num) const {
    if (!model_ || num < 1) return 0;
    std::vector<EquipPtr> a = model_->GetAllSlots();
    std::stable_sort(a.begin(), a.end(), [this](const EquipPtr& x, const EquipPtr& y) {
        return GetFinalLevel(*x) > GetFinalLevel(*y);
    });
    const std::vector<EquipPtr> b = model_->GetPackage();
    int64_t sum = 0;
    if (static_cast<size_t>(num) < a.size() + b.size()) {
        size_t i = 0, j = 0;
        for (int32_t taken = 0; taken < num; ++taken) {
            if (j >= b.size() || (i < a.size() && a[i]->Level >= b[j]->Level))
                sum += a[i++]->Level;
            else
                sum += b[j++]->Level;
        }
    } else {
        for (const EquipPtr& e : a)
            sum += e->Level;
        for (const EquipPtr& e : b)
            sum += e->Level;
    }
    // Divides by the number asked for, not the number owned, so missing pieces count as level 0:
    // three pieces of level 10 with num 6 give 5. The fraction is dropped.
    return static_cast<int32_t>(sum / num);
}

} // namespace Game::Runtime
