#pragma once
// FIXME: stand-in for the game-common attribute container until it lands; replace the alias in
// game/battle/BattleAttrs.h with the real class and delete this folder's copy.
// Named 64-bit contributions per attribute type, summed (saturating), capped at the row's MaxValue
// when above 0, and scaled by the row's percentage partner for the final value.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/records/Role.h"
#include "framework/base/Action.h"

namespace cfg::Role {
struct AttrCfg;
}

namespace Game::Battle::StandIn {

class AllAttrsCtrl {
public:
    using AttrType = cfg::Role::AttrType;
    using Listener = Lumo::Action<>;

    // The first call with a non-empty list creates one attribute per row, in list order (a repeated
    // key keeps its first row); later calls do nothing. Null rows are skipped.
    void Init(const std::vector<const cfg::Role::AttrCfg*>& rows);
    bool IsInit() const { return _isInit; }
    bool Has(AttrType type) const { return Slot(type) != nullptr; }
    // The types the container has, in row order.
    std::vector<AttrType> Types() const;

    // Sets the contribution `key` of the attribute; an unchanged value changes nothing. With
    // `update`, a real change sums the attribute again and runs its actions.
    void SetValue(AttrType type, int64_t value, std::string_view key, bool update = true);
    int64_t GetContribution(AttrType type, std::string_view key) const;
    void SetValueByList(const std::vector<cfg::Role::AddAttr>* list, std::string_view key);
    void AddValueByList(const std::vector<cfg::Role::AddAttr>* list, std::string_view key);
    void ReduceValueByList(const std::vector<cfg::Role::AddAttr>* list, std::string_view key);

    // 0 for a type the container lacks.
    int64_t GetValue(AttrType type) const;
    int64_t GetFinalAttrValue(AttrType type) const;

    // Also on the row's percentage partner.
    void RegisterOnValueChanged(AttrType type, const Listener& action);
    void UnRegisterOnValueChanged(AttrType type, const Listener& action);

    // Every value to 0; every contribution and every action dropped.
    void Reset();

private:
    struct Attr {
        const cfg::Role::AttrCfg* row = nullptr;
        int64_t value = 0;
        std::vector<std::pair<std::string, int64_t>> parts;
        Engine::ActionList<> actions;
    };
    static constexpr size_t kSlots = 64;
    Attr* Slot(AttrType type);
    const Attr* Slot(AttrType type) const;
    static void Sum(Attr& a);

    std::array<int16_t, kSlots> _index{};
    std::vector<Attr> _attrs;
    bool _isInit = false;
};

} // namespace Game::Battle::StandIn
