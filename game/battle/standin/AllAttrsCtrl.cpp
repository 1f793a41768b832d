/*
 * Keeps one total per attribute as a sum of named contributions, so that a source can change or
 * withdraw its share without knowing the others. Writes end in SetValue, which stores the share,
 * sums the attribute again and then runs its listeners. Reads take the stored total, and
 * GetFinalAttrValue also applies the percentage partner named by the row. Init has to run first:
 * until then no slot is found, writes are dropped and reads give 0.
 */
#include "game/battle/standin/AllAttrsCtrl.h"

#include <limits>

#include "config/tables/attrs/AttrTables.h"
#include "game/battle/standin/TeamSources.h"

#include <nlohmann/json.hpp>

namespace Game::Battle::StandIn {

namespace {
// An addition overflows only when both operands have the same sign, so the sign of b alone tells
// which limit was passed.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
}
// A subtraction overflows only when the signs differ: taking away a negative b can only pass the
// upper limit, a positive b only the lower one.
int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
}
} // namespace

void AllAttrsCtrl::Init(const std::vector<const cfg::Role::AttrCfg*>& rows) {
    if (_isInit || rows.empty()) return;
    _isInit = true;
    // Has to be -1, since 0 is a valid position and would send unknown types to the first
    // attribute.
    _index.fill(-1);
    for (const cfg::Role::AttrCfg* row : rows) {
        if (!row) continue;
        // A negative key turns into a huge unsigned number here, so the single upper bound check
        // rejects it too.
        auto k = static_cast<size_t>(row->Key);
        if (k >= kSlots || _index[k] >= 0) continue;
        _index[k] = static_cast<int16_t>(_attrs.size());
        _attrs.push_back(Attr{row, 0, {}, {}});
    }
}

AllAttrsCtrl::Attr* AllAttrsCtrl::Slot(AttrType type) {
    auto k = static_cast<size_t>(type);
    if (!_isInit || k >= kSlots || _index[k] < 0) return nullptr;
    return &_attrs[static_cast<size_t>(_index[k])];
}
const AllAttrsCtrl::Attr* AllAttrsCtrl::Slot(AttrType type) const {
    return const_cast<AllAttrsCtrl*>(this)->Slot(type);
}

// The cap limits the total, not the shares. With MaxValue 100, shares of 70 and 50 give 100, and
// setting the 50 to 0 later gives 70. Negative sums stay as they are.
void AllAttrsCtrl::Sum(Attr& a) {
    int64_t sum = 0;
    for (auto& [key, v] : a.parts)
        sum = SaturatingAdd(sum, v);
    if (a.row && a.row->MaxValue > 0 && sum > a.row->MaxValue) sum = a.row->MaxValue;
    a.value = sum;
}

void AllAttrsCtrl::SetValue(AttrType type, int64_t value, std::string_view key, bool update) {
    Attr* a = Slot(type);
    if (!a) return;
    bool changed = true;
    bool found = false;
    for (auto& [k, v] : a->parts) {
        if (k != key) continue;
        found = true;
        changed = v != value;
        v = value;
        break;
    }
    // A new key counts as a change even when its value is 0, so listeners run.
    if (!found) a->parts.emplace_back(std::string(key), value);
    // A share stored with update off shows in the total only after a later real change with update
    // on.
    if (!changed || !update) return;
    Sum(*a);
    a->actions.Invoke();
}

int64_t AllAttrsCtrl::GetContribution(AttrType type, std::string_view key) const {
    const Attr* a = Slot(type);
    if (!a) return 0;
    for (auto& [k, v] : a->parts)
        if (k == key) return v;
    return 0;
}

void AllAttrsCtrl::SetValueByList(const std::vector<cfg::Role::AddAttr>* list, std::string_view key) {
    if (!list) return;
    for (const auto& e : *list)
        SetValue(e.Type, e.Value, key);
}
void AllAttrsCtrl::AddValueByList(const std::vector<cfg::Role::AddAttr>* list, std::string_view key) {
    if (!list) return;
    for (const auto& e : *list)
        if (Has(e.Type)) SetValue(e.Type, SaturatingAdd(GetContribution(e.Type, key), e.Value), key);
}
// Takes back what AddValueByList added under the same key. A type listed twice with 5 and 7 adds
// 12 there and loses 12 here, while SetValueByList would leave 7. The key remains with a share of
// 0.
void AllAttrsCtrl::ReduceValueByList(const std::vector<cfg::Role::AddAttr>* list, std::string_view key) {
    if (!list) return;
    for (const auto& e : *list)
        if (Has(e.Type)) SetValue(e.Type, SaturatingSub(GetContribution(e.Type, key), e.Value), key);
}

int64_t AllAttrsCtrl::GetValue(AttrType type) const {
    const Attr* a = Slot(type);
    return a ? a->value : 0;
}

int64_t AllAttrsCtrl::GetFinalAttrValue(AttrType type) const {
    const Attr* a = Slot(type);
    if (!a) return 0;
    if (!a->row || a->row->BitKey == AttrType::NU) return a->value;
    // The partner goes in as its plain total, not its own final value, so partners do not chain.
    return a->row->FinalValue(a->value, GetValue(a->row->BitKey));
}

void AllAttrsCtrl::RegisterOnValueChanged(AttrType type, const Listener& action) {
    Attr* a = Slot(type);
    if (!a) return;
    a->actions.Add(action);
    // The final value depends on both totals, so a change of the percentage alone must reach the
    // listener too. UnRegisterOnValueChanged mirrors this.
    if (a->row && a->row->BitKey != AttrType::NU)
        if (Attr* p = Slot(a->row->BitKey)) p->actions.Add(action);
}

void AllAttrsCtrl::UnRegisterOnValueChanged(AttrType type, const Listener& action) {
    Attr* a = Slot(type);
    if (!a) return;
    a->actions.Remove(action);
    if (a->row && a->row->BitKey != AttrType::NU)
        if (Attr* p = Slot(a->row->BitKey)) p->actions.Remove(action);
}

std::vector<AllAttrsCtrl::AttrType> AllAttrsCtrl::Types() const {
    std::vector<AttrType> out;
    out.reserve(_attrs.size());
    for (const Attr& a : _attrs)
        out.push_back(a.row->Key);
    return out;
}

// Rows and index stay, so the container is usable without another Init, but listeners must
// register again. They are not told of the drop to 0.
void AllAttrsCtrl::Reset() {
    for (Attr& a : _attrs) {
        a.value = 0;
        a.parts.clear();
        a.actions.Clear();
    }
}

} // namespace Game::Battle::StandIn

namespace Game::Battle {

// Zero values are left out: a container with nothing set gives an object with an empty
// FinnalAttrDict, while a null container gives an empty string.
std::string UsefulAttrsStrOf(const StandIn::AllAttrsCtrl* attrs) {
    if (!attrs) return {};
    nlohmann::json dict = nlohmann::json::object();
    for (cfg::Role::AttrType type : attrs->Types()) {
        int64_t v = attrs->GetFinalAttrValue(type);
        if (v != 0) dict[std::to_string(static_cast<int32_t>(type))] = v;
    }
    return nlohmann::json{{"FinnalAttrDict", dict}}.dump();
}

} // namespace Game::Battle
