// Golden vectors of the table encoding: what the pack's writer produces, we must read bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/TableBuffer.h"
#include "config/TableWriter.h"
#include "config/TypeId.h"
#include "framework/base/Exceptions.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Feeds hand-made byte arrays to the reader and compares the values, then does the reverse with
// the writer, so that both sides are pinned to fixed bytes and not merely to each other. Integers
// use a compact form: the leading one bits of the first byte tell how many bytes follow, and those
// run from high to low, whereas floats are little endian. A failed read is checked through the
// exception and the reader index it leaves behind. A round trip joins writer and reader, and the
// last test pins the 32-bit type ids derived from type names.
struct IntCase {
    Bytes bytes;
    int32_t value;
};

TEST(TableBuffer, CompactIntReadsEveryForm) {
    // The bits of the head below its length marker are the top bits of the value: 0x81 0x2C
    // without the 0x80 marker is 0x012C = 300. Two bytes thus hold 14 bits, up to 16383, and 16384
    // needs the three-byte form. From 0xF0 on, the four bytes after the head are the whole 32-bit
    // value.
    const IntCase cases[] = {
        {{0x00}, 0},
        {{0x7F}, 127},
        {{0x80, 0x80}, 128},
        {{0x81, 0x2C}, 300},
        {{0xBF, 0xFF}, 16383},
        {{0xC0, 0x40, 0x00}, 16384},
        {{0xE0, 0x20, 0x00, 0x00}, 2097152},
        {{0xF0, 0x10, 0x00, 0x00, 0x00}, 268435456},
        {{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, -1}, // the low bits of the 5-byte head do not count
        {{0x80, 0x05}, 5},                    // not minimal, still read
        {{0xF0, 0x80, 0x00, 0x00, 0x00}, INT32_MIN},
    };
    for (auto& c : cases) {
        cfg::TableBuffer buf(c.bytes);
        EXPECT_EQ(buf.ReadInt(), c.value);
        // Nothing may be left over: a right value with the wrong number of bytes consumed would
        // shift whatever is read after it.
        EXPECT_EQ(buf.Size(), 0);
    }
}

TEST(TableBuffer, CompactLongAndShort) {
    {
        // For a long the 0xF1 head still carries value bits, unlike in ReadInt: its low 1 sits
        // above four zero bytes, which makes 1 << 32.
        Bytes b = {0xF1, 0x00, 0x00, 0x00, 0x00};
        cfg::TableBuffer buf(b);
        EXPECT_EQ(buf.ReadLong(), 4294967296LL);
    }
    {
        Bytes b(9, 0xFF);
        cfg::TableBuffer buf(b);
        EXPECT_EQ(buf.ReadLong(), -1);
    }
    {
        Bytes b = {0xF1, 0x2A, 0x05, 0xF2, 0x00};
        cfg::TableBuffer buf(b);
        EXPECT_EQ(buf.ReadLong(), 5000000000LL);
    }
    {
        Bytes b = {0xFE, 0x01, 0, 0, 0, 0, 0, 0};
        cfg::TableBuffer buf(b);
        EXPECT_EQ(buf.ReadLong(), 1LL << 48);
    }
    {
        // A short has its own use of the 0xFF head, with two plain bytes after it: 0xFFFE is -2.
        // The one- and two-byte forms match those of an int.
        Bytes b = {0xFF, 0xFF, 0xFE, 0x81, 0x2C, 0x05};
        cfg::TableBuffer buf(b);
        EXPECT_EQ(buf.ReadShort(), -2);
        EXPECT_EQ(buf.ReadShort(), 300);
        EXPECT_EQ(buf.ReadShort(), 5);
    }
    // Heads of the longer integer forms are refused for a short, even where the bytes would
    // suffice: 0xC0 with two more bytes is a complete int.
    for (uint8_t head : {0xC0, 0xE5, 0xFE}) {
        Bytes b = {head, 0, 0};
        cfg::TableBuffer buf(b);
        EXPECT_THROW(buf.ReadShort(), Lumo::ConfigFormatError) << int(head);
    }
}

TEST(TableBuffer, FloatsAreLittleEndian) {
    // Read backwards, the first four bytes are 0x3F800000, the IEEE pattern of 1.0f, and the next
    // eight are 0x3FF0000000000000, 1.0 as a double.
    Bytes b = {0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    cfg::TableBuffer buf(b);
    EXPECT_EQ(buf.ReadFloat(), 1.0f);
    EXPECT_EQ(buf.ReadDouble(), 1.0);
}

TEST(TableBuffer, StringsAreSizedUtf8) {
    // The size is a compact int that counts bytes, not characters: 0xF0 with four 0xFF bytes is
    // -1, and 0x06 covers two characters of three bytes each.
    Bytes b = {0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x06, 0xE7, 0xA1, 0xAE, 0xE5, 0xAE, 0x9A, 0x01, 'a'};
    cfg::TableBuffer buf(b);
    EXPECT_EQ(buf.ReadString(), ""); // size 0
    EXPECT_EQ(buf.ReadString(), ""); // negative size: only the size is consumed
    EXPECT_EQ(buf.ReadString(), "确定");
    EXPECT_EQ(buf.ReadString(), "a");
    EXPECT_EQ(buf.Size(), 0);
}

TEST(TableBuffer, InvalidUtf8BecomesReplacementCharacters) {
    // A lone continuation byte, a truncated three-byte sequence, an overlong form, a surrogate.
    Bytes b = {0x0C, 'a', 0x80, 'b', 0xE7, 0xA1, 'c', 0xC0, 0xAF, 0xED, 0xA0, 0x80, 'd'};
    cfg::TableBuffer buf(b);
    // The cut-off pair 0xE7 0xA1 gives one replacement character, while 0xC0 0xAF gives two and
    // 0xED 0xA0 0x80 gives three, hence five in a row before the d. Bad bytes do not make the read
    // fail.
    EXPECT_EQ(buf.ReadString(), "a\uFFFDb\uFFFDc\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDd");
}

TEST(TableBuffer, ReadingPastTheEndFailsWithoutConsuming) {
    struct Case {
        Bytes bytes;
        int kind; // 0 int, 1 long, 2 short, 3 float, 4 double, 5 string, 6 bool
    };
    // The data stops at different points: no byte at all, a head without its tail, or a tail cut
    // short. For {0x03, 'a', 'b'} the size 3 is read, and then two bytes remain.
    const Case cases[] = {
        {{}, 0},     {{0x81}, 0},    {{0xF0, 1, 2, 3}, 0},       {{0xF1, 0}, 1},
        {{0xFF}, 2}, {{1, 2, 3}, 3}, {{1, 2, 3, 4, 5, 6, 7}, 4}, {{0x03, 'a', 'b'}, 5},
        {{}, 6},
    };
    for (auto& c : cases) {
        cfg::TableBuffer buf(c.bytes, "items_item");
        try {
            switch (c.kind) {
            case 0:
                buf.ReadInt();
                break;
            case 1:
                buf.ReadLong();
                break;
            case 2:
                buf.ReadShort();
                break;
            case 3:
                buf.ReadFloat();
                break;
            case 4:
                buf.ReadDouble();
                break;
            case 5:
                buf.ReadString();
                break;
            default:
                buf.ReadBool();
                break;
            }
            ADD_FAILURE() << "kind " << c.kind << " read past the end";
        } catch (const Lumo::ConfigFormatError& e) {
            EXPECT_NE(std::string(e.what()).find("items_item"), std::string::npos) << e.what();
        }
        // A string's size is consumed before its bytes are checked; nothing else moves.
        EXPECT_EQ(buf.ReaderIndex(), c.kind == 5 ? 1 : 0) << c.kind;
    }
}

TEST(TableBuffer, CountsAreBoundedByTheBytesLeft) {
    // 0x0A announces 10 entries with three bytes left, and ReadSize returns 3 rather than
    // throwing.
    Bytes b = {0x0A, 1, 2, 3};
    cfg::TableBuffer buf(b);
    EXPECT_EQ(buf.ReadSize(), 3);

    // The four bytes after the head are 0x80000001, a negative int, which is reported as a bad
    // argument and not cut down to the bytes left.
    Bytes negative = {0xF0, 0x80, 0, 0, 1, 0};
    cfg::TableBuffer neg(negative);
    EXPECT_THROW(neg.ReadSize(), Lumo::ArgumentError);
}

TEST(TableWriter, WritesTheShortestForm) {
    struct Case {
        int64_t value;
        int kind; // 0 int, 1 long, 2 short
        Bytes bytes;
    };
    // The kind matters as much as the value: -1 takes five bytes as an int and nine as a long. A
    // short of 20000 (0x4E20) exceeds the 14 bits of the two-byte form and goes straight to the
    // 0xFF form.
    const Case cases[] = {
        {127, 0, {0x7F}},
        {300, 0, {0x81, 0x2C}},
        {16384, 0, {0xC0, 0x40, 0x00}},
        {2097152, 0, {0xE0, 0x20, 0x00, 0x00}},
        {268435456, 0, {0xF0, 0x10, 0x00, 0x00, 0x00}},
        {-1, 0, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {5000000000LL, 1, {0xF1, 0x2A, 0x05, 0xF2, 0x00}},
        {-1, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {1LL << 50, 1, {0xFE, 0x04, 0, 0, 0, 0, 0, 0}},
        {-2, 2, {0xFF, 0xFF, 0xFE}},
        {20000, 2, {0xFF, 0x4E, 0x20}},
        {300, 2, {0x81, 0x2C}},
    };
    for (auto& c : cases) {
        cfg::TableWriter w;
        if (c.kind == 0)
            w.WriteInt(static_cast<int32_t>(c.value));
        else if (c.kind == 1)
            w.WriteLong(c.value);
        else
            w.WriteShort(static_cast<int16_t>(c.value));
        EXPECT_EQ(w.Bytes(), c.bytes) << c.value;
    }
}

TEST(TableWriter, RoundTripsThroughTheReader) {
    // Neighbours on both sides of 7, 14, 21 and 28 bits, where the encoded length changes, then
    // larger longs and the extremes of both widths.
    const int64_t values[] = {0,
                              1,
                              127,
                              128,
                              16383,
                              16384,
                              (1 << 21) - 1,
                              1 << 21,
                              (1 << 28) - 1,
                              1 << 28,
                              INT32_MAX,
                              -1,
                              INT32_MIN,
                              1LL << 35,
                              (1LL << 42) + 7,
                              (1LL << 49) - 1,
                              (1LL << 56) + 3,
                              INT64_MAX,
                              INT64_MIN};
    for (int64_t v : values) {
        cfg::TableWriter w;
        w.WriteLong(v);
        // The same range checks guard the writes and the reads, because the bytes carry no type
        // mark: 128 is stored three times in a row and has to be taken back in the same order.
        if (v >= INT32_MIN && v <= INT32_MAX) w.WriteInt(static_cast<int32_t>(v));
        if (v >= INT16_MIN && v <= INT16_MAX) w.WriteShort(static_cast<int16_t>(v));
        cfg::TableBuffer buf(w.Bytes());
        EXPECT_EQ(buf.ReadLong(), v);
        if (v >= INT32_MIN && v <= INT32_MAX) {
            EXPECT_EQ(buf.ReadInt(), v);
        }
        if (v >= INT16_MIN && v <= INT16_MAX) {
            EXPECT_EQ(buf.ReadShort(), v);
        }
        EXPECT_EQ(buf.Size(), 0) << v;
    }
}

TEST(TypeId, HashesNamespaceAndClassOverUtf16Units) {
    struct Case {
        const char* name;
        int32_t id;
    };
    // The hash starts at 0 and computes h * 31 + unit in wrapping 32-bit arithmetic, read as
    // signed at the end. For PoolItem the first steps are 80, 80 * 31 + 111 = 2591 and 2591 * 31 +
    // 111 = 80432. Case and spelling count, so renaming a type changes its id.
    const Case cases[] = {
        {"item.Simple", -1846526707},
        {"Items.ItemCfg", 1743409123},
        {"Chapter.GuaJiGain", 347247568},
        {"Items.RandomItemPoolCfg", 1842587748},
        {"Items.ItemDropPoolCfg", -578709192},
        {"item.RewardInPools", -1455879224},
        {"item.RewardInTable", -1452614721},
        {"Chapter.GuaJiGainRelayActivity", 6588112},
        {"RewardPool", -610400245},
        {"PoolItem", 699432303},
        {"item.RondomRange", -579736719},
        {"item.RondomRangeProb", -1293753754},
        {"RangeValue", 169509460},
        {"ConnectId", 1424756613},
        {"RefreshTimeItem", -1725843621},
        {"TimeBucket", -1994434761},
        {"GuaJiGainBoxResouce", 1099357262},
        {"VerticalDefine", -1899886351},
        {"WeekTime", -557797119},
        {"CodeI18NCfg", 918741689},
        {"TextMapperCfg", -1491885162},
    };
    for (auto& c : cases)
        EXPECT_EQ(cfg::HashTypeName(c.name), c.id) << c.name;
    // Outside the ASCII range the hash runs over UTF-16 units, a surrogate pair being two.
    EXPECT_EQ(cfg::HashTypeName("\u00e9"), 0xE9);
    // This character becomes the units 0xD83D and 0xDE00, so the result is 55357 * 31 + 56832 =
    // 1772899.
    EXPECT_EQ(cfg::HashTypeName("\U0001F600"), static_cast<int32_t>(0xD83Du * 31u + 0xDE00u));
}

} // namespace
