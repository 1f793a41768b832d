/*
 * Out-of-line parts of the record visitors: their error raising, the collection count check and
 * the number formatting.
 */
#include "config/ConfigRecord.h"

#include <charconv>
#include <limits>

#include "framework/base/Exceptions.h"

namespace cfg {

// Called after both key and value have been read, so the reported position lies past the repeated
// entry.
void ReadVisitor::DuplicateMapKey() const {
    std::string msg = "config table file";
    if (!buf_.Name().empty()) msg += " \"" + std::string(buf_.Name()) + "\"";
    throw Lumo::ArgumentError(msg + ": a dictionary holds the same key twice (before byte " +
                              std::to_string(buf_.ReaderIndex()) + ")");
}

void WriteVisitor::WriteCount(size_t n) {
    if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw Lumo::ArgumentOutOfRangeError("collection too large for a table file");
    w_.WriteSize(static_cast<int32_t>(n));
}

void WriteVisitor::MissingKind() {
    throw Lumo::ArgumentError("a polymorphic field holds no record of a known kind");
}

void AppendNumber(std::string& out, int64_t v) {
    char buf[24];
    // The longest int64_t, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendNumber(std::string& out, double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Widening to double first would print 0.1f as 0.10000000149011612; the float form gives 0.1.
void AppendNumber(std::string& out, float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// An empty std::function is refused up front, even for a record with no text to translate.
void RequireTranslator(const Translator& t) {
    if (!t) throw Lumo::NullReferenceError("translator");
}

} // namespace cfg
