/*
 * Appends values to bytes_ in the table file encoding. For integers the first byte tells, for the
 * type being written, how many bytes follow, and the value goes high byte first; floats and
 * doubles go low byte first. Negative integers take the longest form of their type.
 */
#include "config/TableWriter.h"

#include <bit>
#include <limits>

#include "framework/base/Exceptions.h"

namespace cfg {

void TableWriter::WriteInt(int32_t value) {
    auto u = static_cast<uint32_t>(value);
    if (value >= 0 && u < 0x80) {
        bytes_.push_back(static_cast<uint8_t>(u));
    } else if (value >= 0 && u < 0x4000) {
        // The shift binds tighter than the or. 300 is 0x012C, so the bytes are 0x81 and 0x2C.
        bytes_.push_back(static_cast<uint8_t>(0x80 | u >> 8));
        bytes_.push_back(static_cast<uint8_t>(u));
    } else if (value >= 0 && u < 0x200000) {
        bytes_.push_back(static_cast<uint8_t>(0xC0 | u >> 16));
        bytes_.push_back(static_cast<uint8_t>(u >> 8));
        bytes_.push_back(static_cast<uint8_t>(u));
    } else if (value >= 0 && u < 0x10000000) {
        bytes_.push_back(static_cast<uint8_t>(0xE0 | u >> 24));
        bytes_.push_back(static_cast<uint8_t>(u >> 16));
        bytes_.push_back(static_cast<uint8_t>(u >> 8));
        bytes_.push_back(static_cast<uint8_t>(u));
    } else {
        // Negative values and those from 0x10000000 up: the head carries no value bits, so -1
        // becomes 0xF0 and four 0xFF bytes.
        bytes_.push_back(0xF0);
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes_.push_back(static_cast<uint8_t>(u >> shift));
    }
}

void TableWriter::WriteLong(int64_t value) {
    auto u = static_cast<uint64_t>(value);
    // Writes head, then the low tail bytes of u, high byte first. Higher bits must already be in
    // head: 0x12345 takes put(0xC1, 2) and gives 0xC1, 0x23, 0x45.
    auto put = [&](uint8_t head, int tail) {
        bytes_.push_back(head);
        for (int i = tail - 1; i >= 0; --i)
            bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
    };
    if (value < 0)
        put(0xFF, 8);
    else if (u < (1ull << 7))
        bytes_.push_back(static_cast<uint8_t>(u));
    else if (u < (1ull << 14))
        put(static_cast<uint8_t>(0x80 | u >> 8), 1);
    else if (u < (1ull << 21))
        put(static_cast<uint8_t>(0xC0 | u >> 16), 2);
    else if (u < (1ull << 28))
        put(static_cast<uint8_t>(0xE0 | u >> 24), 3);
    else if (u < (1ull << 35))
        put(static_cast<uint8_t>(0xF0 | u >> 32), 4);
    else if (u < (1ull << 42))
        put(static_cast<uint8_t>(0xF8 | u >> 40), 5);
    else if (u < (1ull << 49))
        put(static_cast<uint8_t>(0xFC | u >> 48), 6);
    else if (u < (1ull << 56))
        put(0xFE, 7);
    else
        put(0xFF, 8);
}

void TableWriter::WriteShort(int16_t value) {
    auto u = static_cast<uint16_t>(value);
    if (value >= 0 && value < 0x80) {
        bytes_.push_back(static_cast<uint8_t>(u));
    } else if (value >= 0 && value < 0x4000) {
        bytes_.push_back(static_cast<uint8_t>(0x80 | u >> 8));
        bytes_.push_back(static_cast<uint8_t>(u));
    } else {
        // Also taken by every negative value: -2 gives 0xFF, 0xFF, 0xFE.
        bytes_.push_back(0xFF);
        bytes_.push_back(static_cast<uint8_t>(u >> 8));
        bytes_.push_back(static_cast<uint8_t>(u));
    }
}

void TableWriter::WriteFloat(float v) {
    // Shifting the bit pattern gives the same bytes on hosts of either byte order; 1.0f becomes 0,
    // 0, 0x80, 0x3F.
    auto bits = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void TableWriter::WriteDouble(double v) {
    auto bits = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void TableWriter::WriteString(std::string_view s) {
    // Keeps the cast below from wrapping to a negative length. The length counts bytes, not
    // characters, and an empty string is written as a single 0 byte.
    if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw Lumo::ArgumentOutOfRangeError("string too long for a table file");
    WriteInt(static_cast<int32_t>(s.size()));
    WriteBytes(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

} // namespace cfg
