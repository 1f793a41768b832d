#pragma once
// The config pack "AllConfigData": every table file under its name. Layout, all integers
// little-endian: int32 entry count N, one int32 the reader ignores, then N entries of (name length
// in 7-bit groups, lowest first; UTF-8 name; int32 data length D; D bytes of the table file).
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cfg {

// Table file name (case-sensitive) to its bytes, which stay inside the pack.
using ConfigData = std::unordered_map<std::string, std::span<const uint8_t>>;

// Raises ConfigFormatError on a malformed pack and ArgumentError on a name given twice. A pack that
// ends inside an entry's data keeps the bytes that remain for it; reading that table file fails.
ConfigData ParsePack(std::span<const uint8_t> pack);

struct PackEntry {
    std::string name;
    std::vector<uint8_t> data;
};
std::vector<uint8_t> EncodePack(std::span<const PackEntry> entries, int32_t reserved = 0);

} // namespace cfg
