/*
 * Turns records into compact JSON text and maps parsed JSON back onto them, on top of
 * nlohmann::json. Reading starts in ParsedJson, which checks the nesting, parses the text and owns
 * the tree; WireReader then walks borrowed pointers into that tree, so the holder must outlive the
 * reader. Each typed overload finds its node through Member, leaves the target alone when the
 * member is absent and ends in Fail when the type is wrong. Writing needs no tree: WireWriter
 * appends to one string, with first_ deciding where commas go.
 */
#include "startup/backend/WireFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace Lumo::Service::Protocol {

namespace {

// A JsonNode pointer is an nlohmann::json pointer under another type. J and N are the two
// directions of that cast, so only pointers that came out of N may go into J.
const nlohmann::json* J(const detail::JsonNode* n) {
    return reinterpret_cast<const nlohmann::json*>(n);
}
const detail::JsonNode* N(const nlohmann::json* j) {
    return reinterpret_cast<const detail::JsonNode*>(j);
}

// A whole number: an integer, or a float without a fraction (some writers give 3.0).
bool WholeNumber(const nlohmann::json& j, int64_t lo, int64_t hi, int64_t& out) {
    if (j.is_number_integer()) {
        // Compared before the cast: 18446744073709551615 would become -1 as int64_t and pass the
        // range check below.
        if (j.is_number_unsigned()) {
            auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(hi)) return false;
            out = static_cast<int64_t>(u);
        } else {
            out = j.get<int64_t>();
        }
        return out >= lo && out <= hi;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) return false;
        // hi + 1 is a power of two, exact as a double where hi itself may round up to it
        // (INT64_MAX becomes 2^63): a value at or above it does not fit.
        if (d < static_cast<double>(lo) || d >= static_cast<double>(hi) + 1.0) return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

} // namespace

namespace detail {

// Scans once with a counter and does not check that brackets match: the 33rd open level throws,
// while stray closers are ignored here and left to the parser.
void CheckDepth(std::string_view text) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // A backslash skips the next byte too, so an escaped quote does not end the string and
            // a bracket after it still counts as text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                throw WireFormatError("JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
}

std::pair<size_t, size_t> LineAndColumn(std::string_view text, size_t byte) {
    // The parser counts the byte it stopped at from 1.
    size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

} // namespace detail

// The name is written without escaping, so a key must hold no quotes, backslashes or control
// characters. Record sets first_ on entry and clears it on leaving, so a nested object starts
// without a comma and the member after it gets one: {"a":{"b":1},"c":2}.
void WireWriter::Key(const char* key) {
    if (!key) return;
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += key;
    out_ += "\":";
}

void WireWriter::Int(int64_t v) {
    out_ += std::to_string(v);
}

// The library's dump gives digits that read back to the same double, and null for NaN and the
// infinities.
void WireWriter::Double(double v) {
    out_ += nlohmann::json(v).dump();
}

void WireWriter::String(const std::string& v) {
    static const char* hex = "0123456789abcdef";
    out_ += '"';
    out_.reserve(out_.size() + v.size() + 1);
    // Unescaped stretches are copied in one append. For a, newline, b: the newline at i = 1
    // flushes "a", run becomes 2, the escape is written, and the append after the loop adds "b".
    size_t run = 0; // the start of the characters still to copy as they are
    for (size_t i = 0; i < v.size(); ++i) {
        const auto c = static_cast<unsigned char>(v[i]);
        // c is unsigned, so UTF-8 bytes from 0x80 up pass through unchanged instead of comparing
        // as negative.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out_.append(v, run, i - run);
        run = i + 1;
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\b':
            out_ += "\\b";
            break;
        case '\f':
            out_ += "\\f";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default:
            out_ += "\\u00";
            out_ += hex[c >> 4];
            out_ += hex[c & 15];
        }
    }
    out_.append(v, run, v.size() - run);
    out_ += '"';
}

