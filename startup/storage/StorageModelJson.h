#pragma once
// The JSON mapping of storage models, for the .cpp files that register them. A model declares its
// members once in `template <class V> void Fields(V& v) { v("name", member); ... }`; they are
// written in that order under their own names (nested records as objects, lists as arrays, maps
// as objects with text keys) and read back with unknown members skipped and missing ones left at
// their defaults. A class without Fields may bring its own to_json / from_json instead.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Text appended to a byte buffer through a pointer: each piece costs one room check and a copy,
// with no call out per number or member name. Room is made ahead in large steps; the buffer holds
// exactly the text written once Finish (or the destructor) has run.
class TextOut {
public:
    // Appends after what `buffer` holds, with room made at once for about `expect` bytes.
    explicit TextOut(std::vector<uint8_t>& buffer, size_t expect = 0);
    ~TextOut() { Finish(); }
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    // At least `n` bytes to write at the pointer given; Advance then says where the text ends.
    char* Room(size_t n) {
        if (static_cast<size_t>(end_ - at_) < n) Grow(n);
        return at_;
    }
    void Advance(char* to) { at_ = to; }
    void Put(char c) { *Room(1) = c, ++at_; }
    void Put(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        at_ += text.size();
    }
    TextOut& operator+=(char c) { return Put(c), *this; }
    TextOut& operator+=(std::string_view text) { return Put(text), *this; }
    // Bytes of the buffer up to the text's end.
    size_t Size() const { return static_cast<size_t>(at_ - Base()); }
    // Cuts the text back to `size` bytes of the buffer.
    void Truncate(size_t size) { at_ = Base() + size; }
    // Trims the buffer to the text.
    void Finish();

private:
    char* Base() const { return reinterpret_cast<char*>(buffer_.data()); }
    void Grow(size_t n);

    std::vector<uint8_t>& buffer_;
    char* at_ = nullptr;
    char* end_ = nullptr;
};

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

// Decimal digits written two at a time; the groups of a number are worked out side by side.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
inline void PutPair(char* q, uint32_t x) {
    q[0] = kDigitPairs[2 * x];
    q[1] = kDigitPairs[2 * x + 1];
}
inline void PutFour(char* q, uint32_t x) {
    PutPair(q, x / 100);
    PutPair(q + 2, x % 100);
}

// The decimal digits of `v` at `p`, as std::to_chars writes them; the end of the digits.
template <class U> char* PutDecimal(char* p, U v) {
    static_assert(std::is_unsigned_v<U>);
    static constexpr uint64_t kPowers[] = {1ull,
                                           10ull,
                                           100ull,
                                           1000ull,
                                           10000ull,
                                           100000ull,
                                           1000000ull,
                                           10000000ull,
                                           100000000ull,
                                           1000000000ull,
                                           10000000000ull,
                                           100000000000ull,
                                           1000000000000ull,
                                           10000000000000ull,
                                           100000000000000ull,
                                           1000000000000000ull,
                                           10000000000000000ull,
                                           100000000000000000ull,
                                           1000000000000000000ull,
                                           10000000000000000000ull};
    // The digit count from the bit count (log10 2 ~ 1233 / 4096), off by at most the one compare.
    const int guess = (std::bit_width(static_cast<U>(v | 1u)) * 1233) >> 12;
    const int n = guess + (static_cast<uint64_t>(v | 1u) >= kPowers[guess]);
    char* const end = p + n;
    char* q = end;
    uint64_t rest = v;
    while (rest >= 100000000) {
        const auto eight = static_cast<uint32_t>(rest % 100000000);
        rest /= 100000000;
        q -= 8;
        PutFour(q, eight / 10000);
        PutFour(q + 4, eight % 10000);
    }
    auto w = static_cast<uint32_t>(rest);
    if (w >= 10000) {
        q -= 4;
        PutFour(q, w % 10000);
        w /= 10000;
    }
    if (w >= 100) {
        q -= 2;
        PutPair(q, w % 100);
        w /= 100;
    }
    if (w >= 10)
        PutPair(q - 2, w);
    else
        q[-1] = static_cast<char>('0' + w);
    return end;
}
template <class I> char* PutInteger(char* p, I v) {
    using U = std::make_unsigned_t<I>;
    if constexpr (std::is_signed_v<I>) {
        if (v < 0) {
            *p++ = '-';
            return PutDecimal(p, static_cast<U>(U(0) - static_cast<U>(v)));
        }
    }
    return PutDecimal(p, static_cast<U>(v));
}

