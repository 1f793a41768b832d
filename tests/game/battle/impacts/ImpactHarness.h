#pragma once
// One impact of the library run by hand: a row of the case's own, a chain that owns it (its sign
// and stack count), and the chain's target list.
#include <memory>
#include <string>
#include <vector>

#include "config/tables/skills/SkillTables.h"
#include "game/battle/skills/ImpactCtrl.h"
#include "game/battle/skills/SkillHelper.h"

namespace ImpactsTest {

using namespace Game::Battle;
using AT = cfg::Role::AttrType;

struct Impact {
    Impact(const std::string& className, std::vector<int32_t> params, AT type = AT::Attack, int32_t value = 0,
           const std::string& sign = "S", int32_t id = 7) {
        row.ID = id;
        row.LogicName = className;
        row.Params = std::move(params);
        row.AddAttr.Type = type;
        row.AddAttr.Value = value;
        chain.Sign = sign;
        impact = SkillHelper::MakeImpact(className);
        if (impact) impact->Init(&row, &chain);
    }
    void Aim(BattleSceneObject* attacker, std::vector<BattleRole*> list) {
        targets = std::move(list);
        impact->SetTarget(attacker, &targets);
    }
    // The chain's stack count changes only when given (an update).
    void Run(ImpactOpt opt, int32_t stacks = -1) {
        chain.Opt = opt;
        if (stacks >= 0) chain.CurStackNum = stacks;
        impact->Run();
    }
    void Add() { Run(ImpactOpt::Add); }
    void Update(int32_t stacks) { Run(ImpactOpt::Update, stacks); }
    void Remove() { Run(ImpactOpt::Remove); }
    std::string Key() const { return chain.Sign + "_" + std::to_string(row.ID); }

    cfg::ImpactCfg row;
    ImpactCtrl chain;
    std::unique_ptr<ImpactBase> impact;
    std::vector<BattleRole*> targets;
};

} // namespace ImpactsTest
