// The archive codec: the compact JSON in archive order, the cipher's layout, damaged bytes refused
// with a reason and never an exception, unknown model names skipped.
#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <tsl/ordered_map.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/startup/storage/StorageFixture.h"
#include "tests/support/LogCapture.h"

namespace StorageTests {
namespace {

using TestSupport::LogCapture;

class ArchiveTest : public StorageTest {};

// Turns text into the byte buffer the decoder takes, with no terminating zero added.
Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

TEST_F(ArchiveTest, WritesCompactJsonInArchiveOrderAndReadsItBack) {
    // The hero's values are chosen for the writer: text outside ASCII must stay unescaped UTF-8,
    // the list must keep 3 before 1, and 5000000000 needs more than 32 bits.
    auto hero = std::make_shared<HeroSave>();
    *hero = HeroSave{7, "侠客", {3, 1}, {{1001, 5000000000}}};
    auto shop = std::make_shared<ShopSave>();
    shop->Draws = 2;
    // Each element carries its registry entry next to the data, and the entry also supplies the
    // assembly name written to the text.
    const auto* heroType = StorageModelRegistry::Global().Find<HeroSave>();
    const auto* shopType = StorageModelRegistry::Global().Find<ShopSave>();
    ArchiveContainer c{
        3,
        kUser,
        {{hero, heroType->assembly, kHeroType, heroType}, {shop, shopType->assembly, kShopType, shopType}}};

    EXPECT_EQ(StorageManager::ToJsonText(c),
              "{\"progress\":3,\"userId\":1001,\"archiveObjects\":["
              "{\"data\":{\"Level\":7,\"Name\":\"侠客\",\"Skills\":[3,1],\"Bag\":{\"1001\":5000000000}},"
              "\"assembly\":\"Game.Runtime\",\"type\":\"Game.Runtime.Model.HeroModelData\"},"
              "{\"data\":{\"Draws\":2},\"assembly\":\"Game.Runtime\",\"type\":\"Game.Runtime.Model."
              "ShopModelData\"}]}");
    EXPECT_EQ(StorageManager::Type2Key<HeroSave>(), "Game.Runtime|Game.Runtime.Model.HeroModelData");

    // The same container is encoded twice. The bytes must differ, but the lengths must agree,
    // since salt and vector have a fixed size and the padding depends only on the text length.
    // Both copies must decode to the same text.
    const Bytes a = StorageManager::EncodeData(c), b = StorageManager::EncodeData(c);
    EXPECT_NE(a, b) << "fresh salt and vector every time";
    EXPECT_EQ(a.size(), b.size());
    for (const Bytes* bytes : {&a, &b}) {
        auto back = Decode(*bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(StorageManager::ToJsonText(*back), StorageManager::ToJsonText(c));
    }
}

TEST_F(ArchiveTest, FileIsSaltVectorAndWholeBlocks) {
    // A file is 64 bytes of salt and vector followed by 32-byte blocks. Padding is added even to a
    // full block: 31 bytes fill one block, 64 + 32 = 96, while 32 bytes need a second one, 64 + 64
    // = 128.
    const SaveCipher cipher = SaveCipher::FromSettings();
    EXPECT_EQ(cipher.Encrypt(Bytes(31, 'x')).size(), 96u);
    EXPECT_EQ(cipher.Encrypt(Bytes(32, 'x')).size(), 128u);
    EXPECT_THROW(SaveCipher("short"), Lumo::ArgumentError);
    // The right length alone is not enough: 32 dashes are refused as well.
    EXPECT_THROW(SaveCipher(std::string(32, '-')), Lumo::ArgumentError);
}

TEST_F(ArchiveTest, DamagedBytesGiveNoArchiveWithAReason) {
    const Bytes good = Archive(4, 9);
    // The undamaged archive must read first; otherwise each refusal below could have another cause
    // than the damage.
    ASSERT_EQ(HeroLevelIn(good), 9);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Works on a copy, so `good` stays whole for the other cases.
    auto flipped = [&](size_t at) {
        Bytes b = good;
        b[at] ^= 0x10;
        return b;
    };
    // The cuts fail at different stages. 63 bytes is one short of salt and vector, 64 leaves no
    // block at all, and dropping 5 bytes breaks the 32-byte grid. Dropping 32 keeps the grid but
    // loses the end of the text with its padding. Of the flips, offset 70 lies in the first block,
    // which starts at 64, and offset 3 lies in the salt.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"63 bytes", Bytes(good.begin(), good.begin() + 63)},
        {"salt and vector only", Bytes(good.begin(), good.begin() + 64)},
        {"cut inside a block", Bytes(good.begin(), good.end() - 5)},
        {"last block cut off", Bytes(good.begin(), good.end() - 32)},
        {"bit flipped in the last block", flipped(good.size() - 3)},
        {"bit flipped in the first block", flipped(70)},
        {"bit flipped in the salt", flipped(3)},
    };
    for (const auto& c : cases) {
        std::string why;
        // Damage is reported by an empty result plus a reason. An exception here would fail the
        // test as well, so callers need no try block for a bad file.
        EXPECT_FALSE(StorageManager::DecodeData(c.bytes, nullptr, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST_F(ArchiveTest, PlainTextRules) {
    // The count tells "no archive" (-1) from "an archive with no elements" (0), which callers must
    // not mix up.
    struct Case {
        const char* name;
        const char* json;
        int elements; // -1: no archive
    };
    const std::string hero =
        R"({"data":{"Level":3},"assembly":"Game.Runtime","type":"Game.Runtime.Model.HeroModelData"})";
    // progress, userId and the list are all required; one missing member refuses the whole text. A
    // progress of 5000000000 is refused and not cut down to 32 bits, and a fraction or a quoted
    // number is not converted. An empty list is a valid archive.
    const std::vector<Case> cases = {
        {"not JSON", "{\"progress\":", -1},
        {"no progress", R"({"userId":1,"archiveObjects":[]})", -1},
        {"no userId", R"({"progress":1,"archiveObjects":[]})", -1},
        {"no list", R"({"progress":1,"userId":1})", -1},
        {"progress not an integer", R"({"progress":1.5,"userId":1,"archiveObjects":[]})", -1},
        {"progress a text", R"({"progress":"1","userId":1,"archiveObjects":[]})", -1},
        {"progress beyond 32 bits", R"({"progress":5000000000,"userId":1,"archiveObjects":[]})", -1},
        {"empty list", R"({"progress":1,"userId":1,"archiveObjects":[]})", 0},
    };
    for (const auto& c : cases) {
        auto got = StorageManager::ConvertToArchiveContainer(Text(c.json));
        EXPECT_EQ(got ? static_cast<int>(got->archiveObjects.size()) : -1, c.elements) << c.name;
    }
    EXPECT_FALSE(StorageManager::ConvertToArchiveContainer({})) << "empty text";

    // Two elements under one name are both read (the later wins in the manager's map).
    auto twice = StorageManager::ConvertToArchiveContainer(
        Text("{\"progress\":2,\"userId\":5,\"archiveObjects\":[" + hero + "," + hero + "]}"));
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->archiveObjects.size(), 2u);
    EXPECT_EQ(twice->progress, 2);
    EXPECT_EQ(twice->userId, 5);
}

TEST_F(ArchiveTest, UnknownOrBadElementsAreSkippedWithAWarning) {
    // One bad element costs only itself. The five elements are an unregistered class, a text where
    // Level needs a number, a good shop, the same shop type under another assembly, and one with
    // neither data nor type. Only the third remains.
    const std::string json =
        R"({"progress":1,"userId":1,"archiveObjects":[)"
        R"({"data":{"Cmd":"rm -rf"},"assembly":"Game.Runtime","type":"System.Diagnostics.Process"},)"
        R"({"data":{"Level":"high"},"assembly":"Game.Runtime","type":"Game.Runtime.Model.HeroModelData"},)"
        R"({"data":{"Draws":4},"assembly":"Game.Runtime","type":"Game.Runtime.Model.ShopModelData"},)"
        R"({"data":{"Draws":4},"assembly":"Other.Module","type":"Game.Runtime.Model.ShopModelData"},)"
        R"({"assembly":"Game.Runtime"}]})";
    auto got = StorageManager::ConvertToArchiveContainer(Text(json));
    ASSERT_TRUE(got);
    // Skipped elements leave no empty entry behind, so the good shop, third in the text, stands at
    // index 0.
    ASSERT_EQ(got->archiveObjects.size(), 1u);
    // The cast is valid only because the registry entry for this type name created the object; the
    // element itself does not keep the C++ type.
    EXPECT_EQ(static_cast<ShopSave*>(got->archiveObjects[0].data.get())->Draws, 4);
    EXPECT_TRUE(
        LogCapture::Contains(Engine::LogLevel::Warning, "System.Diagnostics.Process存档数据存在错误："));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning,
                                     "Game.Runtime.Model.HeroModelData存档数据存在错误："));
    // Five elements less the one that was read leaves four warnings, one for each skipped element.
    int warnings = 0;
    for (auto& e : LogCapture::Entries())
        if (e.level == Engine::LogLevel::Warning && e.message.find("存档数据存在错误") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 4);
}

// Mangled archive texts (a cloud copy is outside input) give an archive or none, never a crash.
TEST_F(ArchiveTest, MangledTextsNeverEscapeTheDecoder) {
    auto hero = std::make_shared<HeroSave>();
    *hero = HeroSave{7, "侠客", {3, 1}, {{1001, 5}}};
    const auto* t = StorageModelRegistry::Global().Find<HeroSave>();
    const std::string good = StorageManager::ToJsonText({3, kUser, {{hero, t->assembly, kHeroType, t}}});
    // The fixed seed makes every run try the same 3000 texts, so a failure comes back on the next
    // run; the failing text is printed with it.
    std::mt19937 rng(14);
    for (int i = 0; i < 3000; ++i) {
        std::string text = good;
        // One to four edits keep most of the text intact, so that many of the texts get past the
        // first characters and reach the deeper checks.
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
            case 0:
                text[at] = static_cast<char>(rng());
                break;
            case 1:
                // Removes up to 8 characters; erase stops at the end of the text, so a place near
                // the end is fine.
                text.erase(at, 1 + rng() % 8);
                break;
            default:
                // The literal has ten characters, so index 10 is its terminating zero: a zero byte
                // can be inserted too.
                text.insert(at, 1, "{}[],:\"0-e"[rng() % 11]);
            }
            // The next edit takes its place modulo the text's size, so the text must never become
            // empty.
            if (text.empty()) text = "{";
        }
        EXPECT_NO_THROW((void)StorageManager::ConvertToArchiveContainer(Text(text))) << text;
    }
}

// The 8-bit underlying type is the point: a value such as 300 does not fit it.
enum class Grade : int8_t { Low = 1, High = 2 };

// Reads `json` into a value that starts at `start`: its text, "+warned" when a warning came, or
// "throws".
template <class T> std::string ReadText(const char* json, T start) {
    // A new capture for each read, so that "+warned" can only come from this one and not from an
    // earlier case.
    LogCapture::Begin();
    try {
        T value = start;
        Lumo::Game::Storage::detail::Read(nlohmann::ordered_json::parse(json), value);
        std::string out;
        // Enums and integers go through std::to_string, since an 8-bit value handed to the general
        // printer would come out as a character.
        if constexpr (std::is_enum_v<T>)
            out = std::to_string(static_cast<int>(value));
        else if constexpr (std::is_integral_v<T>)
            out = std::to_string(value);
        else
            out = testing::PrintToString(value);
        const bool warned = LogCapture::Contains(Engine::LogLevel::Warning, "its number type cannot take");
        return warned ? out + "+warned" : out;
    } catch (const std::exception&) {
        return "throws";
    }
}

// A fraction or a number beyond the member's type would be undefined to convert: such a member
// keeps its default, with a warning; other JSON types are refused as before.
TEST_F(ArchiveTest, IntegerMembersReadOnlyFromInRangeIntegers) {
    struct Case {
        const char* name;
        std::string got, expected;
    };
    // The starting value 7 shows what happened: "7+warned" means the member was left alone.
    // 2147483648 is one above the int32 maximum. 3.0 is refused although it is whole, because JSON
    // reads it as a fraction type. The enum keeps Low, printed as 1. In a map or list a bad value
    // leaves its entry at 0, so {"1":1e300,"2":5} becomes (1, 0), (2, 5). A bad map key has no
    // default to fall back on, so it throws.
    const std::vector<Case> cases = {
        {"int32", ReadText<int32_t>("-2147483648", 7), "-2147483648"},
        {"int32 over", ReadText<int32_t>("2147483648", 7), "7+warned"},
        {"int32 fraction", ReadText<int32_t>("1.5", 7), "7+warned"},
        {"int32 huge", ReadText<int32_t>("2.01111e+110", 7), "7+warned"},
        {"int32 text", ReadText<int32_t>("\"5\"", 7), "throws"},
        {"int32 bool", ReadText<int32_t>("true", 7), "throws"},
        {"int64 largest", ReadText<int64_t>("9223372036854775807", 7), "9223372036854775807"},
        {"int64 2^63", ReadText<int64_t>("9223372036854775808", 7), "7+warned"},
        {"int64 below", ReadText<int64_t>("-9223372036854775809", 7), "7+warned"},
        {"int64 1e300", ReadText<int64_t>("1e300", 7), "7+warned"},
        {"int64 whole fraction", ReadText<int64_t>("3.0", 7), "7+warned"},
        {"uint8", ReadText<uint8_t>("255", 7), "255"},
        {"uint8 over", ReadText<uint8_t>("256", 7), "7+warned"},
        {"uint8 negative", ReadText<uint8_t>("-1", 7), "7+warned"},
        {"enum", ReadText<Grade>("2", Grade::Low), "2"},
        {"enum over", ReadText<Grade>("300", Grade::Low), "1+warned"},
        {"double", ReadText<double>("1e300", 0.0), "1e+300"},
        {"double null (a non-finite value written)", ReadText<double>("null", 0.5), "0.5+warned"},
        {"float beyond its range", ReadText<float>("1e300", 0.5f), "0.5+warned"},
        {"float text", ReadText<float>("\"1\"", 0.5f), "throws"},
        {"map value", ReadText<std::map<int32_t, int64_t>>(R"({"1":1e300,"2":5})", {}),
         "{ (1, 0), (2, 5) }+warned"},
        {"map key beyond int32", ReadText<std::map<int32_t, int64_t>>(R"({"99999999999":1})", {}), "throws"},
        {"map key not a number", ReadText<std::map<int32_t, int64_t>>(R"({"1x":1})", {}), "throws"},
        {"list element", ReadText<std::vector<int32_t>>("[1,1e300,3]", {}), "{ 1, 0, 3 }+warned"},
    };
    // The reads already ran while the table was being built; only the texts are compared here.
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;

    // In an archive: the model stays, the warning names the member and the model, not the value.
    LogCapture::Begin();
    auto got = StorageManager::ConvertToArchiveContainer(Text(
        R"({"progress":1,"userId":1,"archiveObjects":[{"data":{"Level":2.01111e+110,"Bag":{"3":1e300,"4":5}},)"
        R"("assembly":"Game.Runtime","type":"Game.Runtime.Model.HeroModelData"}]})"));
    ASSERT_TRUE(got);
    ASSERT_EQ(got->archiveObjects.size(), 1u);
    const auto* hero = static_cast<HeroSave*>(got->archiveObjects[0].data.get());
    // Level falls back to its default and entry 3 of the bag stays with 0, while the good entry 4
    // is read. A bad number does not cost the player the whole model.
    EXPECT_EQ(hero->Level, 0);
    EXPECT_EQ(hero->Bag, (std::map<int32_t, int64_t>{{3, 0}, {4, 5}}));
    EXPECT_TRUE(LogCapture::Contains(
        Engine::LogLevel::Warning, "the member \"Level\" of Game.Runtime.Model.HeroModelData holds a value"));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "the member \"Bag\" of"));
    for (auto& e : LogCapture::Entries())
        EXPECT_EQ(e.message.find("e+110"), std::string::npos) << e.message;
}

