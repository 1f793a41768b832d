// The roster through the real archive: written, read back after a restart, and an edited archive
// brought into the tables' ranges with warnings while nothing it holds is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/World.h"
#include "game/features/growth/heroes/Register.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/game/features/growth/heroes/HeroFixture.h"
#include "tests/support/LogCapture.h"

namespace HeroTest {
namespace {

using Lumo::Game::Storage::StorageManager;

class HeroSaveTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        // The storage's world has a view manager and a sound player but no toast template or
        // sound content: a toast and the level-up sound only log that.
        TestSupport::ExpectLog("UIToast");
        TestSupport::ExpectLog("FX/UI_shengji.mp3");
        Lumo::Game::Storage::RegisterStorageModel<ItemSaveData>(std::string(ItemSaveData::StorageType));
        RegisterHeroes();
        TestSupport::ArchiveOnDisk::Start();
        Build();
    }
    // The archive written, the process gone, a new one started on the same disk.
    void Restart() {
        TestSupport::ArchiveOnDisk::Settle();
        architecture.reset();
        ItemHelper::Shutdown();
        archive_.Reopen();
        Build();
    }
    static HeroModelData& Stored() { return *StorageManager::GetStorageModel<HeroModelData>(); }

    TestSupport::ArchiveOnDisk archive_{"heroes"};
};

TEST_F(HeroSaveTest, TheSavedEntryHasTheArchivesNamesAndWidths) {
    HeroData data{30004, 7, 12, true};
    std::string text;
    Lumo::Game::Storage::detail::Write(text, data);
    EXPECT_EQ(text, R"({"Id":30004,"Level":7,"Num":12,"IsHave":true})");
    HeroModelData model;
    model.Heroes.insert({30004, data});
    text.clear();
    Lumo::Game::Storage::detail::Write(text, model);
    EXPECT_EQ(text, R"({"Heroes":{"30004":{"Id":30004,"Level":7,"Num":12,"IsHave":true}}})");
}

TEST_F(HeroSaveTest, TheRosterComesBackAfterARestart) {
    ItemHelper::AddItem(kSR, 3, nullptr, true);
    SetCount(kSilver, 1000);
    Owned(kSSR, 1, 4);
    System().OneKeyUpgrade(); // 30004 to 3 for 1 + 2 copies and 300 silver, then 30003 to 2 for 30
    ASSERT_EQ(H(kSSR).Level, 3);
    ASSERT_EQ(H(kSR).Level, 2);
    const std::vector<int32_t> order = Ids(Model().GetAllHeros());
    Restart();
    EXPECT_EQ(Ids(Model().GetAllHeros()), order);
    EXPECT_EQ(Model().AlreadyHaveHeros.size(), 3u);
    EXPECT_EQ(H(kSSR).Level, 3);
    EXPECT_EQ(H(kSSR).Num, 1);
    EXPECT_EQ(H(kSR).Level, 2);
    EXPECT_EQ(H(kSR).Num, 1);
    EXPECT_TRUE(H(kSR).IsHave);
    EXPECT_FALSE(H(kN).IsHave);
    EXPECT_EQ(Count(kSilver), 670);
    EXPECT_TRUE(sent.tasks.empty()) << "loading reports nothing";
}

TEST_F(HeroSaveTest, AnEditedArchiveLoadsWithWarningsAndKeepsWhatItCannotUse) {
    HeroModelData& stored = Stored();
    stored.Heroes.clear();
    stored.Heroes.insert({kSSR, HeroData{kSSR, 99, 3, true}});
    stored.Heroes.insert({kR, HeroData{kR, 0, -4, true}});
    stored.Heroes.insert({39999, HeroData{39999, 5, 5, true}});
    stored.Heroes.insert({kN, HeroData{kN, -3, 2, false}});
    StorageManager::SaveData(false);
    Restart();

    using TestSupport::LogCapture;
    EXPECT_TRUE(
        LogCapture::Contains(Engine::LogLevel::Warning, "saved hero 30004 has level 99 outside 1..6"));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "saved hero 30002 has level 0"));
    EXPECT_TRUE(
        LogCapture::Contains(Engine::LogLevel::Warning, "saved hero 30002 has a negative copy count"));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "saved hero 39999 has no Heros.Hero row"));
    EXPECT_EQ(H(kSSR).Level, 6);
    EXPECT_EQ(H(kR).Level, 1);
    EXPECT_EQ(H(kR).Num, 0);
    EXPECT_EQ(H(kN).Level, 1);
    EXPECT_EQ(Model().GetHero(39999), nullptr);
    EXPECT_EQ(Model().GetTotalHeroNum(), 6) << "heroes missing from the archive join at level 1";
    EXPECT_FALSE(H(kSSR2).IsHave);
    EXPECT_EQ(Model().AlreadyHaveHeros, (std::vector<int32_t>{kSSR, kR}));

    System().OneKeyUpgrade(); // nothing to pay with: changes nothing
    Restart();
    ASSERT_EQ(Stored().Heroes.count(39999), 1u) << "the unknown hero stays in the archive";
    EXPECT_EQ(Stored().Heroes.at(39999).Level, 5);
    EXPECT_EQ(H(kSSR).Level, 6);
}

} // namespace
} // namespace HeroTest
