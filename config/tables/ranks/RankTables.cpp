#include "config/tables/ranks/RankTables.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterRankTables(TableRegistry&);

namespace UpGrade {

bool WearEquipmentByStartLevel::Counts(TypeQuality piece) const {
    if (piece < TypeQuality::UR) return false;
    return static_cast<int32_t>(piece) - 3 >= StartLevel;
}

bool UpGrad::IsHighestRank(int32_t rank) const {
    const auto& rows = DataList();
    if (rows.empty()) return true;
    return rank >= rows.back()->Level || rank >= static_cast<int32_t>(rows.size());
}

bool UpGrad::CanRise(int32_t rank, const std::function<bool(const UpGradeConType&)>& met) const {
    if (IsHighestRank(rank)) return false;
    const UpGradeCfg* next = GetOrDefault(rank + 1);
    if (!next) return false;
    for (auto& c : next->UpGradeConType)
        if (c && !met(*c)) return false;
    return true;
}

std::string UpGradType::ConditionLine(const UpGradeConType& c, int64_t count, const std::string& x) const {
    const auto& rows = DataList();
    size_t at = static_cast<size_t>(c.Position());
    std::string des = at < rows.size() ? rows[at]->Des : std::string();
    const std::string xs = x.empty() ? std::to_string(c.XValue()) : x;
    const std::optional<int32_t> y = c.YValue();
    std::string out;
    for (char ch : des) {
        if (ch == 'X')
            out += xs;
        else if (ch == 'Y' && y)
            out += std::to_string(*y);
        else
            out += ch;
    }
    out += "(" + std::to_string(count) + "/" + std::to_string(c.Target()) + ")";
    return out;
}

} // namespace UpGrade

} // namespace cfg
