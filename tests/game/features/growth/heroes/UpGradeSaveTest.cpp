// The cultivation rank through the real archive: a new archive starts at rank 1 and saves it, the
// rank comes back after a restart, and an edited rank is held within the table.
#include <gtest/gtest.h>

#include <string>

#include "startup/storage/StorageManager.h"
#include "tests/fixtures/manuals/ManualWorld.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/support/LogCapture.h"

namespace ManualTest {
namespace {

using Lumo::Game::Storage::StorageManager;
using TestSupport::LogCapture;

class UpGradeSaveTest : public ManualWorld {
protected:
    void SetUp() override {
        ManualWorld::SetUp();
        RegisterStorage();
        TestSupport::ArchiveOnDisk::Start();
        Build();
    }
    void Restart() {
        TestSupport::ArchiveOnDisk::Settle();
        architecture.reset();
        ItemHelper::Shutdown();
        archive_.Reopen();
        Build();
    }
    static UpGradeModelData& Stored() { return *StorageManager::GetStorageModel<UpGradeModelData>(); }

    TestSupport::ArchiveOnDisk archive_{"rank"};
};

TEST_F(UpGradeSaveTest, ANewArchiveStartsAtRankOneAndTheRankComesBack) {
    EXPECT_EQ(Rank().CurLevelId, 1);
    EXPECT_EQ(Stored().Id, 1) << "saved at once";
    EXPECT_EQ(TestSupport::ArchiveOnDisk::Saved(Stored()).dump(), R"({"Id":1})");
    Rank().SetId(2);
    Restart();
    EXPECT_EQ(Rank().CurLevelId, 2);
}

TEST_F(UpGradeSaveTest, AnEditedRankIsHeldWithinTheTableWithAWarning) {
    const std::pair<int32_t, int32_t> cases[] = {{99, 3}, {-5, 1}};
    for (const auto& [saved, loaded] : cases) {
        Stored().Id = saved;
        StorageManager::SaveData(false);
        Restart();
        EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning,
                                         "the saved rank " + std::to_string(saved) + " is outside 1..3"));
        EXPECT_EQ(Rank().CurLevelId, loaded);
    }
}

} // namespace
} // namespace ManualTest
