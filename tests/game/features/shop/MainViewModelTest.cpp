// The first start's stamina: a new save grants it once, up to the stamina cap, and the clock's
// record survives a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/World.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommerceStandIns.h"
#include "game/common/ItemHelper.h"
#include "game/features/shop/MainViewModel.h"
#include "game/features/shop/Register.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/support/LogCapture.h"

namespace ShopTest {
namespace {

using namespace Game::Runtime;
using Lumo::Game::Storage::StorageManager;

constexpr int32_t kTiLi = 1003;

class MainViewModelTest : public testing::Test {
protected:
    void SetUp() override {
        pack.sources["items_item"] =
            R"([{"ID": 1003, "Name": "体力", "Flag": "TiLi", "Type": 99, "Quality": "R"}])";
        pack.Load();
        Lumo::Game::Storage::RegisterStorageModel<ItemSaveData>(std::string(ItemSaveData::StorageType));
        RegisterShop();
        StartStorage();
    }
    void TearDown() override {
        architecture.reset();
        ItemHelper::Shutdown();
        CommonServices::Reset();
        Game::Runtime::ConfigManager::Reset();
    }
    static void StartStorage() { TestSupport::ArchiveOnDisk::Start(); }
    // The bag (with `stamina` put in it first when given), then the model, as the game orders them.
    void Build(int64_t stamina = -1) {
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        ItemHelper::Init(items.get());
        if (stamina >= 0) SetStamina(stamina);
        architecture->RegisterModel(std::make_shared<MainViewModel>());
    }
    void Restart() {
        TestSupport::ArchiveOnDisk::Settle();
        architecture.reset();
        ItemHelper::Shutdown();
        archive.Reopen();
        Build();
    }
    static int64_t Stamina() {
        Item* item = ItemHelper::GetItem(kTiLi);
        return item ? item->LeftNum : 0;
    }
    static void SetStamina(int64_t n) {
        ItemHelper::AddItem(kTiLi, 0);
        if (Item* item = ItemHelper::GetItem(kTiLi)) item->SetLeftNum(n);
    }
    MainViewModel& Model() { return *architecture->GetModel<MainViewModel>(); }

    ConfigTest::PackFixture pack;
    // The archive on a folder of the case, with the storage settings of the content.
    TestSupport::ArchiveOnDisk archive{"main-view"};
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
};

TEST_F(MainViewModelTest, ANewSaveGrantsTheFirstStaminaOnceAndKeepsItsClock) {
    Build();
    EXPECT_EQ(Stamina(), MainViewModel::kFirstStartStamina);
    const auto now = Lumo::Utils::TimeUtil::LocalNow();
    EXPECT_TRUE(Lumo::Utils::TimeUtil::IsSameDay(Model().StarTime, now));
    EXPECT_TRUE(Lumo::Utils::TimeUtil::IsSameDay(Model().EnegyTime, now));
    const int64_t started = Model().StarTime.Ticks();

    // Spent, then the game starts again: no second grant, and the idle period goes on.
    ASSERT_TRUE(ItemHelper::UseItem(kTiLi, 70));
    Restart();
    EXPECT_EQ(Stamina(), 30);
    EXPECT_EQ(Model().StarTime.Ticks() / 10'000'000, started / 10'000'000) << "saved to the second";
}

// An idle start that cannot be read is no new save: no second first-start stamina, the day's
// quick idles stay used, and the idle time counts from now rather than from the year 1.
TEST_F(MainViewModelTest, AnUnreadableIdleStartKeepsTheSavedCountsAndGrantsNothing) {
    Build();
    ASSERT_TRUE(ItemHelper::UseItem(kTiLi, 70));
    Model().SetCurQuickGuaJiUseNum(2);
    Model().SaveData();
    StorageManager::GetStorageModel<MainViewData>()->StarTime = "not a time";
    StorageManager::SaveData(false);
    Restart();
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "\"not a time\" is no date"));
    EXPECT_EQ(Stamina(), 30) << "no first-start stamina again";
    EXPECT_EQ(Model().CurQuickGuaJiUseNum(), 2);
    EXPECT_LT(Model().GuaJiSpan().TotalSeconds(), 1);
}

TEST_F(MainViewModelTest, TheFirstStaminaStopsAtTheCap) {
    auto shop = std::make_shared<StandInShopPrivilege>();
    shop->tl = 120;
    CommonServices::SetShop(shop);
    Build(50);
    EXPECT_EQ(Stamina(), 120) << "50 + 100 stops at the cap";
}

} // namespace
} // namespace ShopTest