// A model whose maps iterate in insertion order, so any sorting on the way to the file or back
// becomes visible.
struct OrderSave {
    tsl::ordered_map<int32_t, int32_t> Kills;
    tsl::ordered_map<std::string, bool> Seen;
    template <class V> void Fields(V& v) {
        v("Kills", Kills);
        v("Seen", Seen);
    }
};

// Copies a map into a list of pairs, so that a comparison covers the order of the entries and not
// only their contents.
template <class M> auto Pairs(const M& m) {
    return std::vector<std::pair<typename M::key_type, typename M::mapped_type>>(m.begin(), m.end());
}

TEST_F(ArchiveTest, MapsKeepTheirOrderAcrossSaveAndLoad) {
    // The type has to be registered before the Find below, and the decoder looks it up by this
    // name as well.
    RegisterStorageModel<OrderSave>("Game.Runtime.Model.SweepChallenge.SweepChallengeModelData");
    auto order = std::make_shared<OrderSave>();
    // 30, 4, 200, 1 is sorted neither as numbers (1, 4, 30, 200) nor as text ("1", "200", "30",
    // "4"), so either kind of sorting would fail the test.
    order->Kills = {{30, 1}, {4, 2}, {200, 3}, {1, 4}};
    order->Seen = {{"zeta", true}, {"alpha", false}, {"mid", true}};
    const auto* t = StorageModelRegistry::Global().Find<OrderSave>();
    const ArchiveContainer c{5, kUser, {{order, t->assembly, t->type, t}}};
    auto back = Decode(StorageManager::EncodeData(c));
    ASSERT_TRUE(back);
    const auto* got = static_cast<OrderSave*>(back->archiveObjects[0].data.get());
    EXPECT_EQ(Pairs(got->Kills), Pairs(order->Kills));
    EXPECT_EQ(Pairs(got->Seen), Pairs(order->Seen));
    EXPECT_EQ(StorageManager::ToJsonText(*back), StorageManager::ToJsonText(c)) << "the same text again";

    // An archive written with its keys sorted (as earlier builds did) still loads, in that order.
    auto sorted = StorageManager::ConvertToArchiveContainer(Text(
        R"({"progress":1,"userId":1,"archiveObjects":[{"data":{"Kills":{"1":4,"200":3,"30":1,"4":2}},)"
        R"("assembly":"Game.Runtime","type":"Game.Runtime.Model.SweepChallenge.SweepChallengeModelData"}]})"));
    ASSERT_TRUE(sorted);
    const auto* s = static_cast<OrderSave*>(sorted->archiveObjects[0].data.get());
    // These keys were sorted as text, which puts 200 before 30. The loader keeps that order and
    // does not sort again by number.
    EXPECT_EQ(Pairs(s->Kills), (std::vector<std::pair<int32_t, int32_t>>{{1, 4}, {200, 3}, {30, 1}, {4, 2}}));
}

