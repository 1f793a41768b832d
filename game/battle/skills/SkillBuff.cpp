/*
 * Runs timed buffs on a role, from the request to add one to its return to the pool. The
 * component's AddBuff filters the request, then either stacks a buff already running or takes one
 * from the skill system, lists it and starts it. OnUpdate then advances the running buffs, which
 * fire their impact chains at their interval, and ends those whose time is up. Impacts can add or
 * remove buffs on the same role, so a buff is marked as removed before its remove phase runs, and
 * its list entry goes afterwards.
 */
#include "game/battle/skills/SkillBuff.h"

#include <algorithm>

#include "config/tables/enemies/EnemyTables.h"
#include "config/tables/skills/SkillTables.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/pool/ObjectPoolManager.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/battle/visuals/FrameAnimationCtrl.h"

namespace Game::Battle {

namespace {

FrameAnimationCtrl* AnimationOf(Engine::SceneObject* fx) {
    return fx ? fx->GetComponent<FrameAnimationCtrl>() : nullptr;
}

} // namespace

// ---- SkillBuff ---------------------------------------------------------------------------------

SkillBuff::~SkillBuff() {
    ReleaseEffects();
}

void SkillBuff::Init(const cfg::SkillBuffCfg* cfg, BattleSceneObject* attacker, BattleRole* behiter,
                     const std::string& sign, bool isBoss, float effectTimeOverride) {
    _cfg = cfg;
    _isRemoved = false;
    _sign = "buff_" + std::to_string(cfg->ID) + "_" + sign;
    // An override of 0 counts as given; only a negative one falls back to the row. A duration of 5
    // with an attacker factor of 1.2 lasts 6 seconds.
    const float effectTime = effectTimeOverride >= 0 ? effectTimeOverride : cfg->EffectTime;
    _remainTime = effectTime;
    if (attacker && attacker->RefRoleData) _remainTime *= attacker->RefRoleData->AddBuffLastTimeP;
    _curStackNum = 1;
    _curSpendTime = 0;
    // Decided on the unscaled duration: a negative one means the buff has no time limit and stays
    // until removed.
    _timeLimit = effectTime >= 0;
    _nextEffectTime = cfg->EffectTimeInterval;
    const Engine::Vector3 one(1, 1, 1);
    _onceFrameAnimation = SetEffect(cfg->OnceFXName, cfg->OnceFXOffset, one, behiter, false);
    _loopFrameAnimation =
        isBoss ? SetEffect(cfg->LoopFXName, cfg->BOSSFXOffset, cfg->BOSSEffScale, behiter, true)
               : SetEffect(cfg->LoopFXName, cfg->LoopFXOffset, one, behiter, true);
    DoImpacts(attacker, behiter);
    // The references are read again after the impacts have run, so an effect let go in between is
    // not played.
    for (auto* fx : {&_onceFrameAnimation, &_loopFrameAnimation})
        if (FrameAnimationCtrl* anim = AnimationOf(fx->Get())) anim->Play();
}

Engine::Ref<Engine::SceneObject> SkillBuff::SetEffect(const std::string& name, Engine::Vector3 offset,
                                                      Engine::Vector3 scale, BattleRole* behiter,
                                                      bool isLoop) {
    SkillSystem* system = SkillSystem::Active();
    Engine::SceneObject* fx = system ? system->GetBuffFXObject(name) : nullptr;
    if (!fx) return {};
    if (behiter && behiter->GetSceneObject())
        fx->GetTransform()->SetParent(behiter->GetSceneObject()->GetTransform(), false);
    // A pooled object may carry the offset and scale of its last use, so both are written every
    // time, after the parent they are relative to.
    fx->GetTransform()->SetLocalPosition(offset);
    fx->GetTransform()->SetLocalScale(scale);
    // The one-shot effect goes back to its pool when its pass ends, not when the buff ends.
    std::function<void()> ended;
    // The callback carries its own reference to the effect so that EndOnceEffect can tell it from
    // one set by a later start.
    if (!isLoop) ended = [this, done = Engine::Ref<Engine::SceneObject>(fx)] { EndOnceEffect(done.Get()); };
    if (FrameAnimationCtrl* anim = AnimationOf(fx))
        anim->Init(_cfg->Hierarchy != 0 ? SpriteSortOrder::LowBuffEffect : SpriteSortOrder::BuffEffect,
                   isLoop, std::move(ended));
    return Engine::Ref<Engine::SceneObject>(fx);
}

void SkillBuff::EndOnceEffect(Engine::SceneObject* fx) {
    // A buff removed (or started again) first has let that effect go already.
    if (!fx || _onceFrameAnimation.Get() != fx) return;
    // Cleared before recycling, so that ReleaseEffects cannot return the same object to the pool
    // twice.
    _onceFrameAnimation = {};
    if (auto* pools = Lumo::Pool::ObjectPoolManager::Instance()) pools->Recycle(fx);
}

void SkillBuff::DoImpacts(BattleSceneObject* attacker, BattleRole* role) {
    if (!_impactCtrls) {
        _impactCtrls = std::make_unique<ImpactCtrls>();
        // Built at the first start and reused later, which works because the pool keeps buffs per
        // id. The chains keep the sign of that first start, such as buff_12_3 for buff 12 and sign
        // 3.
        _impactCtrls->Create(&_cfg->Impacts, _sign);
    }
    // Set even without EffectRightNow, since the update and remove phases need the target too. In
    // that case the add phase never runs, and the first tick already counts as an update.
    _impactCtrls->SetTarget(attacker, role);
    if (_cfg->EffectRightNow) _impactCtrls->RunAdd();
}

bool SkillBuff::Update(float deltaTime) {
    _curSpendTime += deltaTime;
    // At most one tick fires per call. With an interval of 1, a step from 0.9 to 3.2 fires once
    // and moves the next tick to 2, so the following calls catch up one by one. An interval of 0
    // or below never ticks.
    if (_nextEffectTime > 0 && _curSpendTime > _nextEffectTime) {
        _nextEffectTime += _cfg->EffectTimeInterval;
        if (_impactCtrls) _impactCtrls->RunUpdate(_curStackNum);
    }
    return _timeLimit && _curSpendTime > _remainTime;
}

void SkillBuff::Overlap() {
    if (!_cfg->CanOverlap) return;
    // Restarting the clock renews the whole duration: a 6 second buff applied again after 4
    // seconds runs 6 more. With a StackNum of 3 the count goes 1, 2, 3 and stays there, yet
    // EffectRightNow still runs the update phase.
    _curSpendTime = 0;
    _nextEffectTime = _cfg->EffectTimeInterval;
    if (_curStackNum < _cfg->StackNum) ++_curStackNum;
    if (_cfg->EffectRightNow && _impactCtrls) _impactCtrls->RunUpdate(_curStackNum);
}

void SkillBuff::Remove() {
    if (_isRemoved) return;
    _isRemoved = true; // a remove phase that removes buffs of the role must not come back here
    // Runs even when no add phase did, so a remove impact must cope with having nothing to undo.
    if (_impactCtrls) _impactCtrls->RunRemove();
    if (SkillSystem* system = SkillSystem::Active())
        system->RecyleBuff(this);
    else
        ReleaseEffects();
}

void SkillBuff::ReleaseEffects() {
    for (auto* ref : {&_onceFrameAnimation, &_loopFrameAnimation}) {
        if (Engine::SceneObject* fx = ref->Get()) {
            // Stopped and its end call dropped: a pooled effect never calls back a buff it left.
            if (FrameAnimationCtrl* anim = AnimationOf(fx)) anim->Dispose();
            if (auto* pools = Lumo::Pool::ObjectPoolManager::Instance()) pools->Recycle(fx);
        }
        *ref = {};
    }
}

void SkillBuff::Dispose() {
    if (_impactCtrls) _impactCtrls->Dispose();
    // Dropping the chains makes the next start build them anew; no remove phase runs here.
    _impactCtrls.reset();
    ReleaseEffects();
}

// ---- SkillBuffCtrl -----------------------------------------------------------------------------

SkillBuffCtrl::~SkillBuffCtrl() = default;

void SkillBuffCtrl::EraseFirst(SkillBuff* buff) {
    auto it = std::find(_skillBuffList.begin(), _skillBuffList.end(), buff);
    if (it != _skillBuffList.end()) _skillBuffList.erase(it);
}

void SkillBuffCtrl::Init(BattleRole* role, const std::vector<int32_t>*) {
    _battleRole = role;
    _isOver = false;
}

const cfg::SkillBuffCfg* SkillBuffCtrl::FindBuffCfg(int32_t buffId, void (*log)(std::string_view)) {
    const cfg::SkillBuffCfg* row = SkillSystem::GetBuffCfg(buffId);
    if (!row) log("Invalid buffId: " + std::to_string(buffId));
    return row;
}

void SkillBuffCtrl::AddBuff(int32_t buffId, BattleSceneObject* attacker, BattleRole* beHiter) {
    if (const cfg::SkillBuffCfg* row = FindBuffCfg(buffId, &SkillHelper::DebugLog))
        AddBuff(row, attacker, beHiter, false);
}

void SkillBuffCtrl::AddBuff(const cfg::SkillBuffCfg* cfg, BattleSceneObject* attacker, BattleRole* beHiter,
                            bool isBoss, float effectTimeOverride) {
    if (_isOver || !cfg || !beHiter) return;
    const RoleData* data = beHiter->GetRoleData();
    if (!data || data->CurHP < 1) return;
    // Counts repeated applications too, so signs can skip numbers: after two applications of one
    // buff, the next new buff gets sign 3.
    ++_addCount;
    if (SkillBuff* existing = GetBuff(cfg->ID)) {
        // The running buff keeps its first attacker and duration; those passed in now are not
        // used.
        existing->Overlap();
        return;
    }
    SkillBuff* buff = CreateBuff(cfg);
    if (!buff) return;
    // The buff is already listed here, and Init sets its row and clears its removed mark first. An
    // impact of the add phase that adds the same buff thus finds it and stacks it instead of
    // starting a second one.
    buff->Init(cfg, attacker, beHiter, std::to_string(_addCount), isBoss, effectTimeOverride);
}

SkillBuff* SkillBuffCtrl::GetBuff(int32_t buffId) const {
    // An ended buff stays listed until its remove phase is over; skipping it lets that phase start
    // the same buff afresh.
    for (SkillBuff* b : _skillBuffList)
        if (!b->IsRemoved() && b->Cfg() && b->Cfg()->ID == buffId) return b;
    return nullptr;
}

SkillBuff* SkillBuffCtrl::CreateBuff(const cfg::SkillBuffCfg* cfg) {
    SkillSystem* system = SkillSystem::Active();
    if (!system) return nullptr;
    SkillBuff* buff = system->GetOrCreateBuff(cfg);
    if (buff) _skillBuffList.push_back(buff);
    return buff;
}

void SkillBuffCtrl::RemoveBuff(const std::function<bool(const SkillBuff&)>& predicate) {
    auto it = std::find_if(_skillBuffList.begin(), _skillBuffList.end(),
                           [&](SkillBuff* b) { return predicate(*b); });
    if (it == _skillBuffList.end()) return;
    SkillBuff* buff = *it;
    buff->Remove();
    // The remove phase may have changed the list: take this buff out wherever it now is.
    EraseFirst(buff);
}

void SkillBuffCtrl::RemoveBuffById(int32_t buffId) {
    RemoveBuff([buffId](const SkillBuff& b) { return b.Cfg() && b.Cfg()->ID == buffId; });
}

void SkillBuffCtrl::RemoveBuffByCategory(int32_t category) {
    RemoveBuff([category](const SkillBuff& b) { return b.Cfg() && b.Cfg()->Category == category; });
}

void SkillBuffCtrl::RemoveAllBuffByType(int32_t type) {
    // Collected first, because a remove phase may change the list that is being walked.
    std::vector<SkillBuff*> matching;
    for (SkillBuff* b : _skillBuffList)
        if (b->Cfg() && b->Cfg()->Type == type) matching.push_back(b);
    for (SkillBuff* b : matching) {
        b->Remove();
        EraseFirst(b);
    }
}

void SkillBuffCtrl::RemoveAllBuff() {
    _tempNeedClearBuffList.clear();
    // A remove phase may remove other buffs of this role: walk a copy.
    std::vector<SkillBuff*> all = _skillBuffList;
    for (SkillBuff* b : all)
        b->Remove();
    _skillBuffList.clear();
}

int32_t SkillBuffCtrl::GetBuffCount(int32_t type) const {
    // Counts buffs, not stacks: one buff stacked 3 times adds 1.
    return static_cast<int32_t>(
        std::count_if(_skillBuffList.begin(), _skillBuffList.end(),
                      [type](SkillBuff* b) { return b->Cfg() && b->Cfg()->Type == type; }));
}

void SkillBuffCtrl::OnUpdate() {
    const float dt = Engine::Time::DeltaTime();
    // Walked by index with the size read again at each step, because an impact may add buffs,
    // which can move the list in memory. Expired entries are erased only after the loop, so that
    // this does not shift the buffs still to visit.
    for (size_t i = 0; i < _skillBuffList.size(); ++i) {
        SkillBuff* buff = _skillBuffList[i];
        if (buff->IsRemoved()) continue;
        if (!buff->Update(dt)) continue;
        if (_skillBuffList.empty() || i >= _skillBuffList.size()) break;
        buff = _skillBuffList[i];
        buff->Remove();
        _tempNeedClearBuffList.push_back(buff);
    }
    // A buff handed out again by its pool in this frame is in the list twice: only the expired entry
    // (the first) goes.
    for (SkillBuff* b : _tempNeedClearBuffList)
        EraseFirst(b);
    _tempNeedClearBuffList.clear();
}

void SkillBuffCtrl::OnRecycle() {
    // Set before the buffs are removed: AddBuff now refuses, so no remove phase can add a buff
    // while the list is being emptied.
    _isOver = true;
    RemoveAllBuff();
}

void SkillBuffCtrl::OnDispose() {
    RemoveAllBuff();
    _tempNeedClearBuffList.clear();
    _battleRole = nullptr;
}

// ---- variants ----------------------------------------------------------------------------------

void SkillHeroBuffCtrl::AddBuff(int32_t buffId, BattleSceneObject* attacker, BattleRole* beHiter) {
    const cfg::SkillBuffCfg* row = FindBuffCfg(buffId, &BattleHelper::DebugLog);
    if (!row) return;
    const auto& resist = BattleHelper::s_HeroResistBuffCategoryList;
    if (std::find(resist.begin(), resist.end(), row->Category) != resist.end()) return;
    SkillBuffCtrl::AddBuff(row, attacker, beHiter, false);
}

void SkillBOSSBuffCtrl::Init(BattleRole* role, const std::vector<int32_t>* params) {
    SkillBuffCtrl::Init(role, params);
}

void SkillBOSSBuffCtrl::AddBuff(int32_t buffId, BattleSceneObject* attacker, BattleRole* beHiter) {
    const cfg::SkillBuffCfg* row = FindBuffCfg(buffId, &BattleHelper::DebugLog);
    if (!row) return;
    // Until the enemy row is set, no category is refused.
    if (_cfg) {
        const auto& resist = _cfg->ResistBuffCategoryList;
        if (std::find(resist.begin(), resist.end(), row->Category) != resist.end()) return;
    }
    SkillBuffCtrl::AddBuff(row, attacker, beHiter, true);
}

// ---- ImpactAddBuff -----------------------------------------------------------------------------

void ImpactAddBuff::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    // Reset because a shared instance is initialised again for other rows: with a row lacking
    // parameters, the id of the previous row would stay in force.
    _buffId = 0;
    if (HasParams(1, "ImpactAddBuff")) _buffId = cfg->Params[0];
}

