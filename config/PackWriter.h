#pragma once
// Builds the config pack from the JSON source tables (one file per table file, named after it:
// content/config/items_item.json). The same field declarations as the reader drive the encoding.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace cfg {

// The table file bytes of one source; raises naming the table and the field on a bad source.
std::vector<uint8_t> EncodeTableSource(std::string_view tableFileName, std::string_view jsonText);

// Every registered table from `sourceDir`, in load order, checked by loading the result.
// A reference that names a row the pack does not hold fails too.
std::vector<uint8_t> BuildPack(const std::filesystem::path& sourceDir);

// Writes through a temporary file so a failed build leaves no half-written pack.
void WritePackFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

} // namespace cfg
