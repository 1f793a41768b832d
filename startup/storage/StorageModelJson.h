#pragma once
// The JSON mapping of storage models, for the .cpp files that register them. A model declares its
// members once in `template <class V> void Fields(V& v) { v("name", member); ... }`; they are
// written in that order under their own names (nested records as objects, lists as arrays, maps
// as objects with text keys) and read back with unknown members skipped and missing ones left at
// their defaults. A class without Fields may bring its own to_json / from_json instead.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "startup/storage/StorageModelRegistry.h"

namespace Lumo::Game::Storage {
namespace detail {

struct FieldProbe {
    template <class T, class... Rest> void operator()(const char*, T&, Rest&&...) {}
};
template <class T>
concept HasFields = requires(T& t, FieldProbe& v) {
    t.Fields(v);
};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
// A shared record (one object seen from the model and its storage model) is written as the record
// itself, or null.
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
concept MapLike = requires {
    typename T::key_type;
    typename T::mapped_type;
}
&&!std::is_same_v<T, std::string>;

template <class K> std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_enum_v<K>)
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    else
        return std::to_string(key);
}

template <class K> K KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        static_assert(std::is_integral_v<K> || std::is_enum_v<K>,
                      "storage model map keys are texts, integers or enumerations");
        using I = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>,
                                              std::type_identity<K>>::type;
        // The key text itself stays out of the message: it comes from the archive.
        I v{};
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            throw std::invalid_argument("a map key is not an integer its type can hold");
        return static_cast<K>(v);
    }
}

// The member and the model being read, for warnings; both are names of the code, never texts
// of the archive.
inline thread_local const char* tReadingMember = nullptr;
inline thread_local const char* tReadingModel = nullptr;
struct ReadingMember {
    explicit ReadingMember(const char* name) : previous(tReadingMember) { tReadingMember = name; }
    ~ReadingMember() { tReadingMember = previous; }
    ReadingMember(const ReadingMember&) = delete;
    ReadingMember& operator=(const ReadingMember&) = delete;
    const char* previous;
};

// A number that no integer of the member's type holds (a fraction, 1e300, 2^63), or a number
// member that is null or not finite: warned about, and the member keeps its default.
void WarnNotAnInteger();

// An integer member from a JSON integer in its type's range only; a fraction or a number out of
// range would be undefined behaviour to convert. Other JSON types raise, as they always have.
template <class I, class J> void ReadInteger(const J& j, I& value) {
    if (j.is_number_unsigned()) {
        const auto v = j.template get<uint64_t>();
        if (std::in_range<I>(v)) {
            value = static_cast<I>(v);
            return;
        }
    } else if (j.is_number_integer()) {
        const auto v = j.template get<int64_t>();
        if (std::in_range<I>(v)) {
            value = static_cast<I>(v);
            return;
        }
    } else if (!j.is_number()) {
        throw std::invalid_argument("expected an integer, found " + std::string(j.type_name()));
    }
    WarnNotAnInteger();
}

template <class T> void Write(std::string& out, const T& value);
template <class J, class T> void Read(const J& j, T& value);

// The text as an order-kept tree, as nlohmann::ordered_json::parse gives it (a repeated member
// keeps its first place and its last value; parse_error for what is not JSON), in time linear in
// the text: the library's own parse looks every member up among those before it.
nlohmann::ordered_json ParseOrdered(std::string_view text);

// A JSON string as the library's compact dump writes it (UTF-8 kept; quote, backslash and
// control characters escaped). Raises on text that is not UTF-8, as the library does.
void AppendString(std::string& out, std::string_view text);
void AppendDouble(std::string& out, double value);

// A member's name as written after another member: a comma, the quoted name and a colon (the
// first member skips the comma). Names are the code's own texts, so each is quoted once per thread.
std::string_view MemberPrefix(const char* name);

struct FieldWriter {
    std::string& out;
    bool first = true;
    template <class T, class... Rest> void operator()(const char* name, T& value, Rest&&...) {
        const std::string_view prefix = MemberPrefix(name);
        out.append(first ? prefix.substr(1) : prefix);
        first = false;
        Write(out, value);
    }
};
template <class J> struct FieldReader {
    const J& j;
    template <class T, class... Rest> void operator()(const char* name, T& value, Rest&&...) {
        if (auto it = j.find(name); it != j.end()) {
            ReadingMember member(name);
            Read(*it, value);
        }
    }
};

