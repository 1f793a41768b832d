/*
 * Drives a boss's bar sprites from events, and runs the shield object that takes over the HP bar's
 * place. BattleBOSSHP holds one show mode: entering it shows a sprite and registers that sprite's
 * handler, leaving undoes both, so the hidden one of the HP and defence bars gets no updates. The
 * power bar stands outside the modes and follows a skill's cooldown from Init until OnRecycle.
 * DefenseComp reaches the boss through its owner's role data, switches the bar to Defense, and
 * returns it to HP when the shield is used up or the boss deploys a skill.
 */
#include "game/battle/enemies/BossBars.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/skills/SkillCtrl.h"

namespace Game::Battle {

namespace {

Engine::SpriteRenderer* BarOf(Engine::Transform* info, std::string_view name) {
    Engine::Transform* t = info ? info->Find(name) : nullptr;
    return t ? t->GetSceneObject()->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

// The layer is set object by object, so the whole subtree is walked; t must not be null.
void SetLayerDeep(Engine::Transform* t, int layer) {
    t->GetSceneObject()->SetLayer(layer);
    for (Engine::Transform* child : t->Children())
        SetLayerDeep(child, layer);
}

void Show(Engine::SpriteRenderer* bar, bool on) {
    if (bar) bar->GetSceneObject()->SetActive(on);
}

} // namespace

// ---- the bars ------------------------------------------------------------------------------------

BattleBOSSHP::~BattleBOSSHP() {
    OnRecycle();
}

// The height comes from the size measured in Init, so repeated resizing changes nothing but the
// width.
void BattleBOSSHP::SetWidth(Engine::SpriteRenderer* bar, Engine::Vector2 size, float width) {
    if (bar) bar->SetSize(Engine::Vector2(width, size.y));
}

void BattleBOSSHP::Init(BattleRole* owner, const std::vector<int32_t>*) {
    if (!owner || !owner->GetRoleData()) return;
    // Must run before the new owner is stored: it unregisters through the previous boss's
    // pointers.
    OnRecycle();
    _battleRole = owner;
    _roleData = dynamic_cast<BOSSData*>(owner->GetRoleData());
    // Measured once, while the sprites still have their full width. Measuring again on reuse would
    // take a bar shortened by the last fight as the full one.
    if (!_barsFound) {
        _barsFound = true;
        _bossInfoTrans = GetSceneObject()->GetTransform()->Find("BOSS_Info");
        _hPSprite = BarOf(_bossInfoTrans, "HP");
        _defenseSprite = BarOf(_bossInfoTrans, "Defense");
        _powerSprite = BarOf(_bossInfoTrans, "Power");
        if (_hPSprite) _hpSize = _hPSprite->Size();
        if (_defenseSprite) _defenseSize = _defenseSprite->Size();
        if (_powerSprite) _powerSize = _powerSprite->Size();
        _initHPWidth = _hpSize.x;
        _initDefenseWidth = _defenseSize.x;
        _initPowerWidth = _powerSize.x;
        if (_bossInfoTrans && BattleHelper::s_EnemyLayer >= 0)
            SetLayerDeep(_bossInfoTrans, BattleHelper::s_EnemyLayer);
    }
    SetWidth(_hPSprite.Get(), _hpSize, _initHPWidth);
    SetWidth(_defenseSprite.Get(), _defenseSize, _initDefenseWidth);
    SetWidth(_powerSprite.Get(), _powerSize, 0);
    // The power bar shows the cooldown of the boss's own skill.
    Engine::SceneObject* o = owner->GetSceneObject();
    // The boss's own controller is preferred; a plain SkillCtrl serves when there is none.
    _skillCtrl = o->GetComponent<BossSkillCtrl>();
    if (!_skillCtrl) _skillCtrl = o->GetComponent<Game::Battle::SkillCtrl>();
    if (_skillCtrl)
        _skillCtrl->CoolTimePerChange().Register(Lumo::Action<float>(this, &BattleBOSSHP::SetPowerBarSize));
    // From Invalid, the switch to HP below is not dropped as a repeat, so its handler does get
    // registered.
    _curShowMode = ShowMode::Invalid;
    Show(_hPSprite.Get(), false);
    Show(_defenseSprite.Get(), false);
    ChangeShowMode(ShowMode::HP);
}

// A repeated mode is ignored, which keeps a handler from being registered twice.
void BattleBOSSHP::ChangeShowMode(ShowMode mode) {
    if (mode == _curShowMode) return;
    LeaveMode(_curShowMode);
    _curShowMode = mode;
    EnterMode(mode);
}

void BattleBOSSHP::EnterMode(ShowMode mode) {
    RoleData* data = _battleRole ? _battleRole->GetRoleData() : nullptr;
    BOSSData* boss = _battleRole ? _roleData : nullptr;
    if (mode == ShowMode::HP) {
        Show(_hPSprite.Get(), true);
        if (data) data->HPChangeEvent.Register(Lumo::Action<int64_t>(this, &BattleBOSSHP::SetHPBarSize));
    } else if (mode == ShowMode::Defense) {
        Show(_defenseSprite.Get(), true);
        if (boss)
            boss->DefensePerChange.Register(Lumo::Action<float>(this, &BattleBOSSHP::SetDefenseBarSize));
    }
}

void BattleBOSSHP::LeaveMode(ShowMode mode) {
    // If the boss is already gone both pointers stay null: the sprite is hidden and there is
    // nothing to unregister from.
    RoleData* data = _battleRole ? _battleRole->GetRoleData() : nullptr;
    BOSSData* boss = _battleRole ? _roleData : nullptr;
    if (mode == ShowMode::HP) {
        Show(_hPSprite.Get(), false);
        if (data) data->HPChangeEvent.Unregister(Lumo::Action<int64_t>(this, &BattleBOSSHP::SetHPBarSize));
    } else if (mode == ShowMode::Defense) {
        Show(_defenseSprite.Get(), false);
        if (boss)
            boss->DefensePerChange.Unregister(Lumo::Action<float>(this, &BattleBOSSHP::SetDefenseBarSize));
    }
}

// The change passed in is ignored and the bar is redrawn from the current values. With a full
// width of 4, 250 of 1000 HP gives 1; anything below 1 HP draws as empty.
void BattleBOSSHP::SetHPBarSize(int64_t) {
    RoleData* data = _battleRole ? _battleRole->GetRoleData() : nullptr;
    if (!data || data->MaxHP <= 0) return;
    double cur = data->CurHP < 1 ? 0.0 : static_cast<double>(data->CurHP);
    SetWidth(_hPSprite.Get(), _hpSize,
             static_cast<float>(_initHPWidth * cur / static_cast<double>(data->MaxHP)));
}

void BattleBOSSHP::SetDefenseBarSize(float share) {
    SetWidth(_defenseSprite.Get(), _defenseSize, _initDefenseWidth * share);
}

void BattleBOSSHP::SetPowerBarSize(float share) {
    SetWidth(_powerSprite.Get(), _powerSize, _initPowerWidth * share);
}

void BattleBOSSHP::ReleaseSkillCtrl() {
    if (_skillCtrl)
        _skillCtrl->CoolTimePerChange().Unregister(Lumo::Action<float>(this, &BattleBOSSHP::SetPowerBarSize));
    _skillCtrl = nullptr;
}

// The handlers come off first, since LeaveMode needs the role pointers cleared below. Mode Invalid
// and the null pointers make a second call do nothing, which matters because Init, OnDispose and
// the destructor all come here.
void BattleBOSSHP::OnRecycle() {
    LeaveMode(_curShowMode);
    _curShowMode = ShowMode::Invalid;
    _roleData = nullptr;
    ReleaseSkillCtrl();
    _battleRole = nullptr;
}

void BattleBOSSHP::OnDispose() {
    OnRecycle();
    _bossInfoTrans = nullptr;
    _hPSprite = _defenseSprite = _powerSprite = nullptr;
    // Makes the next Init look up and measure the bars again.
    _barsFound = false;
}

// ---- the shield object ---------------------------------------------------------------------------

DefenseComp::~DefenseComp() {
    Release();
}

BattleBOSSHP* DefenseComp::BossBar() const {
    return _boss ? _boss->GetSceneObject()->GetComponent<BattleBOSSHP>() : nullptr;
}

BattleRole* DefenseComp::Role() const {
    return _boss;
}

void DefenseComp::OnInit(BattleGenerateObject* owner) {
    BattleComponent::OnInit(owner);
    Release();
    _bossData = owner ? dynamic_cast<BOSSData*>(owner->RefRoleData) : nullptr;
    _boss = _bossData ? _bossData->BattleRole : nullptr;
    // Either both pointers are set or neither is; with neither, no event is registered and the bar
    // keeps its mode.
    if (!_bossData || !_boss) {
        _bossData = nullptr;
        _boss = nullptr;
        return;
    }
    _bossData->DefensePerChange.Register(Lumo::Action<float>(this, &DefenseComp::OnDefensePerChange));
    _boss->DeploySkillEvent().Register(Lumo::Action<BattleRole*>(this, &DefenseComp::OnDeploySkill));
    if (BattleBOSSHP* bar = BossBar()) bar->ChangeShowMode(BattleBOSSHP::ShowMode::Defense);
    _skeletonAnimation = GetSceneObject()->GetComponent<Engine::SkeletonAnimation>();
    if (_skeletonAnimation) _skeletonAnimation->Initialize(false);
}

// Both tests must agree that the shield is gone: a share of 0.00005 with 5 points of defence left
// still stands. The bar is switched before Release, because BossBar needs _boss.
void DefenseComp::OnDefensePerChange(float share) {
    if (share >= 0.0001f || !_bossData || _bossData->Defense() >= 1) return;
    if (BattleBOSSHP* bar = BossBar()) bar->ChangeShowMode(BattleBOSSHP::ShowMode::HP);
    BattleGenerateObject* owner = _owner;
    Engine::AnimationState* state = _skeletonAnimation ? _skeletonAnimation->GetAnimationState() : nullptr;
    _breakEntry = state ? _skeletonAnimation->PlayAnimation(0, s_BreakAnimName, false) : nullptr;
    // Dropping the boss's events here keeps a skill deployed during the break animation from
    // ending the object early.
    Release();
    if (_breakEntry) {
        _breakEntry->Complete.Add(
            Engine::Action<Engine::TrackEntry*>(this, &DefenseComp::OnAnimationComplete));
        return;
    }
    // Without its break animation the broken shield must not stand on until its lifetime ends.
    if (owner) owner->Over();
}

void DefenseComp::OnAnimationComplete(Engine::TrackEntry*) {
    // The finished entry is forgotten before Over, so a later OnRecycle does not reach into it.
    _breakEntry = nullptr;
    if (_owner) _owner->Over();
}

// A deployed skill ends the shield at once, without the break animation.
void DefenseComp::OnDeploySkill(BattleRole*) {
    if (BattleBOSSHP* bar = BossBar()) bar->ChangeShowMode(BattleBOSSHP::ShowMode::HP);
    BattleGenerateObject* owner = _owner;
    Release();
    if (owner) owner->Over();
}

void DefenseComp::Release() {
    if (_bossData)
        _bossData->DefensePerChange.Unregister(Lumo::Action<float>(this, &DefenseComp::OnDefensePerChange));
    if (_boss)
        _boss->DeploySkillEvent().Unregister(Lumo::Action<BattleRole*>(this, &DefenseComp::OnDeploySkill));
    _bossData = nullptr;
    _boss = nullptr;
}

void DefenseComp::OnRecycle() {
    Release();
    // Otherwise an animation completing after the recycle could end the object in its next use.
    if (_breakEntry)
        _breakEntry->Complete.Remove(
            Engine::Action<Engine::TrackEntry*>(this, &DefenseComp::OnAnimationComplete));
    _breakEntry = nullptr;
    BattleComponent::OnRecycle();
}

void DefenseComp::OnDispose() {
    OnRecycle();
    _skeletonAnimation = nullptr;
    BattleComponent::OnDispose();
}

} // namespace Game::Battle
