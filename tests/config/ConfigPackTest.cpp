// The pack container: header, 7-bit name lengths, little-endian sizes, entries in any order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigPack.h"
#include "framework/base/Exceptions.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The pack starts with an 8-byte header: the entry count, then the second argument of EncodePack,
// both little-endian, so 0x01020304 appears as 4, 3, 2, 1. Each entry follows as name length,
// name, 4-byte data size and data.
TEST(ConfigPack, Layout) {
    std::vector<cfg::PackEntry> entries = {{"ab", {1, 2, 3}}, {"c", {}}};
    Bytes pack = cfg::EncodePack(entries, 0x01020304);
    Bytes expected = {2, 0, 0, 0, 4, 3, 2, 1, 2, 'a', 'b', 3, 0, 0, 0, 1, 2, 3, 1, 'c', 0, 0, 0, 0};
    EXPECT_EQ(pack, expected);

    auto data = cfg::ParsePack(pack);
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(Bytes(data["ab"].begin(), data["ab"].end()), (Bytes{1, 2, 3}));
    EXPECT_TRUE(data["c"].empty());
    // Offset 15 is the 8-byte header, 1 length byte, 2 name bytes and 4 size bytes. Because the
    // map points into the pack, the pack must outlive it.
    EXPECT_EQ(data["ab"].data(), pack.data() + 15); // views into the pack, not copies
}

TEST(ConfigPack, LongNamesTakeTwoLengthBytes) {
    std::string name(200, 'x');
    Bytes pack = cfg::EncodePack(std::vector<cfg::PackEntry>{{name, {9}}});
    // 200 does not fit in 7 bits: the low seven (0x48) go first with the continue bit 0x80, giving
    // 0xC8, and 200 >> 7 leaves 1.
    EXPECT_EQ(pack[8], 0xC8);
    EXPECT_EQ(pack[9], 0x01);
    EXPECT_EQ(cfg::ParsePack(pack).count(name), 1u);
}

TEST(ConfigPack, AcceptsWhatTheGameIgnores) {
    Bytes empty = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(cfg::ParsePack(empty).empty());
    // A count of -1 reads as no entries rather than as an error.
    Bytes negative = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    EXPECT_TRUE(cfg::ParsePack(negative).empty());

    Bytes pack = cfg::EncodePack(std::vector<cfg::PackEntry>{{"items_item", {1}}, {"extra", {2}}});
    // Bytes after the last counted entry are ignored.
    pack.insert(pack.end(), {7, 7, 7});
    auto data = cfg::ParsePack(pack);
    EXPECT_EQ(data.size(), 2u);
    EXPECT_EQ(data.count("Items_Item"), 0u); // names are case-sensitive
}

TEST(ConfigPack, APackCutInsideItsLastDataKeepsWhatRemains) {
    Bytes good = cfg::EncodePack(std::vector<cfg::PackEntry>{{"a", {9}}, {"vertical", {1, 2, 3, 4}}});
    // With kept at 0 the entry still appears, with empty data.
    for (size_t kept = 0; kept < 4; ++kept) {
        Bytes b(good.begin(), good.end() - static_cast<long>(4 - kept));
        auto data = cfg::ParsePack(b);
        ASSERT_EQ(data.count("vertical"), 1u) << kept;
        EXPECT_EQ(Bytes(data["vertical"].begin(), data["vertical"].end()),
                  Bytes(good.end() - 4, good.end() - static_cast<long>(4 - kept)));
        EXPECT_EQ(Bytes(data["a"].begin(), data["a"].end()), Bytes{9}) << "the entries before stay whole";
    }
    // Cut inside an earlier entry's data, the pack has no room left for the next entry's name.
    Bytes early(good.begin(), good.begin() + 14);
    // Fourteen bytes hold the header, the name length, "a" and its size, so only a's single data
    // byte is lost.
    EXPECT_THROW(cfg::ParsePack(early), Lumo::ConfigFormatError);
}

TEST(ConfigPack, MalformedPacksFail) {
    Bytes good = cfg::EncodePack(std::vector<cfg::PackEntry>{{"vertical", {1, 2, 3, 4}}});
    const size_t dataStart = good.size() - 4;
    // Every cut before the data, down to the header, fails.
    for (size_t cut = 0; cut < dataStart; ++cut) {
        Bytes b(good.begin(), good.begin() + static_cast<long>(cut));
        EXPECT_THROW(cfg::ParsePack(b), Lumo::ConfigFormatError) << cut;
    }
    // Five bytes in a row carry the continue bit, one more than a 32-bit length can use.
    Bytes longLength = {1, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
    EXPECT_THROW(cfg::ParsePack(longLength), Lumo::ConfigFormatError);
    // Unlike a negative entry count, a data size of -1 is refused.
    Bytes negativeData = {1, 0, 0, 0, 0, 0, 0, 0, 1, 'a', 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_THROW(cfg::ParsePack(negativeData), Lumo::ConfigFormatError);

    // EncodePack accepts the repeated name; the parser is what rejects it, with an ArgumentError
    // instead of a format error.
    Bytes twice = cfg::EncodePack(std::vector<cfg::PackEntry>{{"a", {1}}, {"a", {2}}});
    EXPECT_THROW(cfg::ParsePack(twice), Lumo::ArgumentError);
}

} // namespace