// What the archive holds never reaches the log: a text that is not JSON is reported by its place,
// an element's type text only when it has the shape of a class name.
TEST_F(ArchiveTest, ErrorsReportThePlaceNotTheText) {
    struct Case {
        const char* name;
        std::string text, place;
    };
    // The place is where parsing stops. In the first text the unquoted word starts at column 60.
    // In the second the third line is 31 characters long, so the missing quote is noticed at
    // column 32, just past the end.
    const std::vector<Case> cases = {
        {"bare word", R"({"progress":1,"userId":1,"archiveObjects":[{"data":{"Name":SECRET-TOKEN)",
         "line 1, column 60"},
        {"cut string", "{\"progress\":1,\n\"userId\":1,\n\"archiveObjects\":[\"SECRET-TOKEN",
         "line 3, column 32"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(StorageManager::ConvertToArchiveContainer(Text(c.text), &why)) << c.name;
        EXPECT_NE(why.find(c.place), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(why.find("SECRET"), std::string::npos) << c.name << ": " << why;
    }

    LogCapture::Begin();
    // All letters, so only its length keeps it from passing as a class name; the other element's
    // type fails because of the space in it.
    const std::string longType(300, 'S');
    auto got = StorageManager::ConvertToArchiveContainer(Text(
        R"({"progress":1,"userId":1,"archiveObjects":[{"data":{},"assembly":"Game.Runtime","type":"SECRET )"
        R"(TOKEN"},{"data":{},"assembly":"SECRET","type":")" +
        longType + R"("}]})"));
    ASSERT_TRUE(got);
    // With no type text fit to show, the warning names the element by its index in the list,
    // counted from 0.
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "archiveObjects[0]存档数据存在错误："));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "archiveObjects[1]存档数据存在错误："));
    for (auto& e : LogCapture::Entries())
        EXPECT_EQ(e.message.find("SECRET"), std::string::npos) << e.message;
}

