/*
 * Keeps attribute values as sums of entries per source and converts them to and from saved and
 * text forms. Edits change one entry, while the cached total moves only in UpdateAttr, so a caller
 * that passes false for updateAttr has to refresh later. AllAttrsCtrl routes calls by type,
 * ignores types it does not hold, and applies the percentage partner only when the final value is
 * read. Entry maps are shared with save records, not copied. UsefulAttrsUtil flattens a container
 * to its final values and rebuilds one with a single entry per attribute.
 */
#include "game/common/AttrCtrl.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "config/ConfigManager.h"
#include "config/Tables.h"

namespace Game::Runtime {

namespace {

// Drops the fraction towards zero. The checks come first because converting NaN or an out-of-range
// float to an integer is undefined.
int64_t TruncateFloat(float v) {
    if (std::isnan(v)) return 0;
    // The bound is 2^63, one above the largest int64_t, which a float cannot hold exactly; hence
    // "at least" and not "greater than".
    if (v >= 9.2233720368547758e18f) return std::numeric_limits<int64_t>::max();
    if (v <= -9.2233720368547758e18f) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

} // namespace

// ---- AttrCtrl ------------------------------------------------------------------------------

AttrCtrl::AttrCtrl(const AttrCfg* cfg) : cfg_(cfg) {}

void AttrCtrl::AddValue(const std::string& key, int64_t addValue, bool updateAttr) {
    auto it = attrs_->find(key);
    if (it != attrs_->end()) {
        int64_t sum = 0;
        // A sum too large sticks at the maximum; one too small becomes 0, the same floor the next
        // line applies.
        if (__builtin_add_overflow(it->second, addValue, &sum))
            sum = addValue > 0 ? std::numeric_limits<int64_t>::max() : 0;
        // An entry of 30 reduced by 50 becomes 0, and the missing 20 is not remembered. The
        // ordered map gives write access through value(), since its second is read-only.
        it.value() = sum < 0 ? 0 : sum;
    } else {
        attrs_->emplace(key, addValue);
    }
    if (updateAttr) UpdateAttr();
}

void AttrCtrl::SetValue(const std::string& key, int64_t value, bool updateAttr) {
    auto it = attrs_->find(key);
    // An unchanged value returns before the refresh, so listeners are not told even when
    // updateAttr is true. A missing key set to 0 is not such a case: it is added and refreshed.
    if (it != attrs_->end() && it->second == value) return;
    (*attrs_)[key] = value;
    if (updateAttr) UpdateAttr();
}

void AttrCtrl::ResetByKey(const std::string& key, bool updateAttr) {
    auto it = attrs_->find(key);
    // The entry stays in the map at 0, so a later negative AddValue meets a present key and is
    // floored. The refresh below runs even if the key was absent.
    if (it != attrs_->end()) it.value() = 0;
    if (updateAttr) UpdateAttr();
}

int64_t AttrCtrl::GetValue(const std::string& key) const {
    auto it = attrs_->find(key);
    // A missing source reads as 0, the same as one that was reset.
    return it == attrs_->end() ? 0 : it->second;
}

void AttrCtrl::UpdateAttr() {
    int64_t total = 0;
    for (const auto& [key, v] : *attrs_)
        if (__builtin_add_overflow(total, v, &total))
            total = v > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    // Only the cached total is capped, not the entries. Entries of 120 with a MaxValue of 100 give
    // 100, and taking 30 off gives 90, not 70.
    if (cfg_ && cfg_->MaxValue > 0 && total > cfg_->MaxValue) total = cfg_->MaxValue;
    value_ = total;
    // Runs after value_ is set, so listeners read the new total. It fires on every refresh, even
    // when the total did not change.
    onValueChanged_->Trigger();
}

void AttrCtrl::Reset() {
    value_ = 0;
    // Empties the map itself, so a save record that shares it loses the entries too.
    attrs_->clear();
    onValueChanged_ = std::make_unique<Lumo::Event::EasyEvent<>>();
}

std::string AttrCtrl::Info() const {
    std::string out;
    for (const auto& [key, v] : *attrs_)
        out += key + ": " + std::to_string(v) + "\n";
    return out;
}

// ---- AllAttrsCtrl --------------------------------------------------------------------------

void AllAttrsCtrl::Init(const std::vector<const AttrCfg*>& rows) {
    // The first non-empty list wins. An empty one does not set the mark, so a later call can still
    // fill the container.
    if (rows.empty() || isInit_) return;
    isInit_ = true;
    for (const AttrCfg* row : rows)
        if (row) AddAttrs(row->Key, row);
}

void AllAttrsCtrl::AddAttrs(AttrType type, const AttrCfg* cfg) {
    // The first row for a type is kept, so a duplicate does not replace a controller that already
    // has entries and listeners. The row is held by pointer and must outlive the container.
    if (!allAttrsCfg_.count(type)) allAttrsCfg_.emplace(type, cfg);
    if (!allAttrs_.count(type)) allAttrs_.emplace(type, std::make_unique<AttrCtrl>(cfg));
}

void AllAttrsCtrl::Clear() {
    // Destroys the controllers, so pointers obtained from GetAttrCtrl are invalid afterwards.
    // Reset, by contrast, keeps them and empties each one.
    allAttrs_.clear();
    allAttrsCfg_.clear();
}

void AllAttrsCtrl::Reset() {
    for (auto& [type, ctrl] : allAttrs_)
        ctrl->Reset();
}

AttrCtrl* AllAttrsCtrl::GetAttrCtrl(AttrType type) const {
    auto it = allAttrs_.find(type);
    return it == allAttrs_.end() ? nullptr : it->second.get();
}

const AttrCfg* AllAttrsCtrl::GetAttrCfg(AttrType type) const {
    auto it = allAttrsCfg_.find(type);
    return it == allAttrsCfg_.end() ? nullptr : it->second;
}

std::string AllAttrsCtrl::GetAttrName(AttrType type) const {
    const AttrCfg* row = GetAttrCfg(type);
    return row ? row->Name : std::string();
}
std::string AllAttrsCtrl::GetAttrKeyName(AttrType type) const {
    const AttrCfg* row = GetAttrCfg(type);
    return row ? row->KeyName : std::string();
}
std::string AllAttrsCtrl::GetAttrDesc(AttrType type) const {
    const AttrCfg* row = GetAttrCfg(type);
    return row ? row->Desc : std::string();
}

void AllAttrsCtrl::AddValue(AttrType type, int64_t addValue, const std::string& key, bool updateAttr) {
    if (AttrCtrl* ctrl = GetAttrCtrl(type)) ctrl->AddValue(key, addValue, updateAttr);
}

void AllAttrsCtrl::ReduceValue(AttrType type, int64_t value, const std::string& key, bool updateAttr) {
    AddValue(type,
             value == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -value, key,
             updateAttr);
}

void AllAttrsCtrl::SetValue(AttrType type, int64_t value, const std::string& key, bool updateAttr) {
    if (AttrCtrl* ctrl = GetAttrCtrl(type)) ctrl->SetValue(key, value, updateAttr);
}

void AllAttrsCtrl::AddValueByList(const std::vector<cfg::Role::AddAttr>* list, const std::string& key,
                                  bool updateAttr) {
    if (!list) return;
    // With updateAttr true each element refreshes its attribute separately, so listeners can run
    // while the list is only partly applied.
    for (const auto& a : *list)
        AddValue(a.Type, a.Value, key, updateAttr);
}

void AllAttrsCtrl::ReduceValueByList(const std::vector<cfg::Role::AddAttr>* list, const std::string& key,
                                     bool updateAttr) {
    if (!list) return;
    for (const auto& a : *list)
        ReduceValue(a.Type, a.Value, key, updateAttr);
}

void AllAttrsCtrl::SetValueByList(const std::vector<cfg::Role::AddAttr>* list, const std::string& key,
                                  bool updateAttr) {
    if (!list) return;
    // Two elements of the same type do not add up under one key: the later one replaces the
    // earlier.
    for (const auto& a : *list)
        SetValue(a.Type, a.Value, key, updateAttr);
}

void AllAttrsCtrl::ResetValue(const std::string& key, bool updateAttr) {
    // Reaches every attribute, so with updateAttr true the listeners of attributes that never had
    // this key are told as well.
    for (auto& [type, ctrl] : allAttrs_)
        ctrl->ResetByKey(key, updateAttr);
}

int64_t AllAttrsCtrl::GetAttrValue(AttrType type) const {
    AttrCtrl* ctrl = GetAttrCtrl(type);
    return ctrl ? ctrl->Value() : 0;
}

int64_t AllAttrsCtrl::GetFinalAttrValue(AttrType type) const {
    AttrCtrl* ctrl = GetAttrCtrl(type);
    if (!ctrl) return 0;
    const AttrCfg* row = ctrl->Cfg() ? ctrl->Cfg() : GetAttrCfg(type);
    // Without a partner the integer total is returned as it is, free of float rounding.
    if (!row || row->BitKey == AttrType::NU) return ctrl->Value();
    // Uses the partner's plain total, not its final value, so percentages do not chain.
    const float p = static_cast<float>(GetAttrValue(row->BitKey));
    const float total = static_cast<float>(ctrl->Value());
    // A partner of 50 and a total of 101 give 1.5 * 101 = 151.5, returned as 151. Totals above
    // 2^24 can already lose their lowest digits in the conversion to float.
    return TruncateFloat((p / 100.0f + 1.0f) * total);
}

bool AllAttrsCtrl::CheckValueByList(const std::vector<cfg::Role::AddAttr>* list) const {
    if (!list) return true;
    // Compares final values, percentage included. An attribute the container lacks counts as 0 and
    // fails any positive requirement; a null or empty list passes.
    for (const auto& a : *list)
        if (GetFinalAttrValue(a.Type) < a.Value) return false;
    return true;
}

void AllAttrsCtrl::RegisterOnValueChanged(AttrType type, const Lumo::Action<>& cb) {
    const AttrCfg* row = GetAttrCfg(type);
    if (!row) return;
    if (AttrCtrl* ctrl = GetAttrCtrl(row->Key)) ctrl->RegisterOnValueChanged(cb);
    // The final value also moves when the partner does, so the callback sits on both and can run
    // for a change of either.
    if (row->BitKey != AttrType::NU)
        if (AttrCtrl* partner = GetAttrCtrl(row->BitKey)) partner->RegisterOnValueChanged(cb);
}

void AllAttrsCtrl::UnRegisterOnValueChanged(AttrType type, const Lumo::Action<>& cb) {
    const AttrCfg* row = GetAttrCfg(type);
    if (!row) return;
    // Has to mirror the registration on both controllers, or the callback would stay on one of
    // them.
    if (AttrCtrl* ctrl = GetAttrCtrl(row->Key)) ctrl->UnregisterOnValueChanged(cb);
    if (row->BitKey != AttrType::NU)
        if (AttrCtrl* partner = GetAttrCtrl(row->BitKey)) partner->UnregisterOnValueChanged(cb);
}

void AllAttrsCtrl::UseSaveData(AttrsSaveData* saved) {
    if (!saved) return;
    // The two lists are parallel; if their lengths differ, the surplus of the longer one is
    // ignored.
    const size_t n = std::min(saved->AllRoleAttrsKey.size(), saved->AllRoleAttrsDetail.size());
    for (size_t i = 0; i < n; ++i) {
        AttrCtrl* ctrl = GetAttrCtrl(static_cast<AttrType>(static_cast<int32_t>(saved->AllRoleAttrsKey[i])));
        if (!ctrl) continue;
        // The new map is put into the record and not left to SetAttrs, which would make a private
        // one that the record never sees.
        if (!saved->AllRoleAttrsDetail[i])
            saved->AllRoleAttrsDetail[i] = std::make_shared<AttrCtrl::Contributions>();
        // Replaces the controller's entries, with no merging, and from here on edits write
        // straight into the record's map.
        ctrl->SetAttrs(saved->AllRoleAttrsDetail[i]);
        ctrl->UpdateAttr();
    }
}

void AllAttrsCtrl::ToSaveData(AttrsSaveData* saved) const {
    if (!saved) return;
    saved->AllRoleAttrsKey.clear();
    saved->AllRoleAttrsDetail.clear();
    for (const auto& [type, ctrl] : allAttrs_) {
        saved->AllRoleAttrsKey.push_back(static_cast<int64_t>(type));
        // Hands over the live map, so changes made after this call also appear in the record.
        saved->AllRoleAttrsDetail.push_back(ctrl->SharedAttrs());
    }
}

std::string AllAttrsCtrl::GetAllAttrInfo() const {
    std::string out;
    for (const auto& [type, ctrl] : allAttrs_) {
        const AttrCfg* row = GetAttrCfg(type);
        // Shows the final value, followed by the raw entries. These need not add up to it, because
        // of the cap and the partner.
        out += (row ? row->Name : std::string()) + ": " + std::to_string(GetFinalAttrValue(type)) + "\n";
        out += ctrl->Info();
    }
    return out;
}

// ---- UsefulAttrs ---------------------------------------------------------------------------

std::optional<UsefulAttrs> UsefulAttrsUtil::AllAttrsCtrlToUsefulAttrs(const AllAttrsCtrl* container) {
    if (!container) return std::nullopt;
    UsefulAttrs out;
    for (const auto& [type, ctrl] : container->AllAttrs()) {
        const int64_t v = container->GetFinalAttrValue(type);
        // Zeros are left out; a container rebuilt without the type also reads it as 0.
        if (v != 0) out.FinnalAttrDict[static_cast<int32_t>(type)] = v;
    }
    return out;
}

std::string UsefulAttrsUtil::UsefulAttrsToStr(const std::optional<UsefulAttrs>& attrs) {
    if (!attrs) return {};
    // The ordered form writes members in insertion order, so the same sequence of attributes gives
    // the same text.
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    for (const auto& [type, v] : attrs->FinnalAttrDict)
        dict[std::to_string(type)] = v;
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["FinnalAttrDict"] = std::move(dict);
    return root.dump();
}

std::optional<UsefulAttrs> UsefulAttrsUtil::StrToUsefulAttrs(const std::string& text) {
    if (text.empty()) return std::nullopt;
    nlohmann::ordered_json root;
    try {
        root = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as the type used for the other shape errors, so callers need to catch only one.
        throw std::invalid_argument(std::string("UsefulAttrs: ") + e.what());
    }
    if (!root.is_object()) throw std::invalid_argument("UsefulAttrs: not an object");
    UsefulAttrs out;
    auto it = root.find("FinnalAttrDict");
    // A missing or null member means an empty set of values, which is different from the none
    // returned for an empty text.
    if (it == root.end() || it->is_null()) return out;
    if (!it->is_object()) throw std::invalid_argument("UsefulAttrs: FinnalAttrDict is not an object");
    for (auto m = it->begin(); m != it->end(); ++m) {
        size_t used = 0;
        int32_t type = 0;
        try {
            type = std::stoi(m.key(), &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // Comparing the length refuses keys such as "12ab", where stoi stops after two characters.
        // A failed or overflowing conversion arrives with used at 0, and a value like 3.5 is
        // refused too.
        if (used == 0 || used != m.key().size() || !m.value().is_number_integer())
            throw std::invalid_argument("UsefulAttrs: bad member \"" + m.key() + "\"");
        out.FinnalAttrDict[type] = m.value().get<int64_t>();
    }
    return out;
}

bool UsefulAttrsUtil::UsefulAttrsToAllAttrsCtrl(const std::optional<UsefulAttrs>& attrs,
                                                AllAttrsCtrl& container) {
    if (!attrs) return false;
    // Assigning a new container also clears the initialised mark, which Clear leaves set; with the
    // mark still set, Init below would return at once.
    container = AllAttrsCtrl();
    std::vector<const AttrCfg*> rows;
    cfg::Tables* tables = ConfigManager::Tables();
    const cfg::Role::Attr* table = tables ? tables->Attr : nullptr;
    // Types without a row get no controller, so SetValue below skips them. The function still
    // returns true, even if no table is loaded.
    for (const auto& [type, v] : attrs->FinnalAttrDict)
        if (const AttrCfg* row = table ? table->FindByKey(static_cast<AttrType>(type)) : nullptr)
            rows.push_back(row);
    container.Init(rows);
    for (const auto& [type, v] : attrs->FinnalAttrDict)
        container.SetValue(static_cast<AttrType>(type), v, "UsefulAttrs", true);
    return true;
}

std::unique_ptr<AllAttrsCtrl>
UsefulAttrsUtil::UsefulAttrsToAllAttrsCtrl(const std::optional<UsefulAttrs>& attrs) {
    // None gives a null pointer, while a present but empty set gives a container without
    // attributes.
    if (!attrs) return nullptr;
    auto container = std::make_unique<AllAttrsCtrl>();
    UsefulAttrsToAllAttrsCtrl(attrs, *container);
    return container;
}

} // namespace Game::Runtime
