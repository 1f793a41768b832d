/*
 * Converts reward lists and block lists to and from compact text, with '|' between entries and ','
 * between fields. Writing adds a bar after each entry and trims the end; reading splits by bar,
 * then by comma, and skips blank pieces. Nothing is escaped, so a version text must contain
 * neither separator if it is to come back unchanged.
 */
#include "startup/backend/SharedRecords.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace Lumo::Service::Protocol {

namespace {

// Empty text counts as blank. The unsigned char parameter matters: isspace is undefined for most
// negative values, which bytes above 127 can become.
bool Blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// Splits at every separator, keeping empty pieces.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    // The pieces point into the caller's text, which has to outlive them. "a||b" gives three, the
    // middle one empty, and empty text gives one.
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return out;
}

// Decimal with surrounding blanks and a leading sign, as the platform's integer parser reads it.
template <class T> T ParseOrZero(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    T v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole piece must be a number in T's range: "5x" gives 0, and so does 3000000000 for
    // int32_t.
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return 0;
    return v;
}

std::string TrimTrailingBars(std::string s) {
    while (!s.empty() && s.back() == '|')
        s.pop_back();
    return s;
}

} // namespace

std::string RewardsInfo::ListToString(const std::vector<RewardsInfo>* list) {
    if (!list || list->empty()) return {};
    std::string out;
    for (auto& r : *list)
        out += std::to_string(r.itemId) + "," + std::to_string(r.itemCount) + "|";
    return TrimTrailingBars(std::move(out));
}

std::optional<std::vector<RewardsInfo>> RewardsInfo::StringToList(const std::string& text) {
    if (Blank(text)) return std::nullopt;
    std::vector<RewardsInfo> out;
    for (std::string_view piece : Split(text, '|')) {
        if (Blank(piece)) continue;
        auto fields = Split(piece, ',');
        // "1001,5|7|1002,100" gives two entries: "7" has no count and is dropped.
        if (fields.size() < 2) continue;
        out.push_back({ParseOrZero<int32_t>(fields[0]), ParseOrZero<int64_t>(fields[1])});
    }
    return out;
}

bool RewardsInfo::IsEqual(const std::vector<RewardsInfo>* a, const std::vector<RewardsInfo>* b) {
    if (!a || !b || a->size() != b->size()) return false;
    // Sorts copies, so the caller's lists keep their order.
    auto x = *a, y = *b;
    auto byId = [](const RewardsInfo& l, const RewardsInfo& r) { return l.itemId < r.itemId; };
    // Equal ids keep their order, so (1,5),(1,7) does not match (1,7),(1,5), though (2,9),(1,5)
    // matches (1,5),(2,9).
    std::stable_sort(x.begin(), x.end(), byId);
    std::stable_sort(y.begin(), y.end(), byId);
    return x == y;
}

std::string BlacklistInfo::ListToString(const std::vector<BlacklistInfo>* list) {
    if (!list || list->empty()) return {};
    std::string out;
    for (auto& e : *list) {
        out += GameChannelName(e.channel);
        if (e.versionList)
            for (auto& v : *e.versionList)
                out += "," + v;
        out += "|";
    }
    return TrimTrailingBars(std::move(out));
}

std::optional<std::vector<BlacklistInfo>> BlacklistInfo::StringToList(const std::string& text) {
    if (Blank(text)) return std::nullopt;
    std::vector<BlacklistInfo> out;
    for (std::string_view piece : Split(text, '|')) {
        if (Blank(piece)) continue;
        auto fields = Split(piece, ',');
        BlacklistInfo e;
        // Split returns at least one piece, so fields[0] exists even without a comma.
        e.channel = ParseGameChannel(fields[0]).value_or(GameChannel::None);
        // Set even without versions, so "None" gives an empty list, not a missing one.
        e.versionList.emplace();
        for (size_t i = 1; i < fields.size(); ++i)
            e.versionList->emplace_back(fields[i]);
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace Lumo::Service::Protocol
