// What every registered table promises: a second row with the same key fails the load naming the
// table, and the demo pack holds rows that resolve.
#include <gtest/gtest.h>

#include <string>

#include "config/Tables.h"
#include "framework/base/Exceptions.h"
#include "tests/config/PackFixture.h"

namespace {

using ConfigTest::ConfigFixture;

TEST_F(ConfigFixture, ASecondRowWithTheSameKeyFailsNamingTheTable) {
    for (auto& b : cfg::Tables::Registry().Bindings()) {
        SCOPED_TRACE(std::string(b.info->registryName));
        ConfigTest::PackFixture p;
        // Two rows at their defaults share every key; a row with a polymorphic field needs its kind.
        std::string row = "{}";
        if (b.info->fileName == "battleskill")
            row = R"({"Deploy": {"$type": "SkillDeployPA"}, "Generate": {"$type": "SkillGenerateDefault"}})";
        if (b.info->fileName == "skill_cheatskill")
            row = R"({"CheatsSkillConType": {"$type": "CheatsSkill.ConTypeHangGold"}})";
        if (b.info->fileName == "giftreward")
            row = R"({"GiftTouchCondition": {"$type": "Gift.FirstFailureInBattle"}})";
        if (b.info->fileName == "tianxiastore" || b.info->fileName == "sevenlogins_sevenlogin")
            row = R"({"RewardItem": {"$type": "item.RewardInTable"}})";
        p.sources[b.info->fileName] = "[" + row + ", " + row + "]";
        try {
            p.Load();
            ADD_FAILURE() << "two rows with one key were accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(b.info->registryName)), std::string::npos)
                << e.what();
        }
        Game::Runtime::ConfigManager::Reset();
    }
}

} // namespace
