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

    enum Index : size_t {
#define X(name) name##_Index,
#include "config/text/CodeI18NNames.inc"
#undef X
        TextCount
    };
    static constexpr std::array<std::string_view, TextCount> Names = {
#define X(name) std::string_view(#name),
#include "config/text/CodeI18NNames.inc"
#undef X
    };

    CodeI18NCfg() = default;
    // The named fields refer into the arrays below.
    CodeI18NCfg(const CodeI18NCfg&) = delete;
    CodeI18NCfg& operator=(const CodeI18NCfg&) = delete;

    // Over five hundred texts live in two arrays, so making, visiting and destroying the row are
    // loops instead of code expanded field by field in every file that reads it.
    std::array<std::string, TextCount> Texts;
    std::array<std::string, TextCount> Keys;

#define X(name)                                                                                              \
    std::string& name = Texts[name##_Index];                                                                 \
    std::string& name##_l10n_key = Keys[name##_Index];
#include "config/text/CodeI18NNames.inc"
#undef X

    template <class V> void Fields(V& v) {
        for (size_t i = 0; i < TextCount; ++i)
            v.Text(Names[i], Texts[i], Keys[i]);
    }
};

class CodeI18N final : public OneRowTable<CodeI18N, CodeI18NCfg> {
public:
    static constexpr std::string_view RegistryName = "CodeI18N";
    using OneRowTable::OneRowTable;
};

} // namespace cfg
