/*
 * Carries out skill casts, from plain sound and follow-up skills to impacts, spawned objects and
 * conditional triggers. Init binds a row and a cast context, Deploy may then run many times,
 * Recycle undoes the impacts and hands the deploy back to the skill system, and Dispose frees what
 * it built. Each layer adds its step and calls the one below, so the order of those calls matters.
 * The role variants at the end decide when a cast may happen, and SkillDeployRole reports it
 * through DeploySucCallBack. Two of them listen to events on the caster and must unhook before
 * they go.
 */
#include "game/battle/skills/SkillDeploy.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "config/tables/skills/SkillTables.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioManager.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/skills/ImpactManger.h"
#include "game/battle/skills/SkillBuff.h"
#include "game/battle/skills/SkillCtrl.h"
#include "game/battle/skills/SkillGenerate.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/HeroTeamCtrl.h"

namespace Game::Battle {

namespace {

// An empty string counts as blank too. The unsigned char parameter matters, since isspace is
// undefined for negative char values.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Gives null for a null row or a row whose deploy settings are of another class; callers then keep
// their defaults or do nothing.
template <class Bean> const Bean* OwnBean(const cfg::BattleSkillCfg* row) {
    return row ? dynamic_cast<const Bean*>(row->Deploy.get()) : nullptr;
}

// The buff row an impact row adds, when it is a buff impact with its parameter.
const cfg::SkillBuffCfg* BuffOfImpact(int32_t impactId) {
    const cfg::ImpactCfg* row = ImpactManger::GetCfg(impactId);
    if (!row || row->LogicName != "ImpactAddBuff" || row->Params.empty()) return nullptr;
    return SkillSystem::GetBuffCfg(row->Params[0]);
}

} // namespace

// ---- SkillDeploy -------------------------------------------------------------------------------

SkillDeploy::SkillDeploy() = default;

SkillDeploy::~SkillDeploy() {
    _delayPlaySFXTimer.Cancel();
}

// The context and row are stored before the follow-up check because DeployNextSkill reads both. A
// RightNowOnce follow-up starts here, once per Init, without waiting for Deploy.
void SkillDeploy::Init(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData) {
    _skillData = skillData;
    _isRecycle = false;
    _caster = skillData.Caster;
    _cfg = skillCfg;
    if (_cfg && _cfg->NextSkillID > 0 && _cfg->NextSkillType == cfg::NextSkillDeploy::RightNowOnce)
        DeployNextSkill();
}

void SkillDeploy::Deploy() {
    if (!_cfg) return;
    if (_cfg->SoundType == cfg::SkillSoundType::Deploy) PlaySFX();
    // A Same follow-up is cast again with every Deploy, unlike the RightNowOnce kind started in
    // Init.
    if (_cfg->NextSkillID > 0 && _cfg->NextSkillType == cfg::NextSkillDeploy::Same) DeployNextSkill();
}

void SkillDeploy::FindTarget() {
    if (!_cfg) return;
    SkillHelper::GetTarget(_cfg->Target.Type, _caster, &_targets, _cfg->Target.Value);
}

void SkillDeploy::Recycle() {
    // A second Recycle does nothing until Init clears the flag.
    if (_isRecycle) return;
    _skillData.Dispose();
    if (SkillSystem* system = SkillSystem::Active()) system->RecyleSkill(this);
    _targets.clear();
    _caster = nullptr;
    _isRecycle = true;
}

// Also drops the success callbacks, which Recycle leaves in place.
void SkillDeploy::Dispose() {
    _delayPlaySFXTimer.Cancel();
    DeploySucCallBack.Clear();
    _targets.clear();
    _caster = nullptr;
}

void SkillDeploy::End() {
    _delayPlaySFXTimer.Cancel();
}

// Needs a row, which both callers have checked. The follow-up gets a clone of the context, so it
// starts with the same caster, target and position.
void SkillDeploy::DeployNextSkill() {
    const cfg::BattleSkillCfg* next = _cfg->NextSkillID_Ref.Get();
    if (!next) {
        SkillHelper::DebugLog("NextSkillID wrong: skillID, " + std::to_string(_cfg->ID));
        return;
    }
    if (SkillSystem* system = SkillSystem::Active()) system->DeploySkill(next, _skillData.Clone());
}

void SkillDeploy::PlaySFX() {
    if (!_cfg || IsBlank(_cfg->SoundEff)) return;
    // At most one delayed sound is pending per deploy; a newer one replaces it.
    _delayPlaySFXTimer.Cancel();
    // The lambda captures a copy of the key and nothing of the deploy or its row.
    const std::string key = _cfg->SoundEff;
    auto play = [key] {
        // When set, the hook takes the place of the audio manager.
        if (s_PlaySoundHook) {
            s_PlaySoundHook(key);
            return;
        }
        if (auto* audio = Lumo::Manager::AudioManager::Instance())
            audio->PlayOneShot(key, nullptr, Lumo::Manager::AudioLoadType::AA).Forget();
    };
    if (_cfg->SoundDelay <= 0.001f)
        play();
    else
        _delayPlaySFXTimer = Engine::Timers::Once(nullptr, _cfg->SoundDelay, play);
}

// ---- SkillDeployPA -----------------------------------------------------------------------------

void SkillDeployPA::Init(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData) {
    // The base runs first because CreateImpacts needs the row and caster it stores.
    SkillDeploy::Init(skillCfg, skillData);
    _sign = skillCfg ? std::to_string(skillCfg->ID) : std::string();
    _curStackNum = 0;
    CreateImpacts();
}

// On a repeated Init the existing controllers are kept and only given their targets again.
void SkillDeployPA::CreateImpacts() {
    if (!_cfg || _cfg->Impacts.empty()) return;
    DoCreateImpacts();
    if (!_impactCtrls) return;
    FindTarget();
    for (auto& c : *_impactCtrls)
        c->SetTarget(_caster, &_targets);
}

void SkillDeployPA::DoCreateImpacts() {
    if (_impactCtrls) return;
    _impactCtrls = std::make_unique<std::vector<std::unique_ptr<ImpactCtrl>>>();
    if (SkillSystem* system = SkillSystem::Active())
        system->ImpactManger().CreateImpactCtrls(&_cfg->Impacts, _impactCtrls.get(), _sign);
}

void SkillDeployPA::Deploy() {
    if (_impactCtrls && _cfg) {
        if (_cfg->ImpactType == cfg::ImpactType::Normal) {
            RunImpact(ImpactOpt::Add);
        } else {
            // Impacts other than Normal stack: the first Deploy runs them with 1, the third with
            // 3. Every controller gets the new number before any of them runs.
            ++_curStackNum;
            for (auto& c : *_impactCtrls)
                c->CurStackNum = _curStackNum;
            RunImpact(ImpactOpt::Update);
        }
    }
    // Impacts go first, then the base plays the sound and starts the follow-up.
    SkillDeploy::Deploy();
}

void SkillDeployPA::RunImpact(ImpactOpt impactOpt) {
    if (!_impactCtrls) return;
    for (auto& c : *_impactCtrls) {
        c->Opt = impactOpt;
        c->ExeImpact(c->Head());
    }
}

void SkillDeployPA::Remove() {
    RunImpact(ImpactOpt::Remove);
}

void SkillDeployPA::Recycle() {
    if (_isRecycle) return;
    // Has to precede the base Recycle, which clears the caster and the targets that the removal
    // works with.
    RunImpact(ImpactOpt::Remove);
    SkillDeploy::Recycle();
}

void SkillDeployPA::Dispose() {
    // The controllers are freed before the target lists they were pointed at.
    _impactCtrls.reset();
    _eachTargets.clear();
    SkillDeploy::Dispose();
}

// ---- SkillDeployPAEach -------------------------------------------------------------------------

void SkillDeployPAEach::CreateImpacts() {
    if (!_cfg || _cfg->Impacts.empty()) return;
    _impactCtrls = std::make_unique<std::vector<std::unique_ptr<ImpactCtrl>>>();
    _eachTargets.clear();
    FindTarget();
    SkillSystem* system = SkillSystem::Active();
    if (!system) return;
    for (size_t i = 0; i < _targets.size(); ++i) {
        system->ImpactManger().CreateImpactCtrls(&_cfg->Impacts, _impactCtrls.get(), _sign);
        if (i >= _impactCtrls->size()) continue;
        // Each list is allocated on its own, so its address stays valid when the outer vector
        // grows. With targets A and B, controller 0 gets a list of just A and controller 1 a list
        // of just B.
        _eachTargets.push_back(std::make_unique<std::vector<BattleRole*>>(1, _targets[i]));
        (*_impactCtrls)[i]->SetTarget(_caster, _eachTargets.back().get());
    }
}

void SkillDeployPAEach::Recycle() {
    if (_isRecycle) return;
    SkillDeployPA::Recycle();
    // Dropped only after the base has run their removal.
    _impactCtrls.reset();
    _eachTargets.clear();
}

// ---- SkillDeployAD -----------------------------------------------------------------------------

SkillDeployAD::SkillDeployAD() = default;
SkillDeployAD::~SkillDeployAD() = default;

void SkillDeployAD::Init(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData) {
    SkillDeployPA::Init(skillCfg, skillData);
    if (!_cfg) return;
    // The generator is made once and kept over later Inits, which only bind it again. The default
    // class name means no generator at all, so it gives no warning.
    if (!_generateBase && _cfg->Generate) {
        const std::string_view name = SkillHelper::BeanName(_cfg->Generate.get());
        if (name != "SkillGenerateDefault") {
            _generateBase = SkillHelper::MakeGenerate(name);
            if (!_generateBase)
                Engine::Log::Warning("skill row " + std::to_string(_cfg->ID) + " names no generate class \"" +
                                     std::string(name) + "\": it spawns nothing");
        }
    }
    if (_generateBase) _generateBase->Init(this);
    if (!_effectBaseCtrl && !_cfg->SkillEffect.LogicName.empty()) {
        _effectBaseCtrl = SkillHelper::MakeEffect(_cfg->SkillEffect.LogicName);
        if (!_effectBaseCtrl)
            Engine::Log::Warning("skill row " + std::to_string(_cfg->ID) + " names no effect class \"" +
                                 _cfg->SkillEffect.LogicName + "\": it plays none");
    }
    if (_effectBaseCtrl) _effectBaseCtrl->Init(this);
}

// Looks for no targets yet; RunImpact does that at the time of the cast.
void SkillDeployAD::CreateImpacts() {
    if (!_cfg || _cfg->Impacts.empty()) return;
    DoCreateImpacts();
}

// Targets are searched anew on every run, so a repeated cast works on whoever qualifies at that
// moment. FindTarget is virtual, which lets a subclass change the number of targets.
void SkillDeployAD::RunImpact(ImpactOpt impactOpt) {
    if (!_impactCtrls) return;
    FindTarget();
    for (auto& c : *_impactCtrls) {
        c->SetTarget(_caster, &_targets);
        c->Opt = impactOpt;
        c->ExeImpact(c->Head());
    }
}

// Impacts, sound and follow-up come first, then the spawning, then the presentation effect.
void SkillDeployAD::Deploy() {
    SkillDeployPA::Deploy();
    if (_generateBase) _generateBase->Generate();
    if (_effectBaseCtrl) _effectBaseCtrl->Play();
}

void SkillDeployAD::End() {
    if (_generateBase) _generateBase->End();
    SkillDeployPA::End();
}

// Without a generator nothing is spawned over time, so the answer is false and a boss controller
// can let go at once.
bool SkillDeployAD::IsDeploying() const {
    return _generateBase && _generateBase->IsDeploying();
}

void SkillDeployAD::Dispose() {
    if (_generateBase) _generateBase->Dispose();
    _generateBase.reset();
    if (_effectBaseCtrl) _effectBaseCtrl->Dispose();
    _effectBaseCtrl.reset();
    SkillDeployPA::Dispose();
}

// ---- SkillDeployRole ---------------------------------------------------------------------------

void SkillDeployRole::Deploy() {
    if (!_cfg) return;
    const auto type = _cfg->Target.Type;
    // For these target types a cast without enemies ends before the success callback, so the
    // controller's cooldown stays full and it tries again.
    if (type == cfg::SkillTarget::NearestEnemys || type == cfg::SkillTarget::AllEnemy) {
        BattleSystem* battle = BattleHelper::s_BattleSystem;
        if (!battle || !battle->IsHasEnemy()) return;
    }
    // Reported before the impacts run, so the cooldown is already reset and the attack counted
    // when they take effect.
    DeploySucCallBack.Invoke();
    SkillDeployAD::Deploy();
}

// ---- SkillDeployRoleAddTargetNum ---------------------------------------------------------------

void SkillDeployRoleAddTargetNum::FindTarget() {
    if (!_caster || !_cfg) return;
    int32_t n = _cfg->Target.Value;
    // The row's number is raised by the caster's bonus: 2 targets in the row and a bonus of 1 ask
    // for 3.
    if (_caster->RefRoleData) n += _caster->RefRoleData->AddTargetNum;
    SkillHelper::GetTarget(_cfg->Target.Type, _caster, &_targets, n);
}

void SkillDeployRoleAddTargetNum::DoCreateImpacts() {
    if (_impactCtrls) return;
    _impactCtrls = std::make_unique<std::vector<std::unique_ptr<ImpactCtrl>>>();
    SkillSystem* system = SkillSystem::Active();
    if (!system) return;
    HeroGlobalAttrCtrl* team = SkillHelper::GetHeroGlobalAttrCtrl(_caster);
    // -1 means the team has no curse impact. Otherwise its id goes in front of the row's own
    // impacts, and RunImpact relies on that place to find it. The choice is made when the
    // controllers are first built, so a later change of the id does not reach them.
    if (team && team->CurseExtraImpactID != -1) {
        std::vector<int32_t> ids{team->CurseExtraImpactID};
        ids.insert(ids.end(), _cfg->Impacts.begin(), _cfg->Impacts.end());
        _curseExtraImpactBuffCfg = BuffOfImpact(team->CurseExtraImpactID);
        // Only the row's first impact is asked for the duration; if it adds no buff, the override
        // is not applied.
        if (!_cfg->Impacts.empty())
            if (const cfg::SkillBuffCfg* own = BuffOfImpact(_cfg->Impacts.front()))
                _originBuffEffectTime = own->EffectTime;
        system->ImpactManger().CreateImpactCtrls(&ids, _impactCtrls.get(), _sign);
    } else {
        system->ImpactManger().CreateImpactCtrls(&_cfg->Impacts, _impactCtrls.get(), _sign);
    }
}

void SkillDeployRoleAddTargetNum::RunImpact(ImpactOpt impactOpt) {
    // The curse buff runs with the duration of the skill's own buff. The override lives on this
    // deploy's curse impact: the shared buff row is never written.
    if (_curseExtraImpactBuffCfg && _originBuffEffectTime > 0 && _impactCtrls && !_impactCtrls->empty())
        if (auto* addBuff = dynamic_cast<ImpactAddBuff*>(_impactCtrls->front()->Head()))
            addBuff->EffectTimeOverride = _originBuffEffectTime;
    // The override above must be in place by now, since this call executes the impacts.
    SkillDeployAD::RunImpact(impactOpt);
}

// ---- SkillDeployRoleAttackTimeReq --------------------------------------------------------------

SkillDeployRoleAttackTimeReq::~SkillDeployRoleAttackTimeReq() {
    // Both the attack callback and the pending timers hold this object's address, so they must be
    // gone before it is.
    Recover();
}

void SkillDeployRoleAttackTimeReq::Init(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData) {
    SkillDeployAD::Init(skillCfg, skillData);
    const auto* bean = OwnBean<cfg::SkillDeployRoleAttackTimeReq>(skillCfg);
    if (!bean) return;
    _attackTimesReq = bean->AttackTimeReq;
    _skillId = bean->SkillId;
    // Only a role counts attacks; cast by anything else the deploy watches nothing.
    auto* role = dynamic_cast<BattleRole*>(_caster);
    // When the deploy is bound to a different role, the old one is unhooked and its pending timers
    // are cancelled.
    if (_battleRole.Get() && _battleRole.Get() != role) Recover();
    _battleRole = Engine::Ref<BattleRole>(role);
    if (!role || !role->AttackTimes()) return;
    BattleProperty<int32_t, BattleRole>::Callback cb(this, &SkillDeployRoleAttackTimeReq::OnAttackEvent);
    // Removing first keeps a repeated Init on the same role from registering the callback twice.
    role->AttackTimes()->Unregister(cb);
    role->AttackTimes()->Register(cb);
}

// The triggered skill is named only in the deploy settings, so its resources are requested through
// that id.
void SkillDeployRoleAttackTimeReq::AddPreLoadRes(const cfg::BattleSkillCfg* skillCfg) {
    const auto* bean = OwnBean<cfg::SkillDeployRoleAttackTimeReq>(skillCfg);
    if (!bean) return;
    if (SkillSystem* system = SkillSystem::Active()) system->AddPreLoadRes(bean->SkillId);
}

void SkillDeployRoleAttackTimeReq::OnAttackEvent(int32_t attackTime, BattleRole* battleRole) {
    // With a requirement of 3, counts 1 and 2 return here; count 3 schedules the skill and sets
    // the counter back to 0.
    if (attackTime < _attackTimesReq) return;
    // Fired timers leave the list; only pending ones stay to be cancelled.
    _timerList.erase(std::remove_if(_timerList.begin(), _timerList.end(),
                                    [](const Engine::TimerHandle& t) { return !t.IsActive(); }),
                     _timerList.end());
    _timerList.push_back(Engine::Timers::Once(nullptr, _delayTime, [this] { DoDeploySkill(); }));
    // Reset without an event, so the change does not call this handler again.
    if (battleRole && battleRole->AttackTimes()) battleRole->AttackTimes()->SetValueWithoutEvent(0);
}

// Runs from the timer, when the role may be gone already. It goes through the role's controller
// but passes false, so no cast event is sent for it, and the controller's cooldown is left as it
// is.
void SkillDeployRoleAttackTimeReq::DoDeploySkill() {
    BattleRole* role = _battleRole.Get();
    if (!role) return;
    if (auto* ctrl = dynamic_cast<SkillCtrl*>(role->SkillCtrl)) ctrl->DeploySkillRightNow(_skillId, false);
}

// May be called repeatedly: with no timers and no role it does nothing. The role reference is
// cleared last because unregistering needs it.
void SkillDeployRoleAttackTimeReq::Recover() {
    for (auto& t : _timerList)
        t.Cancel();
    _timerList.clear();
    if (BattleRole* role = _battleRole.Get(); role && role->AttackTimes())
        role->AttackTimes()->Unregister(BattleProperty<int32_t, BattleRole>::Callback(
            this, &SkillDeployRoleAttackTimeReq::OnAttackEvent));
    _battleRole = {};
}

void SkillDeployRoleAttackTimeReq::Recycle() {
    if (_isRecycle) return;
    Recover();
    SkillDeployPA::Recycle();
}

void SkillDeployRoleAttackTimeReq::Dispose() {
    Recover();
    SkillDeployAD::Dispose();
}

// ---- SkillDeployRoleHeroDistanceReq ------------------------------------------------------------

void SkillDeployRoleHeroDistanceReq::Init(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData) {
    SkillDeployAD::Init(skillCfg, skillData);
    // Restored on every Init, so a row without its own settings gets 2 and not the value of an
    // earlier row.
    _isDistanceCondition = 2;
    if (const auto* bean = OwnBean<cfg::SkillDeployRoleHeroDistanceReq>(skillCfg))
        _isDistanceCondition = bean->DistanceReq;
}

void SkillDeployRoleHeroDistanceReq::Deploy() {
    if (!_caster) return;
    const HeroTeamCtrl* team = BattleHelper::s_HeroTeamCtrl;
    const BattleSceneObject* leader = team ? team->GetLeaderHero() : nullptr;
    if (!leader) return;
    const Engine::Vector2 a = _caster->GetPos(), b = leader->GetPos();
    const float distance = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
    // The limit itself still counts: a caster at (0, 0) and a leader at (3, 4) are 5 apart, which
    // passes a limit of 5 but not 4. Out of range, the success callback is not reached and the
    // cooldown stays full.
    if (distance > _isDistanceCondition) return;
    SkillDeployRole::Deploy();
}

// ---- SkillDeployRoleHPReq ----------------------------------------------------------------------

SkillDeployRoleHPReq::~SkillDeployRoleHPReq() {
    Detach();
}

void SkillDeployRoleHPReq::Init(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData) {
    SkillDeployAD::Init(skillCfg, skillData);
    // The setting is a percentage: 30 becomes 0.3, and without settings a quarter of the maximum
    // applies.
    _hPPer = 0.25f;
    if (const auto* bean = OwnBean<cfg::SkillDeployRoleHPReq>(skillCfg))
        _hPPer = static_cast<float>(bean->HPReq) / 100.0f;
}

// Casts nothing itself; it starts watching the caster's health, and OnHPChange does the casting.
// Detaching first prevents a double registration, while the loss summed so far is kept.
void SkillDeployRoleHPReq::Deploy() {
    if (!_caster || !_caster->RefRoleData) return;
    Detach();
    _roleData = _caster->RefRoleData;
    _watched = Engine::Ref<BattleSceneObject>(_caster);
    _roleData->HPChangeEvent.Register(Lumo::Action<int64_t>(this, &SkillDeployRoleHPReq::OnHPChange));
}

void SkillDeployRoleHPReq::OnHPChange(int64_t hp) {
    // The value is a change, not the remaining health: gains are ignored, and losses arrive as
    // negative numbers, so subtracting them below raises the sum.
    if (hp > 0 || !_roleData || !_watched.Get()) return;
    _curReduceHP -= hp;
    const double limit = static_cast<double>(_hPPer) * static_cast<double>(_roleData->MaxHP);
    // Converting a double beyond the int64_t range is undefined, so the bound sits just under
    // 2^63, about 9.22e18. A limit outside it becomes 0.
    const int64_t threshold =
        std::isfinite(limit) && std::fabs(limit) < 9.0e18 ? static_cast<int64_t>(limit) : 0;
    // Strictly more is needed. With a maximum of 1000 and 25 percent the threshold is 250: losses
    // of 100 and 150 do not fire, and one more point does.
    if (_curReduceHP > threshold) {
        // Cleared before the cast, so a loss reported during it starts a new sum.
        _curReduceHP = 0;
        SkillDeployRole::Deploy();
    }
}

void SkillDeployRoleHPReq::Detach() {
    // The role data is touched only while the watched object still exists; otherwise the pointer
    // is just dropped.
    if (_roleData && _watched.Get())
        _roleData->HPChangeEvent.Unregister(Lumo::Action<int64_t>(this, &SkillDeployRoleHPReq::OnHPChange));
    _roleData = nullptr;
    _watched = {};
}

void SkillDeployRoleHPReq::Recycle() {
    if (_isRecycle) return;
    // Unhooked before the base Recycle, so no health change can trigger a cast while the deploy is
    // handed back.
    Detach();
    SkillDeployPA::Recycle();
}

void SkillDeployRoleHPReq::Dispose() {
    Detach();
    SkillDeployAD::Dispose();
}

} // namespace Game::Battle
