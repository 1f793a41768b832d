#pragma once
// A running battle (entered and started) on small skill tables of the case's own, with roles that
// carry the real buff component and friend and enemy lists the case fills, and a recorder of what
// the skill side spawned, logged and played.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/skills/SkillBuff.h"
#include "game/battle/skills/SkillDeploy.h"
#include "game/battle/skills/SkillGenerate.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/battle/skills/SkillSystem.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/battle/BattleFixture.h"
#include "tests/fixtures/battle/BattleRoleFixture.h"
#include "tests/support/LogCapture.h"

namespace SkillsTest {

using namespace Game::Battle;

// A role whose friends and enemies are lists the case owns.
class ListRole : public BattleTest::TestRole {
public:
    const std::vector<BattleRole*>* GetFriendRoleList() const override { return friends; }
    const std::vector<BattleRole*>* GetEnemyRoleList() const override { return enemies; }
    std::vector<BattleRole*>* friends = nullptr;
    std::vector<BattleRole*>* enemies = nullptr;
};

struct Spawned {
    int32_t genId;
    SkillData data;
    float hurtPer;
};

class SkillsFixture : public BattleTest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Cases step game time in long frames.
        Engine::Time::SetMaximumDeltaTime(100000);
        SkillGenerateBase::s_OnGenerateObject = [this](int32_t genId, const SkillData& d, RoleData*,
                                                       float hurtPer) {
            spawned.push_back({genId, d, hurtPer});
        };
        SkillDeploy::s_PlaySoundHook = [this](const std::string& key) { sounds.push_back(key); };
        SkillHelper::DebugLogHook = [this](std::string_view m) { skillLog.emplace_back(m); };
        BattleHelper::DebugLogHook = [this](std::string_view m) { skillLog.emplace_back(m); };
    }
    void TearDown() override {
        if (system) system->SkillSystem().Clear();
        SkillGenerateBase::s_OnGenerateObject = nullptr;
        SkillDeploy::s_PlaySoundHook = nullptr;
        SkillHelper::DebugLogHook = nullptr;
        BattleHelper::DebugLogHook = nullptr;
        BattleHelper::s_HeroResistBuffCategoryList.clear();
        BattleFixture::TearDown();
        Game::Runtime::ConfigManager::Reset();
        Engine::Time::SetMaximumDeltaTime(1.0f / 3.0f);
        Engine::TestLoop::SetFrameTime(0);
    }

    // Loads the tables given (file name -> JSON), the others empty.
    void Tables(const std::map<std::string, std::string>& sources) {
        for (auto& [file, json] : sources)
            pack.sources[file] = json;
        pack.Load();
    }
    // Enters and starts a battle: casts need one running.
    void Fight() {
        ASSERT_TRUE(EnterAndWait());
        Start();
        ASSERT_TRUE(system->IsBattle());
    }

    template <class Buffs = SkillBuffCtrl>
    ListRole* Role(const std::string& name, bool isEnemy, Engine::Vector2 pos = {}, int64_t hp = 1000,
                   int32_t id = 1) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->AddComponent<Buffs>();
        auto* role = o->AddComponent<ListRole>();
        role->sheet = std::make_unique<HeroData>(BattleTest::AttrRows());
        static_cast<HeroData&>(*role->sheet).Bind(role, nullptr, 1, 0);
        role->Id = id;
        role->IsEnemy = isEnemy;
        role->RefRoleData = role->sheet.get();
        role->sheet->AllAttrsCtrl.SetValue(cfg::Role::AttrType::HP, hp, "origin", true);
        role->sheet->SetInitValue();
        role->sheet->BindAttrs();
        role->Init();
        role->SetPos(pos);
        o->GetComponent<Buffs>()->Init(role, nullptr);
        return role;
    }
    SkillSystem& Skills() { return system->SkillSystem(); }
    bool Logged(const std::string& fragment) const {
        for (auto& m : skillLog)
            if (m.find(fragment) != std::string::npos) return true;
        return false;
    }

    ConfigTest::PackFixture pack;
    std::vector<Spawned> spawned;
    std::vector<std::string> sounds;
    std::vector<std::string> skillLog;
};

} // namespace SkillsTest
