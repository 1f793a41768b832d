#pragma once
// The English texts, by l10n key.
#include <cstdint>
#include <string>

#include "config/ConfigTable.h"

namespace cfg {

struct TextMapperCfg final : Record<TextMapperCfg> {
    static constexpr std::string_view TypeName = "TextMapperCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    std::string Key;        // the l10n key this row translates
    std::string OriginText; // the default text, for reference
    std::string Eng;

    template <class V> void Fields(V& v) {
        v("Key", Key);
        v("OriginText", OriginText);
        v("Eng", Eng);
    }
};

class TextMapper final : public MapTable<TextMapper, TextMapperCfg, &TextMapperCfg::Key> {
public:
    static constexpr std::string_view RegistryName = "TextMapper";
    using MapTable::MapTable;
};

} // namespace cfg
