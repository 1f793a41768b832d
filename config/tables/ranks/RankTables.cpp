/*
 * Turns a rank condition into its display line by filling a text template with the condition's
 * numbers and appending its progress.
 */
#include "config/tables/ranks/RankTables.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterRankTables(TableRegistry&);

namespace UpGrade {

std::string UpGradType::ConditionLine(const UpGradeConType& c, int64_t count, const std::string& x) const {
    const auto& rows = DataList();
    size_t at = static_cast<size_t>(c.Position());
    std::string des = at < rows.size() ? rows[at]->Des : std::string();
    const std::string xs = x.empty() ? std::to_string(c.XValue()) : x;
    const std::optional<int32_t> y = c.YValue();
    std::string out;
    // One pass over the template, so an X or Y inside inserted text is not replaced again. Without
    // a Y value the letter stays as written.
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