template <class T> void Write(TextOut& out, const T& value);
template <class J, class T> void Read(const J& j, T& value);

// The text as an order-kept tree, as nlohmann::ordered_json::parse gives it (a repeated member
// keeps its first place and its last value; parse_error for what is not JSON), in time linear in
// the text: the library's own parse looks every member up among those before it.
nlohmann::ordered_json ParseOrdered(std::string_view text);

// A JSON string as the library's compact dump writes it (UTF-8 kept; quote, backslash and
// control characters escaped). Raises on text that is not UTF-8, as the library does.
void AppendString(TextOut& out, std::string_view text);
void AppendString(std::string& out, std::string_view text);
void AppendDouble(TextOut& out, double value);
// The compact text of a value with Fields, a list or a map (the back-ends of GameSave.h).
template <class T> std::string ToText(const T& value) {
    std::vector<uint8_t> bytes;
    {
        TextOut out(bytes);
        Write(out, value);
    }
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A member's name as written after another member: a comma, the quoted name and a colon (the
// first member skips the comma). Names are the code's own texts, so each is quoted once per thread.
std::string_view MemberPrefix(const char* name);

// The member prefixes of one record class in the order its Fields visits them, made on the first
// write of the class: a member then costs one compare of its name's address, no lookup.
struct FieldPrefixes {
    std::vector<const char*> names;
    std::vector<std::string> prefixes;
};
struct FieldPrefixCollector {
    FieldPrefixes& into;
    template <class T, class... Rest> void operator()(const char* name, T&, Rest&&...) {
        into.names.push_back(name);
        into.prefixes.emplace_back(MemberPrefix(name));
    }
};
template <class T> const FieldPrefixes& PrefixesOf(T& record) {
    static const FieldPrefixes table = [&] {
        FieldPrefixes t;
        FieldPrefixCollector collect{t};
        record.Fields(collect);
        return t;
    }();
    return table;
}

struct FieldWriter {
    TextOut& out;
    const FieldPrefixes& known;
    size_t index = 0;
    template <class T, class... Rest> void operator()(const char* name, T& value, Rest&&...) {
        // A Fields that visits other members than on its first write is looked up member by member.
        const std::string_view prefix = index < known.names.size() && known.names[index] == name
                                            ? known.prefixes[index]
                                            : MemberPrefix(name);
        out.Put(index == 0 ? prefix.substr(1) : prefix);
        ++index;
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
template <class T> void Write(TextOut& out, const T& value) {
    if constexpr (HasFields<T>) {
        out += '{';
        T& record = const_cast<T&>(value);
        FieldWriter w{out, PrefixesOf(record)};
        record.Fields(w);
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
                char* p = out.Room(26);
                p[0] = '"';
                char* end = PutInteger(p + 1, static_cast<I>(k));
                end[0] = '"';
                end[1] = ':';
                out.Advance(end + 2);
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
        out.Advance(PutInteger(out.Room(24), value));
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

// The same text appended to a string, for callers that keep it as one.
template <class T> void Write(std::string& text, const T& value) {
    std::vector<uint8_t> bytes;
    {
        TextOut out(bytes);
        Write(out, value);
    }
    text.append(bytes.begin(), bytes.end());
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
        std::string(kStorageAssembly),
        std::move(type),
        typeid(T),
        []() -> std::shared_ptr<void> { return std::make_shared<T>(); },
        [](const void* model, TextOut& out) { detail::Write(out, *static_cast<const T*>(model)); },
        [](const nlohmann::ordered_json& data) -> std::shared_ptr<void> {
            auto model = std::make_shared<T>();
            detail::Read(data, *model);
            return model;
        },
        {}});
}

} // namespace Lumo::Game::Storage