void ImpactAddBuff::DoAdd() {
    if (!_beHiters || _buffId == 0) return;
    // The buff may end a target's life and change the list: walk a copy.
    const std::vector<BattleRole*> targets = *_beHiters;
    for (BattleRole* target : targets) {
        if (!target) continue;
        SkillBuffCtrl* buffs = target->GetSkillBuffCtrl();
        if (!buffs) continue;
        if (EffectTimeOverride >= 0) {
            // The override is this deploy's, not the row's: the row stays as loaded.
            const cfg::SkillBuffCfg* row = SkillSystem::GetBuffCfg(_buffId);
            // An unknown id goes through the overload that takes an id, which logs it.
            if (!row) {
                buffs->AddBuff(_buffId, _attacker, target);
                continue;
            }
            buffs->AddBuff(row, _attacker, target, false, EffectTimeOverride);
        } else {
            buffs->AddBuff(_buffId, _attacker, target);
        }
    }
}

void ImpactAddBuff::DoRemove() {
    if (!_beHiters || _buffId == 0) return;
    const std::vector<BattleRole*> targets = *_beHiters;
    for (BattleRole* target : targets)
        if (target)
            if (SkillBuffCtrl* buffs = target->GetSkillBuffCtrl()) buffs->RemoveBuffById(_buffId);
}

