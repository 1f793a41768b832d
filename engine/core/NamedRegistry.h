#pragma once
// Classes chosen by a name in data (component types, asset kinds, and views, storage models,
// skills and impacts as they land) are kept in one of these, with one rule:
//  - the same (name, type) registered again is a no-op (modules register once per test case);
//  - the same name for another type, or another name for the same type, fails with
//    std::logic_error naming both, since content would otherwise silently mean something else.
// Entries stay in registration order and never move, so pointers to them stay valid.
// `Entry` carries `std::string name` and `std::type_index type`.
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Engine {

// A readable name of a C++ type for messages.
std::string ReadableTypeName(std::type_index type);

template <class Entry> class NamedRegistry {
public:
    // `what` names an entry in messages: "component type", "asset kind".
    explicit NamedRegistry(const char* what) : what_(what) {}
    // The lookups point into the entries: a move keeps them, a copy would not.
    NamedRegistry(const NamedRegistry&) = delete;
    NamedRegistry& operator=(const NamedRegistry&) = delete;
    NamedRegistry(NamedRegistry&&) = default;

    // Adds `e` under the rule above; gives the entry kept.
    const Entry& Add(Entry e) {
        const Entry* byName = Find(std::string_view(e.name));
        const Entry* byType = Find(e.type);
        if (byName && byName == byType) return *byName;
        if (byName)
            throw std::logic_error(std::string(what_) + " \"" + e.name + "\" is already registered for " +
                                   ReadableTypeName(byName->type) + "; cannot register it for " +
                                   ReadableTypeName(e.type));
        if (byType)
            throw std::logic_error(ReadableTypeName(e.type) + " is already registered as " + what_ + " \"" +
                                   byType->name + "\"; cannot register it as \"" + e.name + "\"");
        entries_.push_back(std::move(e));
        const Entry& kept = entries_.back();
        byName_.emplace(kept.name, &kept);
        byType_.emplace(kept.type, &kept);
        return kept;
    }

    const Entry* Find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }
    const Entry* Find(std::type_index type) const {
        auto it = byType_.find(type);
        return it == byType_.end() ? nullptr : it->second;
    }
    // Every entry, in registration order.
    const std::deque<Entry>& All() const { return entries_; }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const char* what_;
    std::deque<Entry> entries_;
    std::unordered_map<std::string, const Entry*, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, const Entry*> byType_;
};

} // namespace Engine
