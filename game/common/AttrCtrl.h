#pragma once
// Attributes of a hero or battle role. Each attribute sums named contributions (one per source:
// a level, a star step, an item, a buff), so a source can change or take back exactly what it
// added. UsefulAttrs is the compact form of the final values that team uploads carry to other
// players' clients: its JSON shape and the single-precision final value must not change.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tsl/ordered_map.h>
#include <vector>

#include "config/records/Role.h"
#include "config/tables/attrs/AttrTables.h"
#include "framework/base/Action.h"
#include "framework/events/EasyEvent.h"

namespace Game::Runtime {

using cfg::Role::AttrCfg;
using cfg::Role::AttrType;

class AttrCtrl {
public:
    using Contributions = tsl::ordered_map<std::string, int64_t>;

    explicit AttrCtrl(const AttrCfg* cfg = nullptr);

    int64_t Value() const { return value_; }
    const AttrCfg* Cfg() const { return cfg_; }
    // Shared with a save record after UseSaveData / ToSaveData.
    const Contributions& Attrs() const { return *attrs_; }
    void SetAttrs(std::shared_ptr<Contributions> attrs) {
        attrs_ = attrs ? std::move(attrs) : std::make_shared<Contributions>();
    }
    const std::shared_ptr<Contributions>& SharedAttrs() const { return attrs_; }

    // A present key never falls below 0; a new key keeps the value as given, negative included.
    void AddValue(const std::string& key, int64_t addValue, bool updateAttr);
    void SetValue(const std::string& key, int64_t value, bool updateAttr);
    void ResetByKey(const std::string& key, bool updateAttr);
    int64_t GetValue(const std::string& key) const;
    // Sums the contributions (capped at MaxValue when above 0) and tells the listeners.
    void UpdateAttr();
    // Empties everything, listeners included, without telling them.
    void Reset();
    void RegisterOnValueChanged(const Lumo::Action<>& cb) { onValueChanged_->Register(cb); }
    void UnregisterOnValueChanged(const Lumo::Action<>& cb) { onValueChanged_->Unregister(cb); }
    std::string Info() const;

private:
    int64_t value_ = 0;
    std::shared_ptr<Contributions> attrs_ = std::make_shared<Contributions>();
    std::unique_ptr<Lumo::Event::EasyEvent<>> onValueChanged_ = std::make_unique<Lumo::Event::EasyEvent<>>();
    const AttrCfg* cfg_ = nullptr;
};

// The saved contributions of one container: parallel lists of types and their maps.
struct AttrsSaveData {
    std::vector<int64_t> AllRoleAttrsKey;
    std::vector<std::shared_ptr<AttrCtrl::Contributions>> AllRoleAttrsDetail;
};

class AllAttrsCtrl {
public:
    void Init(const std::vector<const AttrCfg*>& rows);
    void AddAttrs(AttrType type, const AttrCfg* cfg);
    void Clear();
    void Reset();

    const tsl::ordered_map<AttrType, std::unique_ptr<AttrCtrl>>& AllAttrs() const { return allAttrs_; }
    AttrCtrl* GetAttrCtrl(AttrType type) const;
    const AttrCfg* GetAttrCfg(AttrType type) const;
    std::string GetAttrName(AttrType type) const;
    std::string GetAttrKeyName(AttrType type) const;
    std::string GetAttrDesc(AttrType type) const;

    void AddValue(AttrType type, int64_t addValue, const std::string& key, bool updateAttr);
    void ReduceValue(AttrType type, int64_t value, const std::string& key, bool updateAttr);
    void SetValue(AttrType type, int64_t value, const std::string& key, bool updateAttr);
    void AddValueByList(const std::vector<cfg::Role::AddAttr>* list, const std::string& key, bool updateAttr);
    void ReduceValueByList(const std::vector<cfg::Role::AddAttr>* list, const std::string& key,
                           bool updateAttr);
    void SetValueByList(const std::vector<cfg::Role::AddAttr>* list, const std::string& key, bool updateAttr);
    void ResetValue(const std::string& key, bool updateAttr);

    int64_t GetAttrValue(AttrType type) const;
    // The total, scaled by (partner / 100 + 1) in single precision when the row has a partner.
    int64_t GetFinalAttrValue(AttrType type) const;
    bool CheckValueByList(const std::vector<cfg::Role::AddAttr>* list) const;

    // Follows every input of the final value: the attribute and its percentage partner.
    void RegisterOnValueChanged(AttrType type, const Lumo::Action<>& cb);
    void UnRegisterOnValueChanged(AttrType type, const Lumo::Action<>& cb);

    void UseSaveData(AttrsSaveData* saved);
    void ToSaveData(AttrsSaveData* saved) const;
    std::string GetAllAttrInfo() const;

private:
    tsl::ordered_map<AttrType, std::unique_ptr<AttrCtrl>> allAttrs_;
    tsl::ordered_map<AttrType, const AttrCfg*> allAttrsCfg_;
    bool isInit_ = false;
};

// The non-zero final values by attribute type number.
struct UsefulAttrs {
    tsl::ordered_map<int32_t, int64_t> FinnalAttrDict;
};

struct UsefulAttrsUtil {
    static std::optional<UsefulAttrs> AllAttrsCtrlToUsefulAttrs(const AllAttrsCtrl* container);
    // {"FinnalAttrDict":{"1":1200,"2":15000}}; the empty text for none.
    static std::string UsefulAttrsToStr(const std::optional<UsefulAttrs>& attrs);
    // None for an empty text; a text of another shape raises std::invalid_argument.
    static std::optional<UsefulAttrs> StrToUsefulAttrs(const std::string& text);
    static std::string StrTo(const AllAttrsCtrl* container) {
        return UsefulAttrsToStr(AllAttrsCtrlToUsefulAttrs(container));
    }
    // Fills the container, emptied first of its types, rows and initialised mark; false for none.
    static bool UsefulAttrsToAllAttrsCtrl(const std::optional<UsefulAttrs>& attrs, AllAttrsCtrl& container);
    // A new container, or null for none.
    static std::unique_ptr<AllAttrsCtrl> UsefulAttrsToAllAttrsCtrl(const std::optional<UsefulAttrs>& attrs);
};

} // namespace Game::Runtime
