#pragma once
// Type ids of configuration records: the 31-multiplier hash of "namespace.Class" over UTF-16 code
// units, wrapped to 32 bits. Ids are stored in front of polymorphic records, so they must match the
// pack's writer bit for bit.
#include <cstdint>
#include <string_view>

namespace cfg {

constexpr int32_t HashTypeName(std::string_view utf8Name) {
    uint32_t h = 0;
    auto mix = [&h](uint32_t unit) { h = h * 31u + unit; };
    for (size_t i = 0; i < utf8Name.size();) {
        auto b = static_cast<unsigned char>(utf8Name[i]);
        uint32_t cp = 0;
        size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b >> 5) == 0x6 && i + 1 < utf8Name.size()) {
            cp = (b & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8Name[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((b >> 4) == 0xE && i + 2 < utf8Name.size()) {
            cp = (b & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8Name[i + 1]) & 0x3Fu) << 6 |
                 (static_cast<unsigned char>(utf8Name[i + 2]) & 0x3Fu);
            len = 3;
        } else if ((b >> 3) == 0x1E && i + 3 < utf8Name.size()) {
            cp = (b & 0x07u) << 18 | (static_cast<unsigned char>(utf8Name[i + 1]) & 0x3Fu) << 12 |
                 (static_cast<unsigned char>(utf8Name[i + 2]) & 0x3Fu) << 6 |
                 (static_cast<unsigned char>(utf8Name[i + 3]) & 0x3Fu);
            len = 4;
        } else {
            cp = 0xFFFD;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            mix(0xD800u + (cp >> 10));
            mix(0xDC00u + (cp & 0x3FFu));
        } else {
            mix(cp);
        }
        i += len;
    }
    return static_cast<int32_t>(h);
}

} // namespace cfg
