/*
 * Decodes the primitive values of one table file from a byte span, moving a single read cursor
 * forward. Each reader checks that enough bytes are left, assembles the value from offsets
 * relative to the cursor, and then advances; strings and counts begin with a compact integer. A
 * failed read raises an exception with the file name and the cursor position. Text leaves as valid
 * UTF-8: well-formed bytes are copied as they are, others go through a replacing copy.
 */
#include "config/TableBuffer.h"

#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "framework/base/Exceptions.h"

namespace cfg {

TableBuffer::TableBuffer(std::span<const uint8_t> bytes, std::string_view name) : bytes_(bytes), name_(name) {
    // The cursor and the sizes are int32_t, so a larger span could not be indexed.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw Lumo::ArgumentOutOfRangeError("config table file \"" + name_ + "\" is larger than 2 GiB");
    writerIndex_ = static_cast<int32_t>(bytes.size());
}

void TableBuffer::Fail(std::string_view what) const {
    std::string msg = "config table file";
    if (!name_.empty()) msg += " \"" + name_ + "\"";
    msg += ": ";
    msg += what;
    // Readers fail before they advance, so this is the first byte of the value; for a string it is
    // the first byte after its length.
    msg += " at byte " + std::to_string(readerIndex_);
    throw Lumo::ConfigFormatError(msg);
}

void TableBuffer::NeedFailed(int32_t n) const {
    Fail("read past the end of the data (" + std::to_string(n) + " bytes needed, " + std::to_string(Size()) +
         " left)");
}

bool TableBuffer::ReadBool() {
    Need(1);
    return bytes_[static_cast<size_t>(readerIndex_++)] != 0;
}

int32_t TableBuffer::ReadInt() {
    Need(1);
    uint32_t h = At(0);
    uint32_t v;
    int32_t n;
    // The leading one bits of the first byte give the length and its other bits the top of the
    // value, high byte first. 0x81 0x2C takes two bytes: 0x01 << 8 | 0x2C = 300.
    if (h < 0x80) {
        v = h, n = 1;
    } else if (h < 0xC0) {
        Need(2);
        v = (h & 0x3F) << 8 | At(1), n = 2;
    } else if (h < 0xE0) {
        Need(3);
        v = (h & 0x1F) << 16 | uint32_t(At(1)) << 8 | At(2), n = 3;
    } else if (h < 0xF0) {
        Need(4);
        v = (h & 0x0F) << 24 | uint32_t(At(1)) << 16 | uint32_t(At(2)) << 8 | At(3), n = 4;
    } else {
        // The first byte adds no bits here; the next four hold the whole 32-bit value, which is
        // how negative numbers fit: 0xF0 and four 0xFF bytes read as -1.
        Need(5);
        v = uint32_t(At(1)) << 24 | uint32_t(At(2)) << 16 | uint32_t(At(3)) << 8 | At(4), n = 5;
    }
    readerIndex_ += n;
    return static_cast<int32_t>(v);
}

int64_t TableBuffer::ReadLong() {
    Need(1);
    uint64_t h = At(0);
    int32_t n;
    uint64_t high;
    if (h < 0x80)
        n = 1, high = h;
    else if (h < 0xC0)
        n = 2, high = h & 0x3F;
    else if (h < 0xE0)
        n = 3, high = h & 0x1F;
    else if (h < 0xF0)
        n = 4, high = h & 0x0F;
    else if (h < 0xF8)
        n = 5, high = h & 0x07;
    else if (h < 0xFC)
        n = 6, high = h & 0x03;
    else if (h < 0xFE)
        n = 7, high = h & 0x01;
    else if (h == 0xFE)
        n = 8, high = 0;
    else
        n = 9, high = 0;
    // n counts the first byte too. 0xC1 0x00 0x02 gives n = 3 and high = 1, so the loop builds
    // 0x10002 = 65538.
    Need(n);
    uint64_t v = high;
    for (int32_t i = 1; i < n; ++i)
        v = v << 8 | At(i);
    readerIndex_ += n;
    return static_cast<int64_t>(v);
}

int16_t TableBuffer::ReadShort() {
    Need(1);
    uint32_t h = At(0);
    if (h < 0x80) {
        readerIndex_ += 1;
        return static_cast<int16_t>(h);
    }
    if (h < 0xC0) {
        Need(2);
        auto v = static_cast<int16_t>((h & 0x3F) << 8 | At(1));
        readerIndex_ += 2;
        return v;
    }
    // The two-byte form carries 14 bits, so negative shorts and those from 16384 up need this
    // marker and two plain bytes: 0xFF 0xFF 0xFE is -2.
    if (h == 0xFF) {
        Need(3);
        auto v = static_cast<int16_t>(static_cast<uint16_t>(uint32_t(At(1)) << 8 | At(2)));
        readerIndex_ += 3;
        return v;
    }
    Fail("invalid first byte of a short");
}

float TableBuffer::ReadFloat() {
    Need(4);
    uint32_t bits = 0;
    // Taking the last byte first makes the result independent of the host's byte order: 00 00 80
    // 3F becomes 0x3F800000, which is 1.0.
    for (int32_t i = 3; i >= 0; --i)
        bits = bits << 8 | At(i);
    readerIndex_ += 4;
    return std::bit_cast<float>(bits);
}

double TableBuffer::ReadDouble() {
    Need(8);
    uint64_t bits = 0;
    for (int32_t i = 7; i >= 0; --i)
        bits = bits << 8 | At(i);
    readerIndex_ += 8;
    return std::bit_cast<double>(bits);
}

std::string TableBuffer::ReadString() {
    int32_t n = ReadInt();
    // The length counts bytes, not characters; zero or a negative length means empty text.
    if (n < 1) return {};
    Need(n);
    const uint8_t* p = bytes_.data() + readerIndex_;
    readerIndex_ += n;
    if (IsValidUtf8(p, static_cast<size_t>(n)))
        return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
    std::string s;
    AppendUtf8Sanitized(s, p, static_cast<size_t>(n));
    return s;
}

int32_t TableBuffer::ReadSize() {
    int32_t n = ReadInt();
    if (n < 0) {
        std::string msg = "config table file";
        if (!name_.empty()) msg += " \"" + name_ + "\"";
        throw Lumo::ArgumentOutOfRangeError(msg + ": negative collection count " + std::to_string(n) +
                                            " before byte " + std::to_string(readerIndex_));
    }
    // A count of 1000 with 12 bytes left comes back as 12.
    return n < Size() ? n : Size();
}

namespace {

// Length of the well-formed prefix of the sequence starting at p[0]: the full length when the
// sequence is valid, else how many bytes form its maximal subpart (at least 1).
size_t Utf8Sequence(const uint8_t* p, size_t n, bool& valid) {
    uint8_t b0 = p[0];
    valid = true;
    if (b0 < 0x80) return 1;
    size_t len;
    // Bounds for the second byte. The narrowed ones shut out overlong forms (0xE0, 0xF0),
    // surrogates (0xED) and code points above U+10FFFF (0xF4).
    uint8_t lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        len = 2;
    else if (b0 == 0xE0)
        len = 3, lo = 0xA0;
    else if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF)
        len = 3;
    else if (b0 == 0xED)
        len = 3, hi = 0x9F;
    else if (b0 == 0xF0)
        len = 4, lo = 0x90;
    else if (b0 >= 0xF1 && b0 <= 0xF3)
        len = 4;
    else if (b0 == 0xF4)
        len = 4, hi = 0x8F;
    else {
        valid = false;
        return 1;
    }
    for (size_t i = 1; i < len; ++i) {
        if (i >= n) {
            valid = false;
            return i;
        }
        uint8_t b = p[i];
        uint8_t l = i == 1 ? lo : 0x80, h = i == 1 ? hi : 0xBF;
        // In E4 B8 41 the third byte breaks the sequence and 2 is returned, so the caller can take
        // 41 as a new start.
        if (b < l || b > h) {
            valid = false;
            return i;
        }
    }
    return len;
}

} // namespace

