#pragma once
// A running battle on the demo configuration with the spawned-object templates preloaded, a skill
// system that records the casts it is asked for, and roles that stand on the field with colliders
// on their side's layer and tag.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/PackWriter.h"
#include "engine/core/Application.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/battle/BattleRole.h"
#include "game/battle/RoleData.h"
#include "game/battle/objects/AllBattleGenObjCtrl.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/skills/SkillSystem.h"
#include "tests/fixtures/battle/BattleFixture.h"
#include "tests/fixtures/battle/BattleRoleFixture.h"

namespace ObjectsTest {

using namespace Game::Battle;

struct Cast {
    int32_t skillId;
    SkillData data;
};

class RecordingSkills final : public SkillSystem {
public:
    SkillDeploy* DeploySkill(int32_t skillId, const SkillData& skillData) override {
        casts.push_back({skillId, skillData});
        return nullptr;
    }
    void DeploySkill(BattleRole* caster, int32_t skillId, bool isEnemy, float x, float y) override {
        roleCasts.push_back({skillId, SkillData::Spawn(caster, nullptr, isEnemy, {x, y}, 0)});
    }
    void AddPreLoadRes(int32_t skillId) override { preloaded.push_back(skillId); }
    void ExeOnceImpacts(const std::vector<int32_t>& impactIds, BattleSceneObject*,
                        BattleRole* target) override {
        for (int32_t id : impactIds)
            impacts.push_back({id, target});
    }
    std::vector<Cast> casts, roleCasts;
    std::vector<int32_t> preloaded;
    std::vector<std::pair<int32_t, BattleRole*>> impacts;
};

// A role of one side; its friend and enemy lists are the fixture's.
class FieldRole : public BattleRole {
public:
    RoleData* GetRoleData() const override { return sheet.get(); }
    const std::vector<BattleRole*>* GetFriendRoleList() const override { return friends; }
    const std::vector<BattleRole*>* GetEnemyRoleList() const override { return enemies; }
    std::unique_ptr<RoleData> sheet;
    const std::vector<BattleRole*>* friends = nullptr;
    const std::vector<BattleRole*>* enemies = nullptr;
};

class ObjectsFixture : public BattleTest::BattleFixture {
protected:
    void SetUp() override {
        Game::Runtime::ConfigManager::InitFromPack(
            cfg::BuildPack(std::filesystem::path(GAME_SOURCE_DIR) / "content/config"));
        // The content's layers and layer pairs, before the battle looks its layers up.
        Engine::Application::SetContentPath(std::filesystem::path(GAME_SOURCE_DIR) / "content");
        Engine::ProjectSettings::Load();
        BattleFixture::SetUp();
        system->SetSkillSystem(&skills);
        // The spawned objects' rows load their own templates, as a cast's preload does.
        recorder->onAddLoadRes = [](BattleSystem& battle) {
            for (int32_t genId : {101, 102, 103, 104, 105})
                battle.AllBattleGenObjCtrl()->AddPreLoadRes(genId);
        };
        ASSERT_TRUE(EnterAndWait());
        Start();
        ctrl = system->AllBattleGenObjCtrl();
        ASSERT_NE(ctrl, nullptr);
    }
    void TearDown() override {
        system->SetSkillSystem(nullptr);
        BattleFixture::TearDown();
        Game::Runtime::ConfigManager::Reset();
    }

