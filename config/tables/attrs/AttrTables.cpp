/*
 * Computes final attribute values and display text from attribute rows, and instantiates their
 * registration.
 */
#include "config/tables/attrs/AttrTables.h"

#include "config/TableRegistration.h"
#include "config/tables/Rules.h"

namespace cfg {

template void RegisterAttrTables(TableRegistry&);

namespace Role {

int64_t AttrCfg::FinalValue(int64_t sum, int64_t partnerValue) const {
    // The cap comes before the scaling, so a result can exceed MaxValue: sum 500, cap 400 and
    // partner 50 give 400 × 1.5 = 600.
    int64_t value = MaxValue > 0 && sum > MaxValue ? MaxValue : sum;
    if (BitKey == AttrType::NU) return value;
    return TruncateToInt64(static_cast<float>(value) * (static_cast<float>(partnerValue) / 100.0f + 1.0f));
}

const AttrCfg* Attr::FindByKey(AttrType key) const {
    for (const AttrCfg* row : DataList())
        if (row->Key == key) return row;
    return nullptr;
}

std::string Attr::Describe(const AddAttr& attr) const {
    const AttrCfg* row = FindByKey(attr.Type);
    if (!row) return {};
    return row->Desc + "+" + std::to_string(attr.Value) + "%";
}

} // namespace Role

} // namespace cfg
