// A session's books against the archive read back from disk: the bag's counts and the kept counts
// (here hero copies) each balance, and a change past the books fails the session (the game exits 1
// on a false verdict).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/SessionBooks.h"
#include "config/ConfigManager.h"
#include "engine/core/World.h"
#include "game/common/ItemHelper.h"
#include "game/common/Ledger.h"
#include "game/features/growth/heroes/HeroModelData.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelRegistry.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/game/common/CommonFixture.h"
#include "tests/support/LogCapture.h"

namespace AppTest {
namespace {

using namespace Game::Runtime;
using Lumo::Game::Storage::StorageManager;
using TestSupport::LogCapture;

constexpr int32_t kHeroType = 3, kOre = 2001, kHero = 30001;

class SessionBooksTest : public testing::Test {
protected:
    void TearDown() override {
        Ledger::SetKeptCounter({});
        CommonTest::CommonWorld::Reset();
        archive_.reset();
    }
    // A session on a fresh data folder: the archive started, the bag loaded and the books opened.
    void Begin() {
        ItemHelper::Shutdown();
        archive_.reset();
        Engine::World::Reset();
        archive_.emplace("books");
        Lumo::Game::Storage::RegisterStorageModel<ItemSaveData>(std::string(ItemSaveData::StorageType));
        Lumo::Game::Storage::RegisterStorageModel<HeroModelData>(std::string(HeroModelData::StorageType));
        TestSupport::ArchiveOnDisk::Start();
        Open();
    }
    void Open() {
        // Hero copies as the roster keeps them: in the archive's hero records.
        ItemHelper::RegisterItemTypeAddAction(kHeroType, addHero_);
        ItemHelper::RegisterItemTypeCountAction(kHeroType, [](int32_t id) {
            const HeroData& hero = Heroes().Heroes[id];
            return hero.IsHave ? int64_t{1} + hero.Num : int64_t{0};
        });
        Ledger::SetKeptCounter(&App::SessionBooks::LiveKeptCounts);
        if (!ConfigManager::Tables()) world_.pack.Load();
        ItemHelper::Init(&items_);
    }
    static HeroModelData& Heroes() { return *StorageManager::GetStorageModel<HeroModelData>(); }
    // The session's play: ore and hero copies granted through the bag, one copy spent and booked.
    static void Play() {
        ItemHelper::AddItem(kOre, 10);
        ItemHelper::AddItem(kHero, 3);
        Heroes().Heroes[kHero].Num -= 1;
        ItemHelper::BookKept(kHero, -1);
        StorageManager::SaveData(false);
    }

    std::optional<TestSupport::ArchiveOnDisk> archive_;

private:
    ItemHelper::AddAction addHero_ =
        ItemHelper::AddAction([](int32_t id, int64_t num, bool, std::vector<ItemExtend>*) {
            HeroData& hero = Heroes().Heroes[id];
            hero.Id = id;
            hero.Num += static_cast<int32_t>(hero.IsHave ? num : num - 1);
            hero.IsHave = true;
        });
    CommonTest::CommonWorld world_;
    ItemSaveData items_;
};

TEST_F(SessionBooksTest, ASessionBalancesOnTheArchiveReadBackOrFailsNamingTheChange) {
    struct Case {
        const char* name;
        std::function<void()> pastTheBooks;
        std::string fault; // empty: the books balance
    };
    const Case cases[] = {
        {"every change booked", [] {}, ""},
        {"a bag count changed past the books",
         [] {
             ItemHelper::GetItem(kOre)->SetLeftNum(3);
             ItemHelper::SaveData().SetData(kOre, 3, true);
         },
         "ledger: item 2001 is saved as 3, the books give 10 (opening 0)"},
        {"a hero copy spent past the books",
         [] {
             Heroes().Heroes[kHero].Num -= 1;
             StorageManager::SaveData(false);
         },
         "ledger: item 30001 is kept as 1, the books give 2 (opening 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin();
        Play();
        c.pastTheBooks();
        TestSupport::ArchiveOnDisk::Settle();
        if (!c.fault.empty()) TestSupport::ExpectLog(c.fault);
        testing::internal::CaptureStdout();
        const bool balanced = App::SessionBooks::Check();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(balanced, c.fault.empty());
        EXPECT_EQ(out.find("ledger: balanced") != std::string::npos, c.fault.empty()) << out;
        if (!c.fault.empty()) {
            EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Error, c.fault));
        }
        EXPECT_NE(out.find("ledger: opening "), std::string::npos) << out;
        EXPECT_NE(out.find("ledger: close "), std::string::npos) << out;
    }
}

// The next session opens on what this one closed on: the digests agree when nothing else changed
// the archive in between.
TEST_F(SessionBooksTest, TheNextOpeningIsThisClose) {
    Begin();
    Play();
    TestSupport::ArchiveOnDisk::Settle();
    std::string why;
    const auto close = App::SessionBooks::ReadBack(&why);
    ASSERT_TRUE(close) << why;
    EXPECT_EQ(close->kept.at(kHero), 2);
    const std::string closed = App::SessionBooks::Digest(close->bag, close->kept);
    ItemHelper::Shutdown();
    archive_->Reopen();
    Open();
    EXPECT_EQ(App::SessionBooks::Digest(Ledger::Opening(), Ledger::KeptOpening()), closed);
    EXPECT_NE(App::SessionBooks::Digest(Ledger::Opening(), {}), closed)
        << "the kept counts are in the digest";
}

} // namespace
} // namespace AppTest