    // A role on the field: a circle collider of `radius` on its side's layer and tag.
    template <class Sheet = RoleData>
    FieldRole* MakeRole(bool isEnemy, Engine::Vector2 pos, int32_t id, int64_t hp = 100000,
                        float radius = 0.5f) {
        Engine::SceneObject* o = Engine::SceneObject::Create(isEnemy ? "enemy" : "hero");
        o->tag = isEnemy ? BattleHelper::s_EnemyTag : BattleHelper::s_HeroTag;
        o->SetLayer(Engine::LayerMask::NameToLayer(isEnemy ? "Enemy" : "Player"));
        o->AddComponent<Engine::CircleCollider2D>()->SetRadius(radius);
        o->AddComponent<BattleTest::RecordingBuffs>();
        auto* role = o->AddComponent<FieldRole>();
        role->sheet = std::make_unique<Sheet>(BattleTest::AttrRows());
        role->Id = id;
        role->IsEnemy = isEnemy;
        role->RefRoleData = role->sheet.get();
        if constexpr (std::is_same_v<Sheet, HeroData>)
            static_cast<HeroData&>(*role->sheet).Bind(role, nullptr, 1, 0);
        else
            role->sheet->Bind(role, 0);
        role->sheet->AllAttrsCtrl.SetValue(cfg::Role::AttrType::HP, hp, "origin", true);
        role->sheet->SetInitValue();
        role->sheet->BindAttrs();
        role->friends = isEnemy ? &enemyList : &heroList;
        role->enemies = isEnemy ? &heroList : &enemyList;
        role->Init();
        role->SetPos(pos);
        (isEnemy ? enemyList : heroList).push_back(role);
        return role;
    }
    FieldRole* MakeHero(Engine::Vector2 pos = {0, -5}, int64_t attack = 1000) {
        FieldRole* h = MakeRole<HeroData>(false, pos, 100 + static_cast<int32_t>(heroList.size()));
        h->sheet->CurAttack = attack;
        return h;
    }
    FieldRole* MakeEnemy(Engine::Vector2 pos, int64_t hp = 100000) {
        return MakeRole(true, pos, 1 + static_cast<int32_t>(enemyList.size()), hp);
    }
    // One object of the row, cast by `caster` from `pos` at `angle` degrees.
    BattleGenerateObject* Spawn(int32_t row, BattleRole* caster, Engine::Vector2 pos, float angle,
                                float hurtPer = 1, BattleRole* target = nullptr) {
        return ctrl->GenerateObject(row,
                                    SkillData::Spawn(caster, target, caster && caster->IsEnemy, pos, angle),
                                    caster ? caster->GetRoleData() : nullptr, hurtPer);
    }
    static int64_t HP(BattleRole* r) { return r->GetRoleData()->CurHP; }

    // An object of a row of the test's own on a scene object of its own: a kinematic body with a
    // trigger circle (unless `physical` is false), its side's cast layer, the row's components.
    BattleGenerateObject* Flying(const cfg::SkillGenerateObjectCfg& row, BattleRole* caster,
                                 Engine::Vector2 pos, float angle, BattleRole* target = nullptr,
                                 float hurtPer = 1, bool physical = true) {
        Engine::SceneObject* o = Engine::SceneObject::Create("flying");
        if (physical) {
            auto* body = o->AddComponent<Engine::Rigidbody2D>();
            body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
            body->SetUseFullKinematicContacts(true);
            auto* circle = o->AddComponent<Engine::CircleCollider2D>();
            circle->SetRadius(0.2f);
            circle->SetIsTrigger(true);
        }
        auto* g = o->AddComponent<BattleGenerateObject>();
        g->SetCfg(&row);
        ctrl->CreateComps(g, row.Comps);
        g->Init(SkillData::Spawn(caster, target, caster && caster->IsEnemy, pos, angle),
                caster ? caster->GetRoleData() : nullptr, hurtPer);
        g->SetPos(pos);
        g->SetRotation(angle);
        g->InitComps();
        return g;
    }
    static cfg::SkillGenerateObjectCfg Row(std::vector<cfg::Skill::Comp> comps, float liveTime = 0) {
        cfg::SkillGenerateObjectCfg row;
        row.ID = 900;
        row.LayerMask = 1;
        row.LiveTime = liveTime;
        row.Comps = std::move(comps);
        return row;
    }
    static cfg::Skill::Comp Entry(std::string type, std::vector<int32_t> params = {}) {
        cfg::Skill::Comp c;
        c.Type = std::move(type);
        c.Params = std::move(params);
        return c;
    }

    RecordingSkills skills;
    AllBattleGenObjCtrl* ctrl = nullptr;
    std::vector<BattleRole*> heroList, enemyList;
};

} // namespace ObjectsTest