// A settings file that is not JSON names its place, never the secret next to it.
TEST_F(ArchiveTest, ABrokenSettingsFileDoesNotShowThePassword) {
    const std::filesystem::path content = temp_ / "content";
    std::filesystem::create_directories(content / "settings");
    {
        // The inner scope closes the stream, so the file is written out before anything reads it.
        std::ofstream out(content / "settings" / "StorageSetting.json");
        out << "{\n  \"savePassword\": oLFLnVjQK509lZr59U9E2itR5HvhguIf\n}\n";
    }
    // The reset comes before the new path, since a setting loaded earlier could otherwise answer
    // in place of the broken file.
    Engine::World::Reset();
    Engine::Application::SetContentPath(content);
    LogCapture::Begin();
    TestSupport::ExpectLog("StorageSetting");
    EXPECT_THROW(SaveCipher::FromSettings(), Lumo::InvalidOperationError);
    ASSERT_TRUE(LogCapture::Contains(Engine::LogLevel::Error, "is not valid JSON (line 2, column 19)"));
    // A few characters from the start of the password are enough: a message that quoted even the
    // beginning of it would contain them.
    for (auto& e : LogCapture::Entries())
        EXPECT_EQ(e.message.find("oLSE"), std::string::npos) << e.message;
}

// Another build's password is told from damage by the first block alone.
TEST_F(ArchiveTest, PasswordFitsOnlyItsOwnArchives) {
    const SaveCipher own = SaveCipher::FromSettings();
    const SaveCipher other("Zq8Kx2Lm4Np6Rs0Tv1Wy3Ab5Cd7Ef9Gh");
    // Same content under two passwords, so the password is the only thing the check has to tell
    // apart.
    const Bytes mine = Archive(3, 1), theirs = Archive(3, 1, kUser, &other);
    Bytes damagedEnd = mine, damagedStart = mine;
    // This flip lands in the last block and the next one on byte 64, the first byte after salt and
    // vector.
    damagedEnd[damagedEnd.size() - 2] ^= 0x40;
    damagedStart[64] ^= 0x40;
    struct Case {
        const char* name;
        Bytes bytes;
        bool fits;
    };
    // A fit says nothing about the rest of the file: an archive with a damaged last block still
    // fits, though decoding refuses it. The reverse holds too: a damaged first block looks like a
    // foreign password. 95 bytes leave 31 for the first block, one too few to test.
    const std::vector<Case> cases = {
        {"own", mine, true},
        {"another password's", theirs, false},
        {"own, last block damaged", damagedEnd, true},
        {"own, first block damaged", damagedStart, false},
        {"one block short", Bytes(mine.begin(), mine.begin() + 95), false},
        {"empty", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(own.PasswordFits(c.bytes), c.fits) << c.name;
    EXPECT_TRUE(other.PasswordFits(theirs));
}

// A third model, needed for a class that has no name yet when it tries to take a former one.
struct OtherSave {
    int32_t X = 0;
    template <class V> void Fields(V& v) { v("X", X); }
};

TEST_F(ArchiveTest, RegistryRefusesAmbiguousNames) {
    // A registry of its own keeps these names, and the refused attempts, out of the global one the
    // other tests use.
    StorageModelRegistry local;
    RegisterStorageModel<HeroSave>(kHeroType, local);
    RegisterStorageModel<HeroSave>(kHeroType, local); // again: no change
    EXPECT_EQ(local.Types().size(), 1u);
    // Name and class belong together one to one: a taken name refuses a second class, and a
    // registered class refuses a second name.
    EXPECT_THROW(RegisterStorageModel<ShopSave>(kHeroType, local), Lumo::InvalidOperationError);
    EXPECT_THROW(RegisterStorageModel<HeroSave>("Other.Name", local), Lumo::InvalidOperationError);

    // A former name reads into its class, once, and belongs to no other.
    const auto& shop = RegisterStorageModel<ShopSave>("Shop.Now", local);
    local.AddFormerName(shop, "Shop.Before");
    local.AddFormerName(shop, "Shop.Before");
    EXPECT_EQ(local.Find(std::string(Lumo::Game::Storage::kStorageAssembly), "Shop.Before"), &shop);
    EXPECT_EQ(shop.formerTypes.size(), 1u);
    // A former name counts only together with its assembly, like a current one.
    EXPECT_EQ(local.Find("Other.Assembly", "Shop.Before"), nullptr);
    // A former name may not shadow another class's current name, and a new class may not take a
    // former one. Otherwise an old archive's name could mean two classes.
    EXPECT_THROW(local.AddFormerName(shop, kHeroType), Lumo::InvalidOperationError);
    EXPECT_THROW(RegisterStorageModel<OtherSave>("Shop.Before", local), Lumo::InvalidOperationError);
}

} // namespace
} // namespace StorageTests

