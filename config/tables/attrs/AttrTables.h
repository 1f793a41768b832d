#pragma once
// The attribute table: one descriptive row per attribute type, with its cap and percentage partner.
#include <cstdint>
#include <string>
#include <string_view>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/records/Role.h"

namespace cfg {

// An attribute with a value range, both ends inclusive.
struct AttrTypeRange final : Record<AttrTypeRange> {
    static constexpr std::string_view TypeName = "AttrTypeRange";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    Role::AttrType Type = Role::AttrType::NU;
    int32_t Min = 0;
    int32_t Max = 0;

    template <class V> void Fields(V& v) {
        v("Type", Type);
        v("Min", Min);
        v("Max", Max);
    }
};

namespace Role {

struct AttrCfg final : Record<AttrCfg> {
    static constexpr std::string_view TypeName = "Role.AttrCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    std::string Name;
    AttrType Key = AttrType::NU; // the attribute this row describes
    std::string KeyName;
    int32_t MaxValue = 0;           // a cap when above 0
    AttrType BitKey = AttrType::NU; // the percentage partner; NU: none
    std::string Desc;

    // The final value of a summed attribute: capped at MaxValue when that is above 0, then scaled by
    // 1 + partner / 100 in single precision and truncated, when the row has a partner.
    int64_t FinalValue(int64_t sum, int64_t partnerValue) const;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Name", Name);
        v("Key", Key);
        v("KeyName", KeyName);
        v("MaxValue", MaxValue);
        v("BitKey", BitKey);
        v("Desc", Desc);
    }
};

class Attr final : public MapTable<Attr, AttrCfg, &AttrCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "Role.Attr";
    using MapTable::MapTable;

    // The row that describes an attribute: the first with that Key in file order, or null.
    const AttrCfg* FindByKey(AttrType key) const;
    // "{Desc}+{Value}%" of the attribute's row; empty when no row has the type.
    std::string Describe(const AddAttr& attr) const;
};

} // namespace Role

template <class R> void RegisterAttrTables(R& r) {
    r.Add(&Tables::Attr);
}

} // namespace cfg
