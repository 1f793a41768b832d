#pragma once
// Creates impact chains, runs impacts once on a target (every hit that carries impacts comes here)
// and answers the preload and pre-create questions of impact rows. One shared instance per impact
// class serves the one-shot runs, the preloads and the pre-creation; it is made on first use and
// kept for the life of the manager.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigRecord.h"
#include "game/battle/skills/ImpactCtrl.h"

namespace cfg {
struct ImpactCfg;
}

namespace Game::Battle {

class ImpactManger {
public:
    ImpactManger();
    ImpactManger(const ImpactManger&) = delete;
    ImpactManger& operator=(const ImpactManger&) = delete;
    ~ImpactManger();

    static const cfg::ImpactCfg* GetCfg(int32_t id);

    // One new chain per id, in order, appended even when its id builds nothing.
    void CreateImpactCtrls(const std::vector<int32_t>* impactIDs,
                           std::vector<std::unique_ptr<ImpactCtrl>>* impactCtrls, const std::string& sign);
    std::unique_ptr<ImpactCtrl> CreateImpactCtrl(int32_t impactID, const std::string& sign);

    void ExeOnceImpacts(const std::vector<int32_t>& impactIDs, BattleSceneObject* attacker,
                        BattleRole* target);
    // The list is used as given.
    void ExeOnceImpacts(const std::vector<int32_t>& impactIDs, BattleSceneObject* attacker,
                        std::vector<BattleRole*>* targets);
    void ExeOnceImpact(int32_t impactId, BattleSceneObject* attacker, BattleRole* target);

    // The shared instance of a class; an unknown name is logged on every lookup and gives null.
    ImpactBase* GetImpactByName(std::string_view name);

    void AddPreLoadRes(const std::vector<cfg::RowRef<cfg::ImpactCfg>>& impactCfgs);
    void AddPreLoadRes(const std::vector<const cfg::ImpactCfg*>& impactCfgs);
    void DoAddPreLoadRes(int32_t impactId);
    // The count is multiplied by the battle's impact pre-create multiplier of the level type.
    void DoPreCreate(const std::vector<int32_t>& impactIdList, int32_t count);
    void DoPreCreate(int32_t impactId, int32_t count);

    void Clear();

private:
    std::map<std::string, std::unique_ptr<ImpactBase>, std::less<>> _impactCachedMap;
    ImpactOnceCtrl _impactOnceCtrl;
    // One scratch list per nesting depth of one-shot runs.
    std::vector<std::unique_ptr<std::vector<BattleRole*>>> _tempBattleRoles;
    size_t _onceDepth = 0;
};

} // namespace Game::Battle