namespace StorageTests {
namespace {

// Texts are written by hand for speed: the bytes must stay those of the library's dump, which
// earlier archives and other clients were written with.
TEST(ArchiveTextTest, TextsAreEscapedExactlyAsTheLibraryDoes) {
    // The cases cover what the escaping treats differently: quote and backslash, control
    // characters with and without a short form, 0x7F, and sequences of two to four bytes. The
    // length 19 carries the string past the zero in its middle and takes in the literal's own
    // terminating zero as well.
    const std::string cases[] = {
        "",
        "plain",
        "装备-12",
        "quote \" and back\\slash",
        std::string("nul \0 bell \a del \x7f", 19),
        "\b\f\n\r\t\x01\x1f",
        "\xF0\x9F\x98\x80 four-byte",
        "\xC3\xA9\xE2\x82\xAC mixed \"\xE4\xB8\xAD\"",
    };
    for (const std::string& text : cases) {
        // The text already in the buffer must survive: AppendString adds to the end and does not
        // start afresh.
        std::string out = "x";
        Lumo::Game::Storage::detail::AppendString(out, text);
        EXPECT_EQ(out, "x" + nlohmann::json(text).dump()) << testing::PrintToString(text);
    }
    // Not UTF-8 (a stray byte, a cut sequence, an overlong form, a surrogate): refused as before.
    for (const char* bad : {"a\xFF", "\xE4\xB8", "\xC0\xAF", "\xED\xA0\x80"}) {
        std::string out;
        EXPECT_ANY_THROW(Lumo::Game::Storage::detail::AppendString(out, bad)) << testing::PrintToString(bad);
        // Shows that the library refuses the same bytes, so refusing them is agreement and not an
        // extra rule.
        EXPECT_ANY_THROW(nlohmann::json(std::string(bad)).dump());
    }
}

// Numbers are written by hand too: every integer type at the edges of each digit count and of its
// range gives std::to_chars's digits, as members and as map keys.
TEST(ArchiveTextTest, IntegersAreWrittenAsToCharsWritesThem) {
    using Lumo::Game::Storage::detail::ToText;
    // std::to_chars writes no terminating zero, so the text's end is the returned pointer. 32
    // characters are ample for the 20 digits of a 64-bit number.
    auto digits = [](auto v) {
        char buf[32];
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    };
    std::vector<uint64_t> values = {0, std::numeric_limits<uint64_t>::max()};
    // Each power of ten brings its neighbours, where the digit count changes: p = 100 gives 99,
    // 100, 101, 199 and 900. The last p is 10^18; one more step makes 10^19, which still fits 64
    // unsigned bits, so the loop ends without wrapping.
    for (uint64_t p = 1; p <= 1000000000000000000ull; p *= 10) {
        values.insert(values.end(), {p - 1, p, p + 1, 2 * p - 1, 9 * p});
        // Adds 10^19, the smallest value with 20 digits.
        if (p == 1000000000000000000ull) values.push_back(10 * p);
    }
    for (uint64_t v : values) {
        EXPECT_EQ(ToText(v), digits(v));
        // The narrowing casts wrap on purpose: the largest uint64 becomes -1 here, so the same
        // list also supplies negative numbers and short ones.
        EXPECT_EQ(ToText(static_cast<int64_t>(v)), digits(static_cast<int64_t>(v)));
        EXPECT_EQ(ToText(static_cast<uint32_t>(v)), digits(static_cast<uint32_t>(v)));
        EXPECT_EQ(ToText(static_cast<int32_t>(v)), digits(static_cast<int32_t>(v)));
        // The remainder is at most 2147483647, so its negation always fits an int32. The one value
        // this cannot reach, the minimum, is checked below.
        EXPECT_EQ(ToText(-static_cast<int32_t>(v % 2147483648u)),
                  digits(-static_cast<int32_t>(v % 2147483648u)));
        EXPECT_EQ(ToText(static_cast<int16_t>(v)), digits(static_cast<int16_t>(v)));
        EXPECT_EQ(ToText(static_cast<uint8_t>(v)), digits(static_cast<uint8_t>(v)));
    }
    // The minimum of a signed type has no positive counterpart in that type, so a writer that
    // simply negates first would fail on exactly these.
    EXPECT_EQ(ToText(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ToText(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(ToText(std::numeric_limits<int8_t>::min()), "-128");
    // JSON keys have to be texts, so the numbers are quoted as keys and bare as values; the output
    // follows the map's ascending order.
    const std::map<int64_t, int32_t> keys = {{std::numeric_limits<int64_t>::min(), -1},
                                             {-10, 0},
                                             {0, 99},
                                             {std::numeric_limits<int64_t>::max(), 100}};
    EXPECT_EQ(ToText(keys), R"({"-9223372036854775808":-1,"-10":0,"0":99,"9223372036854775807":100})");
}

// A record whose Fields visits other members from one write to the next still writes each under
// its own name; a text far past the first room grows its buffer.
struct Shifting {
    // Switches B in and out, which moves Long between the second and the third place.
    bool wide = false;
    int32_t A = 1, B = 2;
    std::string Long;
    template <class V> void Fields(V& v) {
        v("A", A);
        if (wide) v("B", B);
        v("Long", Long);
    }
};

TEST(ArchiveTextTest, MembersKeepTheirNamesWhenFieldsChange) {
    using Lumo::Game::Storage::detail::ToText;
    Shifting s;
    EXPECT_EQ(ToText(s), R"({"A":1,"Long":""})");
    s.wide = true;
    EXPECT_EQ(ToText(s), R"({"A":1,"B":2,"Long":""})");
    // Narrow again after a wide write. A writer that remembered names by place alone could now
    // give Long the name B.
    s.wide = false;
    // 5000 characters after two short writes make the buffer grow in the middle of a record.
    s.Long = std::string(5000, 'x');
    EXPECT_EQ(ToText(s), R"({"A":1,"Long":")" + s.Long + "\"}");
}

// The archive's own parse gives the tree the library's order-kept parse gives: members in the
// order of the text, a repeated name at its first place with its last value, in small objects and
// in the large ones whose names it finds by hash; errors at the same byte.
TEST(ArchiveTextTest, OrderedParseAgreesWithTheLibrary) {
    std::string wide = "{";
    // 17 and 40 share no factor, so (i * 17) % 40 gives each of k0 to k39 exactly once and out of
    // order: k0, k17, k34, k11 and so on.
    for (int i = 0; i < 40; ++i)
        wide +=
            (i ? "," : "") + std::string("\"k") + std::to_string((i * 17) % 40) + "\":" + std::to_string(i);
    // Built while `wide` still lacks its closing brace. k3 first stands at i = 19, since 19 * 17 =
    // 323 leaves 3, so "again" must appear there and not at the end. The object inside k39 repeats
    // a k3 of its own, which must not be mixed up with the outer one.
    const std::string wideDup = wide + R"(,"k3":"again","k39":[1,{"k3":0,"k3":1}]})";
    wide += "}";
    const std::string texts[] = {
        "{}",
        "[]",
        "17",
        R"("text")",
        R"({"b":1,"a":2,"c":{"z":[1,2.5,-3,true,null,"s"],"y":{}}})",
        R"({"a":1,"b":2,"a":3})",
        R"([{"x":1},{"x":2,"x":{"q":[]}},[[],[{}]]])",
        R"({"progress":1,"userId":2,"archiveObjects":[{"data":{"Items":{"9":1,"10":2}},"type":"T"}]})",
        wide,
        wideDup,
    };
    for (const std::string& text : texts) {
        const auto ours = Lumo::Game::Storage::detail::ParseOrdered(text);
        const auto theirs = nlohmann::ordered_json::parse(text);
        // Comparing the dumps covers order and values together, since an order-keeping tree prints
        // its members as it holds them.
        EXPECT_EQ(ours.dump(), theirs.dump()) << text;
    }
    for (const char* bad : {"", "{", R"({"a":1,})", R"([1,2)", R"({"a" 1})", "{} x", R"({"a":tru})"}) {
        // Both start at 0 for every text, so a place from the previous one cannot carry over.
        size_t ourByte = 0, theirByte = 0;
        try {
            [[maybe_unused]] const auto tree = Lumo::Game::Storage::detail::ParseOrdered(bad);
        } catch (const nlohmann::json::parse_error& e) {
            ourByte = e.byte;
        }
        try {
            [[maybe_unused]] const auto tree = nlohmann::ordered_json::parse(bad);
        } catch (const nlohmann::json::parse_error& e) {
            theirByte = e.byte;
        }
        // Without this check two parsers that both accepted the bad text would agree at 0 and
        // pass.
        EXPECT_NE(ourByte, 0u) << bad;
        EXPECT_EQ(ourByte, theirByte) << bad;
    }
}

} // namespace
} // namespace StorageTests