void ImpactAddBuff::AddPreLoadRes() {
    // Read into a local before the nested call below, which may initialise this same shared
    // instance with another buff's id.
    const cfg::SkillBuffCfg* row = SkillSystem::GetBuffCfg(_buffId);
    if (!row) return;
    if (BattleSystem* system = BattleHelper::s_BattleSystem) {
        system->AddPreLoadResKey(row->OnceFXName, PreResType::ObjectTemplate);
        system->AddPreLoadResKey(row->LoopFXName, PreResType::ObjectTemplate);
    }
    if (SkillSystem* skills = SkillSystem::Active()) {
        // Guard against a buff whose impacts add the same buff again.
        static int depth = 0;
        // The counter is shared by all instances, since the nesting can pass through several. It
        // lets nine levels in, at 0 to 8, and the tenth returns after its own effect keys are
        // added.
        if (depth > 8) return;
        ++depth;
        skills->ImpactManger().AddPreLoadRes(row->Impacts_Ref);
        --depth;
    }
}

void ImpactAddBuff::PreCreate(int32_t count) {
    // Asks for the buff's own two effects only; the impacts of the buff row are not followed as
    // they are for preloading.
    const cfg::SkillBuffCfg* row = SkillSystem::GetBuffCfg(_buffId);
    if (!row) return;
    if (SkillSystem* skills = SkillSystem::Active()) {
        skills->DoAddPreCreateInfo(row->OnceFXName, count);
        skills->DoAddPreCreateInfo(row->LoopFXName, count);
    }
}

} // namespace Game::Battle