// A null key means the reader's own node, as for array elements. On a node that is not an object
// find gives end(), which would look like an absent member; RequireObject rules that out before a
// record's Fields runs.
const detail::JsonNode* WireReader::Member(const char* key) {
    if (!key) return node_;
    const nlohmann::json& j = *J(node_);
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    return N(&*it);
}

bool WireReader::IsNull(const detail::JsonNode* n) const {
    return J(n)->is_null();
}

size_t WireReader::ArraySize(const detail::JsonNode* n, const char* key) {
    if (!J(n)->is_array()) Fail(key, "must be an array");
    return J(n)->size();
}

// Not range-checked: i must stay below the count that ArraySize gave.
const detail::JsonNode* WireReader::Element(const detail::JsonNode* n, size_t i) const {
    return N(&(*J(n))[i]);
}

void WireReader::RequireObject(const detail::JsonNode* n, const char* key) {
    if (!J(n)->is_object()) Fail(key, "must be an object");
}

// Builds the name used in errors: "name" under "infos[2]" gives "infos[2].name". ReadRoot's empty
// key on an empty path gives an empty text, which Fail shows as (root).
std::string WireReader::Path(const char* key) const {
    if (!key) return path_;
    return path_.empty() ? std::string(key) : path_ + "." + key;
}

void WireReader::Fail(const char* key, const char* what) const {
    std::string where = Path(key);
    throw WireFormatError("member \"" + (where.empty() ? std::string("(root)") : where) + "\" " + what);
}

// v changes only after the range check: 3.0 gives 3, while 3.5 and 2147483648 raise the error.
// Enumerations are read through this overload too.
void WireReader::operator()(const char* key, int32_t& v) {
    const detail::JsonNode* n = Member(key);
    if (!n) return;
    int64_t x = 0;
    if (!WholeNumber(*J(n), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), x))
        Fail(key, "must be a 32-bit whole number");
    v = static_cast<int32_t>(x);
}

void WireReader::operator()(const char* key, int64_t& v) {
    const detail::JsonNode* n = Member(key);
    if (!n) return;
    int64_t x = 0;
    if (!WholeNumber(*J(n), std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), x))
        Fail(key, "must be a 64-bit whole number");
    v = x;
}

void WireReader::operator()(const char* key, bool& v) {
    const detail::JsonNode* n = Member(key);
    if (!n) return;
    if (!J(n)->is_boolean()) Fail(key, "must be true or false");
    v = J(n)->get<bool>();
}

void WireReader::operator()(const char* key, double& v) {
    const detail::JsonNode* n = Member(key);
    if (!n) return;
    // is_number covers integers as well, so 5 reads as 5.0.
    if (!J(n)->is_number()) Fail(key, "must be a number");
    v = J(n)->get<double>();
}

void WireReader::operator()(const char* key, std::string& v) {
    const detail::JsonNode* n = Member(key);
    if (!n) return;
    if (J(n)->is_null()) {
        v.clear();
        return;
    }
    if (!J(n)->is_string()) Fail(key, "must be a text");
    v = J(n)->get<std::string>();
}

namespace detail {

// The node is borrowed: the caller's value must outlive the reader made on it.
const JsonNode* NodeOf(const nlohmann::json& value) {
    return N(&value);
}

ParsedJson::ParsedJson(std::string_view text) {
    CheckDepth(text);
    try {
        root_ = N(new nlohmann::json(nlohmann::json::parse(text)));
    } catch (const nlohmann::json::parse_error& e) {
        // parse_error derives from nlohmann::json::exception, so its handler must come first, or
        // the position would be lost.
        auto [line, column] = LineAndColumn(text, e.byte);
        throw JsonSyntaxError(e.what(), line, column);
    } catch (const nlohmann::json::exception& e) {
        throw WireFormatError(e.what());
    }
}

ParsedJson::~ParsedJson() {
    // Cast back so that delete runs the destructor of the real type.
    delete J(root_);
}

} // namespace detail

} // namespace Lumo::Service::Protocol
