#pragma once
// The battle on the content pack with a hero team built from test rows, whose careers and bond
// skills the case sets, for running the library's impacts by hand.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/skills/SkillTables.h"
#include "game/battle/BattleRole.h"
#include "game/battle/RoleData.h"
#include "game/battle/skills/ImpactCtrl.h"
#include "game/battle/skills/SkillHelper.h"
#include "tests/fixtures/battle/BattleRoleFixture.h"
#include "tests/game/battle/impacts/ImpactHarness.h"
#include "tests/game/battle/team/TeamFixture.h"

namespace ImpactsTest {

using namespace Game::Battle;
using AT = cfg::Role::AttrType;

class Sources : public TeamTest::TestSources {
public:
    std::optional<std::vector<int32_t>> GetCurFetterSkillIdList() const override { return fetters; }
    std::optional<std::vector<int32_t>> fetters;
};

class ImpactsFixture : public TeamTest::TeamFixture {
protected:
    void SetUp() override {
        TeamFixture::SetUp();
        team->SetSources(&teamSources);
    }
    // A team of n heroes with the careers given per hero (missing entries: none).
    void Heroes(int n, const std::vector<std::vector<int32_t>>& careers = {}) {
        teamSources.AddHeroes(n);
        for (size_t i = 0; i < careers.size(); ++i)
            teamSources.heroes[static_cast<int32_t>(i) + 1].Careers = careers[i];
        // Cases that need enemies on the field spawn this one.
        recorder->loadKeys.push_back({"Enemy_Bandit", PreResType::ObjectTemplate});
        ASSERT_TRUE(EnterAndWait());
        auto make = team->MakeTeam({0, 0}, 0);
        ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return make.IsCompleted(); }, 100));
        team->AfterInitData();
        Start();
        ASSERT_EQ(team->BattleHeroList().size(), static_cast<size_t>(n));
    }
    BattleRole* Hero(size_t i) const { return team->BattleHeroList().at(i); }
    std::vector<BattleRole*> AllHeroes() const {
        return std::vector<BattleRole*>(team->BattleHeroList().begin(), team->BattleHeroList().end());
    }
    // A role outside the team (not a hero of a chain).
    BattleTest::TestRole* Other(const std::string& name, bool isEnemy = true, int64_t hp = 1000) {
        return BattleTest::MakeRole(name, isEnemy, hp);
    }
    static int64_t Contribution(const BattleRole* role, AT type, const std::string& key) {
        const RoleData* data = role->GetRoleData();
        const auto* attr = data ? data->AllAttrsCtrl.GetAttrCtrl(type) : nullptr;
        return attr ? attr->GetValue(key) : -1;
    }

    Sources teamSources;
};

} // namespace ImpactsTest
