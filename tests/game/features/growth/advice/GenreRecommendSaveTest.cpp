// The build recommendations' seen flags through the real archive: empty for a new player, saved
// when a recommendation is first seen, and back after a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "framework/architecture/LocalArchitecture.h"
#include "game/features/growth/advice/GenreRecommendData.h"
#include "game/features/growth/advice/GenreRecommendModel.h"
#include "game/features/growth/advice/GenreRecommendSystem.h"
#include "game/features/growth/advice/Register.h"
#include "startup/storage/StorageManager.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"

namespace {

using Game::Runtime::GenreRecommendData;
using Game::Runtime::GenreRecommendModel;
using Game::Runtime::GenreRecommendSystem;
using Lumo::Game::Storage::StorageManager;

// Two recommendation rows over an archive on disk. The local architecture plays the running game:
// dropping it, reopening the archive and building it again is what a restart amounts to here.
class GenreRecommendSaveTest : public testing::Test {
protected:
    void SetUp() override {
        pack.sources["genrerecommend"] = R"([{"Id": 1, "Name": "甲"}, {"Id": 2, "Name": "乙"}])";
        pack.Load();
        // Registration comes before the archive starts, and the model and system are built last,
        // on top of loaded tables and a running archive.
        Game::Runtime::RegisterAdvice();
        TestSupport::ArchiveOnDisk::Start();
        Build();
    }
    void TearDown() override {
        architecture.reset();
        Game::Runtime::ConfigManager::Reset();
    }
    void Build() {
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        architecture->RegisterModel(std::make_shared<GenreRecommendModel>());
        architecture->RegisterSystem(std::make_shared<GenreRecommendSystem>());
    }
    // Settles while the old model is still alive, then drops the architecture before reopening, so
    // the flags read afterwards can't come from the old objects.
    void Restart() {
        TestSupport::ArchiveOnDisk::Settle();
        architecture.reset();
        archive_.Reopen();
        Build();
    }
    GenreRecommendModel& Seen() { return *architecture->GetModel<GenreRecommendModel>(); }
    // Looks the record up on each call instead of keeping a reference, because Restart reopens the
    // storage behind it.
    static GenreRecommendData& Stored() { return *StorageManager::GetStorageModel<GenreRecommendData>(); }

    ConfigTest::PackFixture pack;
    TestSupport::ArchiveOnDisk archive_{"genre"};
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
};

TEST_F(GenreRecommendSaveTest, TheSeenFlagsAreTheArchivesAndComeBackAfterARestart) {
    EXPECT_TRUE(Stored().RedDotShowDic.empty());
    Seen().AddValueInDic(2);
    // The int id becomes a string key in the JSON. Id 1 was never seen, so it has no entry, not
    // even a false one.
    EXPECT_EQ(TestSupport::ArchiveOnDisk::Saved(Stored()).dump(), R"({"RedDotShowDic":{"2":true}})");
    Restart();
    EXPECT_TRUE(Seen().IsHaveShow(2));
    EXPECT_FALSE(Seen().IsHaveShow(1));
    EXPECT_TRUE(architecture->GetSystem<GenreRecommendSystem>()->IsHaveRedDotShow());

    // A flag stored as unseen is seen after the first expand, and stays so.
    Stored().RedDotShowDic[1] = false;
    // A stored false reads like a missing key: the answer follows the value, not the presence of
    // the entry.
    EXPECT_FALSE(Seen().IsHaveShow(1));
    Seen().AddValueInDic(1);
    Restart();
    EXPECT_TRUE(Seen().IsHaveShow(1));
    EXPECT_FALSE(architecture->GetSystem<GenreRecommendSystem>()->IsHaveRedDotShow());
}

TEST_F(GenreRecommendSaveTest, AnArchiveOfAnOlderBuildKeepsItsFlagsAndIsWrittenUnderTheModelsName) {
    const std::string older =
        R"({"progress":3,"userId":1001,"archiveObjects":[{"data":{"RedDotShowDic":{"2":true}},)"
        R"("assembly":"Game.Runtime","type":"Game.Runtime.Model.GenreRecommendData"}]})";
    std::string why;
    auto read = StorageManager::ConvertToArchiveContainer(
        {reinterpret_cast<const uint8_t*>(older.data()), older.size()}, &why);
    ASSERT_TRUE(read.has_value()) << why;
    ASSERT_EQ(read->archiveObjects.size(), 1u) << "the older name is not dropped";
    const auto& object = read->archiveObjects[0];
    EXPECT_EQ(object.type, "Game.Runtime.Model.GenreRecommend.GenreRecommendData");
    // The cast goes by the type name checked above. A lost key 2 makes at() throw, so it can't
    // pass for a default false.
    EXPECT_TRUE(static_cast<GenreRecommendData*>(object.data.get())->RedDotShowDic.at(2));

    const std::string written = StorageManager::ToJsonText(*read);
    EXPECT_NE(written.find(R"("type":"Game.Runtime.Model.GenreRecommend.GenreRecommendData")"),
              std::string::npos)
        << written;
    // The older name is no substring of the newer one, which has a dot after
    // "Model.GenreRecommend" where the older has "Data", so this search finds nothing but a
    // leftover.
    EXPECT_EQ(written.find("Game.Runtime.Model.GenreRecommendData"), std::string::npos) << written;
    EXPECT_EQ(StorageManager::Type2Key<GenreRecommendData>(),
              "Game.Runtime|Game.Runtime.Model.GenreRecommend.GenreRecommendData");
}

} // namespace
