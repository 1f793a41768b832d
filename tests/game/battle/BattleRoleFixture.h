#pragma once
// Roles and sheets for the damage and attribute cases: a role component over a sheet, the
// attribute rows (HP, Attack, Def and MoveSpeed with their percentage partners), a buff component
// that records removals, and a skill system that records what it was asked.
#include <memory>
#include <string>
#include <vector>

#include "config/tables/attrs/AttrTables.h"
#include "engine/core/SceneObject.h"
#include "game/battle/BattleRole.h"
#include "game/battle/RoleData.h"
#include "game/battle/skills/SkillBuff.h"

namespace BattleTest {

// One row per attribute type; the four base stats name their percentage partners.
inline const std::vector<const cfg::Role::AttrCfg*>& AttrRows() {
    static std::vector<cfg::Role::AttrCfg> rows = [] {
        using AT = cfg::Role::AttrType;
        std::vector<cfg::Role::AttrCfg> r;
        for (int t = 1; t <= static_cast<int>(AT::SecondaryAllAttrP); ++t) {
            cfg::Role::AttrCfg row;
            row.ID = t;
            row.Key = static_cast<AT>(t);
            r.push_back(row);
        }
        auto at = [&](AT t) -> cfg::Role::AttrCfg& { return r[static_cast<size_t>(t) - 1]; };
        at(AT::HP).BitKey = AT::HPP;
        at(AT::Attack).BitKey = AT::AttackP;
        at(AT::Def).BitKey = AT::DefP;
        at(AT::MoveSpeed).BitKey = AT::MoveSpeedP;
        at(AT::Dodge).MaxValue = 100;
        return r;
    }();
    static std::vector<const cfg::Role::AttrCfg*> view = [] {
        std::vector<const cfg::Role::AttrCfg*> v;
        for (auto& row : rows)
            v.push_back(&row);
        return v;
    }();
    return view;
}

class RecordingBuffs : public Game::Battle::SkillBuffCtrl {
public:
    void RemoveBuffByCategory(int32_t category) override { removed.push_back(category); }
    std::vector<int32_t> removed;
};

// A role over a sheet of its own (a hero sheet unless told otherwise).
class TestRole : public Game::Battle::BattleRole {
public:
    Game::Battle::RoleData* GetRoleData() const override { return sheet.get(); }
    std::unique_ptr<Game::Battle::RoleData> sheet;
};

template <class Sheet = Game::Battle::HeroData>
TestRole* MakeRole(const std::string& name, bool isEnemy, int64_t hp = 1000, int32_t id = 1) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name);
    o->AddComponent<RecordingBuffs>();
    auto* role = o->AddComponent<TestRole>();
    role->sheet = std::make_unique<Sheet>(AttrRows());
    role->Id = id;
    role->IsEnemy = isEnemy;
    role->RefRoleData = role->sheet.get();
    if constexpr (std::is_same_v<Sheet, Game::Battle::HeroData>)
        static_cast<Game::Battle::HeroData&>(*role->sheet).Bind(role, nullptr, 1, 0);
    else
        role->sheet->Bind(role, 0);
    role->sheet->AllAttrsCtrl.SetValue(cfg::Role::AttrType::HP, hp, "origin", true);
    role->sheet->SetInitValue();
    role->sheet->BindAttrs();
    role->Init();
    return role;
}

} // namespace BattleTest
