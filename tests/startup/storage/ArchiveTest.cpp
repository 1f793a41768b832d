// The archive codec: the compact JSON in archive order, the cipher's layout, damaged bytes refused
// with a reason and never an exception, unknown model names skipped.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/Log.h"
#include "tests/startup/storage/StorageFixture.h"
#include "tests/support/LogCapture.h"

namespace StorageTests {
namespace {

using TestSupport::LogCapture;

class ArchiveTest : public StorageTest {};

Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

TEST_F(ArchiveTest, WritesCompactJsonInArchiveOrderAndReadsItBack) {
    auto hero = std::make_shared<HeroSave>();
    *hero = HeroSave{7, "侠客", {3, 1}, {{1001, 5000000000}}};
    auto shop = std::make_shared<ShopSave>();
    shop->Draws = 2;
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
    const SaveCipher cipher = SaveCipher::FromSettings();
    EXPECT_EQ(cipher.Encrypt(Bytes(31, 'x')).size(), 96u);
    EXPECT_EQ(cipher.Encrypt(Bytes(32, 'x')).size(), 128u);
    EXPECT_THROW(SaveCipher("short"), Lumo::ArgumentError);
    EXPECT_THROW(SaveCipher(std::string(32, '-')), Lumo::ArgumentError);
}

TEST_F(ArchiveTest, DamagedBytesGiveNoArchiveWithAReason) {
    const Bytes good = Archive(4, 9);
    ASSERT_EQ(HeroLevelIn(good), 9);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    auto flipped = [&](size_t at) {
        Bytes b = good;
        b[at] ^= 0x10;
        return b;
    };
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
        EXPECT_FALSE(StorageManager::DecodeData(c.bytes, nullptr, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST_F(ArchiveTest, PlainTextRules) {
    struct Case {
        const char* name;
        const char* json;
        int elements; // -1: no archive
    };
    const std::string hero =
        R"({"data":{"Level":3},"assembly":"Game.Runtime","type":"Game.Runtime.Model.HeroModelData"})";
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
    const std::string json =
        R"({"progress":1,"userId":1,"archiveObjects":[)"
        R"({"data":{"Cmd":"rm -rf"},"assembly":"Game.Runtime","type":"System.Diagnostics.Process"},)"
        R"({"data":{"Level":"high"},"assembly":"Game.Runtime","type":"Game.Runtime.Model.HeroModelData"},)"
        R"({"data":{"Draws":4},"assembly":"Game.Runtime","type":"Game.Runtime.Model.ShopModelData"},)"
        R"({"data":{"Draws":4},"assembly":"Other.Module","type":"Game.Runtime.Model.ShopModelData"},)"
        R"({"assembly":"Game.Runtime"}]})";
    auto got = StorageManager::ConvertToArchiveContainer(Text(json));
    ASSERT_TRUE(got);
    ASSERT_EQ(got->archiveObjects.size(), 1u);
    EXPECT_EQ(static_cast<ShopSave*>(got->archiveObjects[0].data.get())->Draws, 4);
    EXPECT_TRUE(
        LogCapture::Contains(Engine::LogLevel::Warning, "System.Diagnostics.Process存档数据存在错误："));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning,
                                     "Game.Runtime.Model.HeroModelData存档数据存在错误："));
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
    std::mt19937 rng(14);
    for (int i = 0; i < 3000; ++i) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
            case 0:
                text[at] = static_cast<char>(rng());
                break;
            case 1:
                text.erase(at, 1 + rng() % 8);
                break;
            default:
                text.insert(at, 1, "{}[],:\"0-e"[rng() % 11]);
            }
            if (text.empty()) text = "{";
        }
        EXPECT_NO_THROW((void)StorageManager::ConvertToArchiveContainer(Text(text))) << text;
    }
}

TEST_F(ArchiveTest, RegistryRefusesAmbiguousNames) {
    StorageModelRegistry local;
    RegisterStorageModel<HeroSave>(kHeroType, local);
    RegisterStorageModel<HeroSave>(kHeroType, local); // again: no change
    EXPECT_EQ(local.Types().size(), 1u);
    EXPECT_THROW(RegisterStorageModel<ShopSave>(kHeroType, local), Lumo::InvalidOperationError);
    EXPECT_THROW(RegisterStorageModel<HeroSave>("Other.Name", local), Lumo::InvalidOperationError);
}

} // namespace
} // namespace StorageTests

namespace StorageTests {
namespace {

// Texts are written by hand for speed: the bytes must stay those of the library's dump, which
// earlier archives and other clients were written with.
TEST(ArchiveTextTest, TextsAreEscapedExactlyAsTheLibraryDoes) {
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
        std::string out = "x";
        Lumo::Game::Storage::detail::AppendString(out, text);
        EXPECT_EQ(out, "x" + nlohmann::json(text).dump()) << testing::PrintToString(text);
    }
    // Not UTF-8 (a stray byte, a cut sequence, an overlong form, a surrogate): refused as before.
    for (const char* bad : {"a\xFF", "\xE4\xB8", "\xC0\xAF", "\xED\xA0\x80"}) {
        std::string out;
        EXPECT_ANY_THROW(Lumo::Game::Storage::detail::AppendString(out, bad)) << testing::PrintToString(bad);
        EXPECT_ANY_THROW(nlohmann::json(std::string(bad)).dump());
    }
}

} // namespace
} // namespace StorageTests