bool IsValidUtf8(const uint8_t* p, size_t n) {
    size_t i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time, the common case of keys and names.
        while (i + 8 <= n) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if (w & 0x8080808080808080ull) break;
            i += 8;
        }
        // The block loop may have ended exactly at n, where p[i] would lie outside the text.
        if (i >= n) break;
        uint8_t b0 = p[i];
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        // The common three-byte form (most Chinese characters) without the general checks.
        if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) {
            if (i + 3 > n || (p[i + 1] & 0xC0) != 0x80 || (p[i + 2] & 0xC0) != 0x80) return false;
            i += 3;
            continue;
        }
        bool valid;
        size_t len = Utf8Sequence(p + i, n - i, valid);
        if (!valid) return false;
        i += len;
    }
    return true;
}

void AppendUtf8Sanitized(std::string& out, const uint8_t* p, size_t n) {
    size_t i = 0;
    // Most texts are valid: scan first, copy once.
    while (i < n) {
        bool valid;
        size_t len = Utf8Sequence(p + i, n - i, valid);
        if (!valid) break;
        i += len;
    }
    out.append(reinterpret_cast<const char*>(p), i);
    while (i < n) {
        bool valid;
        size_t len = Utf8Sequence(p + i, n - i, valid);
        if (valid)
            out.append(reinterpret_cast<const char*>(p + i), len);
        else
            out.append("\xEF\xBF\xBD");
        // len is at least 1 for invalid input too, so the loop advances. 41 FF 42 comes out as 41
        // EF BF BD 42.
        i += len;
    }
}

} // namespace cfg