// Written straight as text: a model of thousands of entries is one pass, with no tree built.
template <class T> void Write(std::string& out, const T& value) {
    if constexpr (HasFields<T>) {
        out += '{';
        FieldWriter w{out};
        const_cast<T&>(value).Fields(w);
        out += '}';
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& e : value) {
            if (!first) out += ',';
            first = false;
            Write(out, static_cast<const typename T::value_type&>(e));
        }
        out += ']';
    } else if constexpr (IsOptional<T>::value || IsShared<T>::value) {
        if (value)
            Write(out, *value);
        else
            out += "null";
    } else if constexpr (MapLike<T>) {
        out += '{';
        bool first = true;
        for (const auto& [k, v] : value) {
            if (!first) out += ',';
            first = false;
            using K = std::remove_cvref_t<decltype(k)>;
            if constexpr ((std::is_integral_v<K> && !std::is_same_v<K, bool>) || std::is_enum_v<K>) {
                // Digits need no escapes: written in place, with no text made for the key.
                using I = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>,
                                                      std::type_identity<K>>::type;
                char buf[26];
                buf[0] = '"';
                auto r = std::to_chars(buf + 1, buf + sizeof buf - 2, static_cast<I>(k));
                r.ptr[0] = '"';
                r.ptr[1] = ':';
                out.append(buf, r.ptr + 2);
            } else {
                AppendString(out, KeyText(k));
                out += ':';
            }
            Write(out, v);
        }
        out += '}';
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        Write(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        out.append(buf, static_cast<size_t>(r.ptr - buf));
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendDouble(out, static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        AppendString(out, value);
    } else {
        out += nlohmann::json(value).dump();
    }
}

// Reads from nlohmann::json or, as the archive does, from nlohmann::ordered_json, whose objects
// keep the order of the text, so a map of insertion order comes back in that order.
template <class J, class T> void Read(const J& j, T& value) {
    if constexpr (HasFields<T>) {
        if (!j.is_object())
            throw std::invalid_argument("expected an object, found " + std::string(j.type_name()));
        FieldReader<J> r{j};
        value.Fields(r);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array())
            throw std::invalid_argument("expected an array, found " + std::string(j.type_name()));
        value.clear();
        for (const auto& e : j)
            Read(e, value.emplace_back());
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            value.reset();
        } else {
            value.emplace();
            Read(j, *value);
        }
    } else if constexpr (IsShared<T>::value) {
        if (j.is_null()) {
            value.reset();
        } else {
            value = std::make_shared<typename T::element_type>();
            Read(j, *value);
        }
    } else if constexpr (MapLike<T>) {
        if (!j.is_object())
            throw std::invalid_argument("expected an object, found " + std::string(j.type_name()));
        value.clear();
        for (auto it = j.begin(); it != j.end(); ++it)
            Read(it.value(), value[KeyFromText<typename T::key_type>(it.key())]);
    } else if constexpr (std::is_same_v<T, bool>) {
        j.get_to(value);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw = static_cast<std::underlying_type_t<T>>(value);
        ReadInteger(j, raw);
        value = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(j, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        // A value that was not finite is written as null; either way the member keeps its default
        // rather than the whole model being dropped.
        if (j.is_null()) return WarnNotAnInteger();
        if (!j.is_number())
            throw std::invalid_argument("expected a number, found " + std::string(j.type_name()));
        const double d = j.template get<double>();
        if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return WarnNotAnInteger();
        value = static_cast<T>(d);
    } else if constexpr (requires { j.get_to(value); }) {
        j.get_to(value);
    } else {
        nlohmann::json(j).get_to(value); // a mapping of its own, written for nlohmann::json
    }
}

} // namespace detail

// Lists model class T (default-constructible, with Fields or its own JSON mapping) under its full
// class name `type` in the registry.
template <class T>
const StorageModelType&
RegisterStorageModel(std::string type, StorageModelRegistry& registry = StorageModelRegistry::Global()) {
    static_assert(std::is_default_constructible_v<T>,
                  "a storage model starts from its no-argument constructor");
    return registry.Add(StorageModelType{
        std::string(kStorageAssembly), std::move(type), typeid(T),
        []() -> std::shared_ptr<void> { return std::make_shared<T>(); },
        [](const void* model, std::string& out) { detail::Write(out, *static_cast<const T*>(model)); },
        [](const nlohmann::ordered_json& data) -> std::shared_ptr<void> {
            auto model = std::make_shared<T>();
            detail::Read(data, *model);
            return model;
        }});
}

} // namespace Lumo::Game::Storage
