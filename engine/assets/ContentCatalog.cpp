/*
 * Turns catalogue JSON into a checked list of entries and answers lookups on it. LoadFromFolder
 * reads the file and hands its text to Parse, which throws internally at the first bad member and
 * turns that into a null result with a message, so callers never get a half-read catalogue.
 * Lookups scan the entries in file order and give pointers into the catalogue, which must outlive
 * them. Version comparison relies on the format and range checks made while parsing.
 */
#include "engine/assets/ContentCatalog.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace Engine {

bool CatalogEntry::HasLabel(std::string_view label) const {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

namespace {

using nlohmann::json;

// Needs a digit before each dot and after the last one: "1.0.2" passes, while "", ".1", "1." and
// "1..2" fail.
bool ValidVersion(std::string_view v) {
    if (v.empty()) return false;
    bool digit = false;
    for (char c : v) {
        if (c == '.') {
            if (!digit) return false;
            digit = false;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    return digit;
}

// Versions compare part by part as 64-bit numbers: a larger part cannot be compared.
bool PartsFit(std::string_view v) {
    while (!v.empty()) {
        size_t dot = v.find('.');
        std::string_view part = v.substr(0, dot);
        uint64_t n = 0;
        // Once ValidVersion has passed, only overflow can fail here: "1.18446744073709551616" is
        // refused because its second part is one above the 64-bit maximum.
        if (std::from_chars(part.data(), part.data() + part.size(), n).ec != std::errc()) return false;
        v = dot == std::string_view::npos ? std::string_view{} : v.substr(dot + 1);
    }
    return true;
}

// A file must stay inside its catalogue's folder: relative, no "..", no empty parts.
bool ValidFile(const std::string& f) {
    if (f.empty() || f.front() == '/' || f.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The bound includes the size itself so that a trailing slash is caught: for "a/" the second
    // round starts at 2, finds an empty part and refuses the path.
    while (start <= f.size()) {
        size_t slash = f.find('/', start);
        std::string_view part(f.data() + start, (slash == std::string::npos ? f.size() : slash) - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// An absent member gives an empty string, leaving the caller to decide whether it is required; a
// member of another type throws, with the place named by the where text.
std::string Str(const json& e, const char* member, const std::string& where) {
    auto it = e.find(member);
    if (it == e.end()) return {};
    if (!it->is_string()) throw std::runtime_error(where + ": \"" + member + "\" must be a string");
    return it->get<std::string>();
}

} // namespace

std::unique_ptr<ContentCatalog> ContentCatalog::LoadFromFolder(const std::filesystem::path& folder,
                                                               std::string* error) {
    std::filesystem::path file = folder / "catalog.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "Cannot read the content catalogue " + file.string();
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string local;
    auto c = Parse(ss.str(), folder, &local);
    // Parse knows nothing of the file name, so it is put in front of the message here.
    if (!c && error) *error = file.string() + ": " + local;
    return c;
}

std::unique_ptr<ContentCatalog>
ContentCatalog::Parse(std::string_view text, const std::filesystem::path& folder, std::string* error) {
    auto c = std::unique_ptr<ContentCatalog>(new ContentCatalog());
    c->folder_ = folder;
    // Keeps its own copy, because the view may point into a temporary, as it does when called from
    // LoadFromFolder.
    c->text_ = std::string(text);
    try {
        json j = json::parse(text);
        if (!j.is_object()) throw std::runtime_error("a catalogue is a JSON object");
        // Without an "id" the default "main" stays; an "id" that is present but empty is refused
        // below.
        if (j.contains("id")) c->id_ = Str(j, "id", "the catalogue");
        if (c->id_.empty()) throw std::runtime_error("\"id\" must not be empty");
        c->version_ = Str(j, "version", "the catalogue");
        // A missing version arrives here as an empty string and is refused too, so the member is
        // required.
        if (!ValidVersion(c->version_))
            throw std::runtime_error("\"version\" must be dotted numbers such as \"1.0.2\", got \"" +
                                     c->version_ + "\"");
        if (!PartsFit(c->version_))
            throw std::runtime_error(
                "\"version\" \"" + c->version_ +
                "\" has a part above 18446744073709551615, the largest a version part may be");
        auto entries = j.find("entries");
        if (entries == j.end() || !entries->is_array())
            throw std::runtime_error("\"entries\" must be an array");
        // Addresses and identifier keys share this one set, so a guid may not repeat any address
        // either, not even that of its own entry. Find therefore has at most one match.
        std::set<std::string> keys;
        for (size_t i = 0; i < entries->size(); ++i) {
            const json& e = (*entries)[i];
            std::string where = "entry " + std::to_string(i);
            if (!e.is_object()) throw std::runtime_error(where + " is not an object");
            CatalogEntry ce;
            ce.key = Str(e, "key", where);
            if (ce.key.empty()) throw std::runtime_error(where + " has no \"key\"");
            where = "entry '" + ce.key + "'";
            ce.guid = Str(e, "guid", where);
            ce.type = Str(e, "type", where);
            if (ce.type.empty()) throw std::runtime_error(where + " has no \"type\"");
            ce.file = Str(e, "file", where);
            if (!ValidFile(ce.file))
                throw std::runtime_error(
                    where + ": \"file\" must be a relative path inside the content folder, got \"" + ce.file +
                    "\"");
            ce.hash = Str(e, "hash", where);
            if (auto l = e.find("labels"); l != e.end()) {
                if (!l->is_array())
                    throw std::runtime_error(where + ": \"labels\" must be an array of strings");
                for (auto& x : *l) {
                    if (!x.is_string())
                        throw std::runtime_error(where + ": \"labels\" must be an array of strings");
                    ce.labels.push_back(x.get<std::string>());
                }
            }
            if (auto s = e.find("size"); s != e.end()) {
                // A fraction such as 10.0 is refused, and so is a number above the signed 64-bit
                // range, which turns negative in the conversion.
                if (!s->is_number_integer() || s->get<int64_t>() < 0)
                    throw std::runtime_error(where + ": \"size\" must be a whole number of bytes");
                ce.size = s->get<int64_t>();
            } else {
                // Without a stated size the file on disk is measured. The error_code overload
                // keeps a missing file from throwing: the entry is kept with size 0.
                std::error_code ec;
                auto n = std::filesystem::file_size(folder / ce.file, ec);
                ce.size = ec ? 0 : static_cast<int64_t>(n);
            }
            for (const std::string* k : {&ce.key, &ce.guid}) {
                if (k->empty()) continue;
                if (!keys.insert(*k).second) throw std::runtime_error("the key '" + *k + "' appears twice");
            }
            c->entries_.push_back(std::move(ce));
        }
    } catch (const std::exception& e) {
        // Parser errors and the checks above all end here; the partly filled catalogue is
        // destroyed on return.
        if (error) *error = e.what();
        return nullptr;
    }
    return c;
}

const CatalogEntry* ContentCatalog::Find(std::string_view key) const {
    // Empty guids are skipped, so an empty key does not match an entry that merely has no guid.
    for (auto& e : entries_)
        if (e.key == key || (!e.guid.empty() && e.guid == key)) return &e;
    return nullptr;
}

std::vector<std::string> ContentCatalog::Keys() const {
    std::vector<std::string> out;
    for (auto& e : entries_) {
        out.push_back(e.key);
        if (!e.guid.empty()) out.push_back(e.guid);
    }
    return out;
}

// Gives entries in catalogue order, and an empty list when none carries the label.
std::vector<const CatalogEntry*> ContentCatalog::WithLabel(std::string_view label) const {
    std::vector<const CatalogEntry*> out;
    for (auto& e : entries_)
        if (e.HasLabel(label)) out.push_back(&e);
    return out;
}

// Compares numbers rather than text: "1.10" against "1.9" ties on 1, then 10 beats 9 and the
// result is 1. A side that runs out counts as 0, so "1.2" equals "1.2.0".
int ContentCatalog::CompareVersions(std::string_view a, std::string_view b) {
    auto next = [](std::string_view& s) -> uint64_t {
        if (s.empty()) return 0;
        size_t dot = s.find('.');
        std::string_view part = s.substr(0, dot);
        s = dot == std::string_view::npos ? std::string_view{} : s.substr(dot + 1);
        uint64_t v = 0;
        // The result is not checked: a part that is not a number or does not fit leaves v at 0.
        // Parse refuses such versions, but text passed directly is not checked.
        std::from_chars(part.data(), part.data() + part.size(), v);
        return v;
    };
    while (!a.empty() || !b.empty()) {
        uint64_t x = next(a), y = next(b);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace Engine
