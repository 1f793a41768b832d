#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/common/CommerceStandIns.h"
#include "game/common/Energy.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/game/common/CommonFixture.h"

namespace CommonTest {
namespace {

class EnergyTest : public CommonFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, then the shop is installed with a cap of 120.
        CommonFixture::SetUp();
        shop = std::make_shared<StandInShopPrivilege>();
        shop->tl = 120;
        CommonServices::SetShop(shop);
    }
    std::shared_ptr<StandInShopPrivilege> shop;
    Energy energy;
};

TEST_F(EnergyTest, RecoveryStopsAtTheCap) {
    Start();
    struct Case {
        int64_t count;
        int32_t add;
        int64_t expected;
        int saves;
    };
    const Case cases[] = {
        {100, 5, 105, 1},
        {100, 50, 120, 1},
        {120, 10, 120, 0},
        {150, 10, 150, 0}, // above the cap after a purchase: recovery adds nothing
    };
    for (const Case& c : cases) {
        ItemHelper::GetItemByFlag(ItemFlag::TiLi)->SetLeftNum(c.count);
        // Reset after the count is placed, so that what is counted is AddNum's own saving. An
        // addition that changes nothing, such as 120 + 10, must not save.
        save.saves = 0;
        energy.AddNum(c.add);
        EXPECT_EQ(energy.Num(), c.expected) << c.count << " + " << c.add;
        EXPECT_EQ(save.saves, c.saves) << c.count << " + " << c.add;
    }
    shop->tl = 150;
    EXPECT_EQ(energy.MAX(), 150) << "the cap follows the privilege level at once";
    EXPECT_EQ(energy.Num(), 150);
}

// The count lives in the bag's archive: a new start reads it, and the cap still holds for what
// recovery adds after it.
TEST_F(EnergyTest, ACountBelowTheCapSurvivesARestartAndRecoveryStillStopsAtTheCap) {
    Start();
    ItemHelper::AddItemByFlag(ItemFlag::TiLi, 110);
    using namespace Lumo::Game::Storage;
    StorageModelRegistry registry;
    const StorageModelType& type = RegisterStorageModel<ItemSaveData>("ItemSaveData", registry);
    std::vector<uint8_t> bytes;
    {
        // The writer's scope ends before the bytes are read back as text.
        TextOut out(bytes);
        type.write(&ItemHelper::SaveData(), out);
    }
    const std::string text(bytes.begin(), bytes.end());
    // The cast has no runtime check; it holds because this type was registered for ItemSaveData.
    auto loaded = std::static_pointer_cast<ItemSaveData>(type.read(nlohmann::json::parse(text)));
    CountingSave restarted;
    restarted.Data = loaded->Data;
    // From here the bag works on the second save, so the recovery must be counted there.
    ItemHelper::Init(&restarted);
    EXPECT_EQ(energy.Num(), 110);
    energy.AddNum(5);
    EXPECT_EQ(energy.Num(), 115);
    EXPECT_EQ(restarted.saves, 1) << "the recovery is saved in the new start's archive";
    // 115 + 20 would be 135; the cap cuts it to 120.
    energy.AddNum(20);
    EXPECT_EQ(energy.Num(), 120);
}

} // namespace
} // namespace CommonTest
