// Mutated table files and packs must fail with a configuration or argument error, never crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "config/ConfigPack.h"
#include "config/PackWriter.h"
#include "config/TableWriter.h"
#include "config/Tables.h"
#include "config/tables/events/EventTables.h"
#include "config/tables/gifts/GiftTables.h"
#include "config/tables/stores/StoreTables.h"
#include "framework/base/Exceptions.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Works on a copy and makes one to four random edits, so the caller can reuse the original each
// round. The generator is passed by reference and advances, which gives every call different edits
// while a fixed seed keeps the run repeatable.
Bytes Mutate(const Bytes& in, std::mt19937& rng) {
    Bytes b = in;
    // Needs n of at least 1, since n - 1 would wrap around for 0. That is why the edits below
    // check for an empty buffer first.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    // Drawing from this short list makes each of these values come up 1 time in 11, against 1 in
    // 256 for a plain random byte.
    static const uint8_t kSpecial[] = {0x00, 0x7F, 0x80, 0xBF, 0xC0, 0xDF, 0xE0, 0xEF, 0xF0, 0xFE, 0xFF};
    int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits; ++e) {
        switch (pick(5)) {
        case 0:
            if (!b.empty()) b[pick(b.size())] = static_cast<uint8_t>(rng());
            break;
        case 1:
            if (!b.empty()) b[pick(b.size())] = kSpecial[pick(std::size(kSpecial))];
            break;
        case 2:
            // The new size is below the old one, so this cuts at least one byte and may leave
            // nothing.
            if (!b.empty()) b.resize(pick(b.size()));
            break;
        case 3:
            // The extra position allows an insert at the very end, and in an empty buffer, where
            // pick(1) gives 0.
            b.insert(b.begin() + static_cast<long>(pick(b.size() + 1)), static_cast<uint8_t>(rng()));
            break;
        default:
            if (b.size() > 1) b.erase(b.begin() + static_cast<long>(pick(b.size())));
            break;
        }
    }
    return b;
}

// Only the errors a malformed table may raise are let through.
template <class Fn> void ExpectCleanFailure(Fn&& fn, const std::string& what) {
    // Returning normally passes too, because a mutation can leave a table that still loads. The
    // two expected errors must be caught before std::exception, or they could be reported as
    // failures.
    try {
        fn();
    } catch (const Lumo::ConfigFormatError&) {
    } catch (const Lumo::ArgumentError&) {
    } catch (const std::exception& e) {
        // This failure is not fatal, so the remaining rounds still run.
        ADD_FAILURE() << what << ": unexpected error " << e.what();
    }
}

class TableFuzz : public testing::Test {
protected:
    // The pack is built once for the whole suite, and the tests only read it.
    static void SetUpTestSuite() {
        pack_ = new Bytes(cfg::BuildPack(std::filesystem::path(GAME_SOURCE_DIR) / "content/config"));
    }
    static void TearDownTestSuite() {
        delete pack_;
        pack_ = nullptr;
    }
    static Bytes* pack_;
};
Bytes* TableFuzz::pack_ = nullptr;

TEST_F(TableFuzz, MutatedTableFilesFailCleanly) {
    std::mt19937 rng(20240607);
    // These are views into the shared pack, which stays alive until the suite is torn down.
    auto data = cfg::ParsePack(*pack_);
    for (auto& b : cfg::Tables::Registry().Bindings()) {
        // at() throws when the pack has no file for a registered table, so a missing table fails
        // the test instead of being skipped.
        auto span = data.at(b.info->fileName);
        Bytes original(span.begin(), span.end());
        // Every round copies and parses the whole file, so large files get fewer: 20000 bytes
        // still means 1500 rounds, 20001 means 300.
        const int rounds = original.size() > 20000 ? 300 : 1500;
        for (int i = 0; i < rounds; ++i) {
            Bytes mutated = Mutate(original, rng);
            ExpectCleanFailure(
                [&] {
                    cfg::TableBuffer buf(mutated, b.info->fileName);
                    auto table = b.create(buf);
                    table->TranslateText([](const std::string&, const std::string& t) { return t; });
                },
                b.info->fileName);
        }
    }
}

// Rows of the two polymorphic families (gift triggers; the random rewards of the TianXia store and
// the seven-day login) with a type id drawn from every family's kinds or at random, followed by
// random bytes: each loads or fails cleanly.
TEST(PolymorphicFuzz, ForeignAndRandomTypeIdsFailCleanly) {
    std::mt19937 rng(2027);
    std::vector<int32_t> ids;
    for (auto& k : cfg::KindsOf<cfg::Gift::GiftTouch>())
        ids.push_back(k.typeId);
    for (auto& k : cfg::KindsOf<cfg::item::RandomRewardItem>())
        ids.push_back(k.typeId);
    // Writes 0 to 39 flags and then as many integers between -20 and 279, so a row may find too
    // little data, too much, or values of the wrong shape.
    auto noise = [&](cfg::TableWriter& w) {
        int n = static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i)
            w.WriteBool(rng() % 2);
        for (int i = 0; i < n; ++i)
            w.WriteInt(static_cast<int32_t>(rng() % 300) - 20);
    };
    for (int round = 0; round < 3000; ++round) {
        // One round in four takes an arbitrary 32-bit id; the others take a real one, which may
        // belong to the other family.
        int32_t id = rng() % 4 == 0 ? static_cast<int32_t>(rng()) : ids[rng() % ids.size()];
        cfg::TableWriter w;
        // The row count is 1 to 3, but only one row's opening fields are written. Further rows
        // have to be read out of the noise.
        w.WriteInt(1 + static_cast<int32_t>(rng() % 3));
        w.WriteInt(1);
        std::string file;
        switch (round % 3) {
        case 0: // GiftReward: Id, Title, trigger
            file = "giftreward";
            w.WriteString("k");
            w.WriteString("t");
            break;
        case 1: // TianXiaStore: Id, Name, reward
            file = "tianxiastore";
            w.WriteString("n");
            break;
        default: // SevenLogin: Id, Name, reward
            file = "sevenlogins_sevenlogin";
            w.WriteString("k");
            w.WriteString("t");
            break;
        }
        // The id goes where the polymorphic field begins, directly after the plain fields of the
        // chosen table.
        w.WriteInt(id);
        noise(w);
        Bytes bytes = w.Take();
        const cfg::TableBinding* b = cfg::Tables::Registry().FindByFile(file);
        ASSERT_NE(b, nullptr);
        ExpectCleanFailure(
            [&] {
                cfg::TableBuffer buf(bytes, file);
                auto table = b->create(buf);
                // A row that happens to load is carried on through these two steps, so their
                // errors are checked as well.
                table->Resolve({});
                table->TranslateText([](const std::string&, const std::string& t) { return t; });
            },
            file + " with type id " + std::to_string(id));
    }
}

TEST_F(TableFuzz, MutatedPacksFailCleanly) {
    std::mt19937 rng(7);
    // The header still counts the entries of the whole pack. The short copy keeps rounds cheap and
    // puts more of the edits on names and sizes. The pack must hold at least 4096 bytes.
    Bytes head(pack_->begin(), pack_->begin() + 4096); // the header and the first table files
    for (int i = 0; i < 3000; ++i) {
        Bytes mutated = Mutate(head, rng);
        ExpectCleanFailure([&] { cfg::ParsePack(mutated); }, "pack");
    }
}

} // namespace
