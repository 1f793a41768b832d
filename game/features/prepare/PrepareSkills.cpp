/*
 * Runs the skills that act in the recruit phase, outside battle, through two controllers that each
 * own their skill objects by id. The fetter controller keeps a stopped skill and starts the same
 * object again, while the hero controller destroys it on removal. Hero skills enter themselves in
 * the system's registry as raw pointers keyed by class, so they must leave it before they are
 * destroyed. Their numbers come from the deploy data of the skill's config row.
 */
#include "game/features/prepare/PrepareSkills.h"

#include "config/ConfigManager.h"
#include "config/tables/skills/SkillTables.h"
#include "game/common/ContentIds.h"
#include "game/common/ItemHelper.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"

namespace Game::Runtime {
namespace {

// Null when the tables are not loaded, the row is missing or it has no deploy data. A dynamic_cast
// of null gives null, so callers cover these cases and a wrong deploy type with one check.
const cfg::Skill::CompBase* DeployOf(int32_t skillId) {
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::BattleSkillCfg* row = t && t->BattleSkill ? t->BattleSkill->GetOrDefault(skillId) : nullptr;
    return row ? row->Deploy.get() : nullptr;
}

} // namespace

// ---- fetter skills -----------------------------------------------------------------------------

void WuJueSkill::StartImpact(int32_t) {
    if (_isActived) return;
    // Set before StarRise so that the call already runs with the lowered need; the flag keeps a
    // repeated start from running it again.
    modle_.UpStarNeedNumSubValue = 1;
    modle_.StarRise();
    _isActived = true;
}

void WuJueSkill::StopImpact() {
    if (!_isActived) return;
    modle_.UpStarNeedNumSubValue = 0;
    _isActived = false;
}

void CombatPrepareFetterSkillCtrl::DoEffect(int32_t id) {
    if (id != kWuJueFetterId) return;
    auto& skill = _curSkillMap[id];
    if (!skill) skill = std::make_unique<WuJueSkill>(modle_);
    skill->StartImpact(id);
}

void CombatPrepareFetterSkillCtrl::RemoveSkill(int32_t id) {
    // The stopped object stays in the map, and a later DoEffect with this id restarts it.
    if (auto it = _curSkillMap.find(id); it != _curSkillMap.end()) it->second->StopImpact();
}

void CombatPrepareFetterSkillCtrl::Clear() {
    for (auto& [id, skill] : _curSkillMap)
        skill->StopImpact();
    _curSkillMap.clear();
}

bool CombatPrepareFetterSkillCtrl::IsActive(int32_t id) const {
    // The map entry outlives RemoveSkill, so its presence alone does not prove the effect is on;
    // the model's value settles it.
    return id == kWuJueFetterId && _curSkillMap.count(id) && modle_.UpStarNeedNumSubValue == 1;
}

// ---- out-of-battle hero skills -----------------------------------------------------------------

void WeiXiaoBaoSkillOne::StarImpact(int32_t id) {
    const auto* deploy = dynamic_cast<const cfg::SkillDeployCoppersReqOne*>(DeployOf(id));
    if (!deploy) return;
    interrestBase = deploy->InterrestBase;
    interrest = deploy->Interrest;
    interrestMax = deploy->InterrestMax;
    system_.ActivityCombatPreSkill(typeid(WeiXiaoBaoSkillOne), this);
    registered_ = true;
}

void WeiXiaoBaoSkillOne::StopImpact() {
    system_.DisActivityCombatPreSkill(typeid(WeiXiaoBaoSkillOne));
    registered_ = false;
}

WeiXiaoBaoSkillThree::~WeiXiaoBaoSkillThree() {
    // The listener captures this, so it must be off the bus before the object is gone.
    Unlisten();
}

void WeiXiaoBaoSkillThree::StarImpact(int32_t id) {
    const auto* deploy = dynamic_cast<const cfg::SkillDeployCoppersReqThree*>(DeployOf(id));
    if (!deploy) return;
    Times = MaxTime = deploy->Times;
    interrest = deploy->Interrest;
    system_.ActivityCombatPreSkill(typeid(WeiXiaoBaoSkillThree), this);
    registered_ = true;
    // Starting twice must not leave two listeners, so the old one goes first.
    Unlisten();
    levelResult_ = system_.RegisterEvent<Game::Battle::LevelResultEvent>(
        Lumo::Action<const Game::Battle::LevelResultEvent&>(
            [this](const Game::Battle::LevelResultEvent&) { Recover(); }));
    // During a battle the count kept in the model replaces the full one set above, so starting the
    // skill again does not hand back spent uses.
    if (modle_.IsBattling) Times = modle_.WeiXiaoBaoThreeStarSkillAboutNum;
}

void WeiXiaoBaoSkillThree::StopImpact() {
    system_.DisActivityCombatPreSkill(typeid(WeiXiaoBaoSkillThree));
    registered_ = false;
    // A stopped skill stops refilling: its listener leaves the bus with it.
    Unlisten();
}

void WeiXiaoBaoSkillThree::Unlisten() {
    if (levelResult_) levelResult_->Unregister();
    levelResult_.reset();
}

void WeiXiaoBaoSkillThree::GetReward() {
    // With Times at 2, two calls pay interrest each and a third pays nothing until the count is
    // refilled.
    if (Times <= 0) return;
    Times -= 1;
    ItemHelper::AddItemByFlag(ItemFlag::Coppers, interrest);
}

bool CombatPrepareHeroSkillCtrl::HasClass(int32_t id) {
    return id == ContentIds::kCoppersInterestSkillOne || id == ContentIds::kCoppersInterestSkillTwo ||
           id == ContentIds::kCoppersRefundSkill;
}

void CombatPrepareHeroSkillCtrl::init() {
    // The registry must not keep a skill that is dropped here.
    if (system_)
        for (auto& [id, skill] : CurOutSideSkillMap)
            system_->ForgetCombatPreSkill(skill.get());
    CurOutSideSkillMap.clear();
}

void CombatPrepareHeroSkillCtrl::NewSkillClass(int32_t id) {
    // An id that is already active is left alone, which keeps its remaining uses.
    if (!HasClass(id) || IsActive(id) || !system_) return;
    std::unique_ptr<OutSideSkill> skill;
    if (id == ContentIds::kCoppersRefundSkill)
        skill = std::make_unique<WeiXiaoBaoSkillThree>(*system_, modle_);
    else
        skill = std::make_unique<WeiXiaoBaoSkillOne>(*system_);
    skill->StarImpact(id);
    // Moving the unique_ptr does not move the skill, so the pointer it registered in StarImpact
    // stays valid.
    CurOutSideSkillMap[id] = std::move(skill);
}

void CombatPrepareHeroSkillCtrl::RemoveSkill(const std::vector<int32_t>& list) {
    for (int32_t id : list) {
        auto it = CurOutSideSkillMap.find(id);
        if (it == CurOutSideSkillMap.end()) continue;
        // Stop comes before erase, so the registry entry is removed while the object still exists.
        it->second->StopImpact();
        CurOutSideSkillMap.erase(it);
    }
}

} // namespace Game::Runtime
