#pragma once
// The JSON form of backend records. A record lists its members once, in wire order:
//
//   template <class V> void Fields(V& v) {
//       v("userId", userId);
//       v("authSource", authSource);      // enums travel as their integer value
//       v("info", info);                  // std::optional<Record>: an object or null
//       v("infos", infos);                // std::optional<std::vector<...>>: an array or null
//       ResponseBase::Fields(v);          // a response carries errorCode and errorMessage too
//   }
//
// That list drives both directions: ToJson writes compact JSON in that order; FromJson maps the
// members by exact name, skips the ones the record does not declare and leaves the absent ones at
// their defaults. A null text reads as the empty text. A mistyped value (a text where a number
// belongs, a fraction in an integer, a number out of range) raises WireFormatError.
//
// The strict reading (the backend's view of a request) also refuses an enumeration value the enum
// does not name; absent and null members read as in the plain reading.
//
// Text nested deeper than kMaxJsonDepth arrays and objects is refused before any tree is built.
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Lumo::Service::Protocol {

struct WireFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Text that is not JSON. what() is the parser's message, which may quote the bytes it met: for
// a secret or an archive, report only where it stopped.
struct JsonSyntaxError : WireFormatError {
    JsonSyntaxError(const std::string& what, size_t line, size_t column)
        : WireFormatError(what), line(line), column(column) {}
    size_t line, column; // from 1
    std::string Where() const {
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }
};

// Deeper than any record goes; deep enough for every one of them.
inline constexpr size_t kMaxJsonDepth = 32;

namespace detail {

// An enum states which values it names through `constexpr bool IsDefined(E)`, found by
// argument-dependent lookup.
template <class E>
concept CheckedEnum = std::is_enum_v<E> && requires(E e) {
    { IsDefined(e) } -> std::same_as<bool>;
};

class JsonNode; // a parsed JSON value; only WireFormat.cpp sees its insides

} // namespace detail

class WireWriter;
class WireReader;

// A value with a text form of its own (a date).
template <class T>
concept WireText = requires(const T& t, std::string_view s) {
    { t.ToWireText() } -> std::same_as<std::string>;
    { T::FromWireText(s) } -> std::same_as<std::optional<T>>;
};

template <class T>
concept WireRecord = requires(T& t, WireWriter& w, WireReader& r) {
    t.Fields(w);
    t.Fields(r);
};

// Writes compact JSON text.
class WireWriter {
public:
    void operator()(const char* key, const int32_t& v) { Key(key), Int(v); }
    void operator()(const char* key, const int64_t& v) { Key(key), Int(v); }
    void operator()(const char* key, const bool& v) { Key(key), out_ += v ? "true" : "false"; }
    void operator()(const char* key, const double& v) { Key(key), Double(v); }
    void operator()(const char* key, const std::string& v) { Key(key), String(v); }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(const char* key, const E& v) { Key(key), Int(static_cast<int64_t>(v)); }
    template <WireRecord R> void operator()(const char* key, const R& r) { Key(key), Record(r); }
    template <WireText T> void operator()(const char* key, const T& v) { Key(key), String(v.ToWireText()); }
    template <class T> void operator()(const char* key, const std::optional<T>& v) {
        if (v) {
            (*this)(key, *v);
        } else {
            Key(key);
            out_ += "null";
        }
    }
    template <class T> void operator()(const char* key, const std::vector<T>& list) {
        Key(key);
        out_ += '[';
        bool first = true;
        for (const T& e : list) {
            if (!first) out_ += ',';
            first = false;
            (*this)(nullptr, e);
        }
        out_ += ']';
    }

    template <WireRecord R> void Record(const R& r) {
        out_ += '{';
        first_ = true;
        const_cast<R&>(r).Fields(*this);
        out_ += '}';
        first_ = false;
    }
    std::string Take() { return std::move(out_); }

private:
    // A null key is an array element: no name, and the caller placed the comma.
    void Key(const char* key);
    void Int(int64_t v);
    void Double(double v);
    void String(const std::string& v);

    std::string out_;
    bool first_ = true;
};

// Reads one JSON object (or array element) into a record.
class WireReader {
public:
    WireReader(const detail::JsonNode* node, bool strict) : node_(node), strict_(strict) {}

    void operator()(const char* key, int32_t& v);
    void operator()(const char* key, int64_t& v);
    void operator()(const char* key, bool& v);
    void operator()(const char* key, double& v);
    void operator()(const char* key, std::string& v);
    template <class E>
    requires std::is_enum_v<E>
    void operator()(const char* key, E& v) {
        auto raw = static_cast<int32_t>(v);
        (*this)(key, raw);
        v = static_cast<E>(raw);
        if constexpr (detail::CheckedEnum<E>) {
            if (strict_ && !IsDefined(v)) Fail(key, "is not a known value");
        }
    }
    template <WireText T> void operator()(const char* key, T& v) {
        std::string text;
        const detail::JsonNode* n = Member(key);
        if (!n) return;
        if (IsNull(n)) Fail(key, "must not be null");
        WireReader self(n, strict_);
        self.element_ = true;
        self.path_ = Path(key);
        self(nullptr, text);
        auto parsed = T::FromWireText(text);
        if (!parsed) Fail(key, "is not in its text form");
        v = *parsed;
    }
    template <WireRecord R> void operator()(const char* key, R& r) {
        const detail::JsonNode* n = Member(key);
        if (!n) return;
        if (IsNull(n)) {
            r = R{};
            return;
        }
        ReadObject(n, key, r);
    }
    template <WireRecord R> void operator()(const char* key, std::optional<R>& r) {
        const detail::JsonNode* n = Member(key);
        if (!n) return;
        if (IsNull(n)) {
            r.reset();
            return;
        }
        r.emplace();
        ReadObject(n, key, *r);
    }
    template <class T> void operator()(const char* key, std::optional<std::vector<T>>& list) {
        const detail::JsonNode* n = Member(key);
        if (!n) return;
        if (IsNull(n)) {
            list.reset();
            return;
        }
        size_t count = ArraySize(n, key);
        list.emplace();
        list->resize(count);
        for (size_t i = 0; i < count; ++i) {
            WireReader elem(Element(n, i), strict_);
            elem.path_ = Path(key) + "[" + std::to_string(i) + "]";
            elem.element_ = true;
            elem(nullptr, (*list)[i]);
        }
    }

    // The whole node as a record (the reader's own object).
    template <WireRecord R> void ReadRoot(R& r) {
        RequireObject(node_, "");
        r.Fields(*this);
    }

private:
    template <WireRecord R> void ReadObject(const detail::JsonNode* n, const char* key, R& r) {
        RequireObject(n, key);
        WireReader inner(n, strict_);
        inner.path_ = Path(key);
        r.Fields(inner);
    }
    // The member's node; null when it is absent.
    const detail::JsonNode* Member(const char* key);
    bool IsNull(const detail::JsonNode* n) const;
    size_t ArraySize(const detail::JsonNode* n, const char* key);
    const detail::JsonNode* Element(const detail::JsonNode* n, size_t i) const;
    void RequireObject(const detail::JsonNode* n, const char* key);
    std::string Path(const char* key) const;
    [[noreturn]] void Fail(const char* key, const char* what) const;

    const detail::JsonNode* node_;
    bool strict_;
    bool element_ = false;
    std::string path_;
};

namespace detail {
const JsonNode* NodeOf(const nlohmann::json& value);
// Raises WireFormatError when the text nests deeper than kMaxJsonDepth (strings are skipped).
void CheckDepth(std::string_view text);
// Line and column (from 1) of the parser's byte position (counted from 1) in the text.
std::pair<size_t, size_t> LineAndColumn(std::string_view text, size_t byte);
// Parses text as JSON; raises WireFormatError with the parser's message. The holder owns the value.
class ParsedJson {
public:
    explicit ParsedJson(std::string_view text);
    ~ParsedJson();
    ParsedJson(const ParsedJson&) = delete;
    ParsedJson& operator=(const ParsedJson&) = delete;
    const JsonNode* Root() const { return root_; }

private:
    const JsonNode* root_;
};
} // namespace detail

template <WireRecord R> std::string ToJson(const R& r) {
    WireWriter w;
    w.Record(r);
    return w.Take();
}

// Maps JSON text onto `r`; raises WireFormatError for text that is not a JSON object or a
// member of the wrong type.
template <WireRecord R> void FromJson(std::string_view text, R& r, bool strict = false) {
    detail::ParsedJson json(text);
    WireReader reader(json.Root(), strict);
    reader.ReadRoot(r);
}
// Maps an already parsed JSON value (a settings asset) onto `r`.
template <WireRecord R> void FromJsonValue(const nlohmann::json& value, R& r, bool strict = false) {
    WireReader reader(detail::NodeOf(value), strict);
    reader.ReadRoot(r);
}
template <WireRecord R> R FromJson(std::string_view text, bool strict = false) {
    R r{};
    FromJson(text, r, strict);
    return r;
}

// As FromJson for text that holds a secret (a settings file): the error names `source` and, for
// text that is not JSON, only the line and column, never the bytes there.
template <WireRecord R> R FromSecretJson(std::string_view text, const std::string& source) {
    try {
        return FromJson<R>(text);
    } catch (const JsonSyntaxError& e) {
        throw WireFormatError(source + ": not JSON at " + e.Where());
    } catch (const WireFormatError& e) {
        throw WireFormatError(source + ": " + e.what());
    }
}

} // namespace Lumo::Service::Protocol
