#pragma once
// The one-row table of UI texts. Each text X is a text field: the current text in X, its l10n key in
// X_l10n_key. The list of texts is CodeI18NNames.inc.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/ConfigTable.h"

namespace cfg {

struct CodeI18NCfg : Record<CodeI18NCfg> {
    static constexpr std::string_view TypeName = "CodeI18NCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

#define X(name)                                                                                              \
    std::string name;                                                                                        \
    std::string name##_l10n_key;
#include "config/text/CodeI18NNames.inc"
#undef X

    static constexpr size_t TextCount = 0
#define X(name) +1
#include "config/text/CodeI18NNames.inc"
#undef X
        ;
    static constexpr std::array<std::string_view, TextCount> Names = {
#define X(name) std::string_view(#name),
#include "config/text/CodeI18NNames.inc"
#undef X
    };

    template <class V> void Fields(V& v) {
#define X(name) v.Text(#name, name, name##_l10n_key);
#include "config/text/CodeI18NNames.inc"
#undef X
    }
};

class CodeI18N final : public OneRowTable<CodeI18N, CodeI18NCfg> {
public:
    static constexpr std::string_view RegistryName = "CodeI18N";
    using OneRowTable::OneRowTable;
};

} // namespace cfg
