#pragma once
// A content catalogue: the keys of one content folder, each with its kind, file, labels and size.
// The built-in one is content/catalog.json; an update is a catalogue of the same id with a
// higher version, read from another folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct CatalogEntry {
    std::string key;  // the address, e.g. "UIShopView"
    std::string guid; // an identifier key for the same entry ("" when none)
    std::string type; // kind name: "Template", "Sprite", "Scene", ...
    std::string file; // relative to the catalogue's folder, '/' separated
    std::vector<std::string> labels;
    int64_t size = 0; // bytes of the file, what a download of it costs
    std::string hash; // content version of the file ("" when not tracked)

    bool HasLabel(std::string_view label) const;
};

// Where one entry of one catalogue is read from.
struct ResourceLocation {
    std::string catalogId;
    std::string primaryKey; // the entry's address
    std::string internalId; // the file it is read from
    std::string type;
    CatalogEntry entry;
};

class ContentCatalog {
public:
    // Reads `folder`/catalog.json. Gives null and sets `error` when it is missing or malformed.
    static std::unique_ptr<ContentCatalog> LoadFromFolder(const std::filesystem::path& folder,
                                                          std::string* error);
    // Reads a catalogue text whose files live in `folder`.
    static std::unique_ptr<ContentCatalog> Parse(std::string_view text, const std::filesystem::path& folder,
                                                 std::string* error);

    const std::string& Id() const { return id_; }
    const std::string& Version() const { return version_; }
    const std::filesystem::path& Folder() const { return folder_; }
    const std::string& Text() const { return text_; }
    const std::vector<CatalogEntry>& Entries() const { return entries_; }

    // The entry for an address or an identifier key.
    const CatalogEntry* Find(std::string_view key) const;
    // Every key: each entry's address, then its identifier key when it has one, in entry order.
    std::vector<std::string> Keys() const;
    std::vector<const CatalogEntry*> WithLabel(std::string_view label) const;
    std::filesystem::path FilePath(const CatalogEntry& e) const { return folder_ / e.file; }

    // Dotted numbers ("1.10.2"): negative, zero or positive as a is older, equal or newer.
    static int CompareVersions(std::string_view a, std::string_view b);

private:
    std::string id_ = "main";
    std::string version_;
    std::filesystem::path folder_;
    std::string text_;
    std::vector<CatalogEntry> entries_;
};

} // namespace Engine
