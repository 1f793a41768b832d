/*
 * Drives a role's skeleton from its events: idle or move as the resting state, an attack on each
 * cast, and a mirrored pose for the facing. The base Init finds the skeleton through a virtual
 * lookup, resets the pose, subscribes to the role's events and then calls OnAfterInit, where each
 * subclass supplies its animation names, speeds and first animation. OnUpdate in the hero and
 * enemy variants turns the role from its movement. OnDispose undoes the subscriptions before the
 * pointers they need are cleared.
 */
#include "game/battle/visuals/RoleAnimCtrl.h"

#include <cmath>

#include "config/tables/enemies/EnemyTables.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/BattleHeroPhyX.h"
#include "game/battle/team/HeroTeamCtrl.h"

namespace Game::Battle {

// ---- RoleAnimCtrl --------------------------------------------------------------------------------

void RoleAnimCtrl::Init(BattleRole* battleRole, const std::vector<int32_t>* /*paramList*/) {
    if (!battleRole) return;
    // Stored before the lookup below, since GetSkeletonAnimation searches from the role.
    _battleRole = battleRole;
    _curAnim = AnimState::Invalid;
    _skeletonAnim = GetSkeletonAnimation();
    if (!_skeletonAnim) return;
    // The mesh lookup and the normal order are applied once until OnDispose; a subclass may set
    // its own order in OnAfterInit.
    if (!_rendererLooked) {
        _rendererLooked = true;
        _meshRenderer = _skeletonAnim->GetMeshRenderer();
        SetSortingOrder(SpriteSortOrder::Normal);
    }
    // Set directly, together with scaleX below, because SetIsLeft returns early when the value is
    // unchanged and would leave the pose alone.
    _isLeft = true;
    // A fresh pose drops the state's listeners: the completion hook goes with them.
    _skeletonAnim->Initialize(true);
    _completeHooked = false;
    if (auto* skeleton = _skeletonAnim->GetSkeleton()) skeleton->scaleX = 1;

    const Lumo::Action<BattleRole*> onCast(this, &RoleAnimCtrl::PlayAttackAnim);
    // Removing first keeps one registration when Init runs twice for the same role, so a cast is
    // handled once.
    battleRole->DeploySkillEvent().Unregister(onCast);
    battleRole->DeploySkillEvent().Register(onCast);
    if (RoleData* data = battleRole->GetRoleData()) {
        const Lumo::Action<> onSpeed(this, &RoleAnimCtrl::OnMoveSpeedChange);
        data->MoveSpeedChangeEvent.Unregister(onSpeed);
        data->MoveSpeedChangeEvent.Register(onSpeed);
    }
    // Last, because the subclass plays its first animation here and needs the fresh pose and the
    // cleared state.
    OnAfterInit();
}

Engine::SkeletonAnimation* RoleAnimCtrl::GetSkeletonAnimation() {
    if (!_skeletonAnim && _battleRole) _skeletonAnim = _battleRole->GetComponent<Engine::SkeletonAnimation>();
    return _skeletonAnim;
}

void RoleAnimCtrl::SetSortingOrder(int32_t order) {
    if (_meshRenderer) _meshRenderer->sortingOrder = order;
}

void RoleAnimCtrl::PlayAnimation(AnimState newAnimState, bool isLoop, int trackIndex) {
    const auto index = static_cast<size_t>(newAnimState);
    if (newAnimState == _curAnim || !_skeletonAnim || !_skeletonAnim->GetAnimationState() ||
        index >= _animNames.size())
        return;
    // The scale belongs to the whole skeleton, so it is put back to 1 for every state but Move;
    // otherwise an attack would run at walking pace.
    _skeletonAnim->timeScale = newAnimState == AnimState::Move ? CalculateMoveScale() : 1.0f;
    _skeletonAnim->PlayAnimation(trackIndex, _animNames[index], isLoop);
    _curAnim = newAnimState;
}

float RoleAnimCtrl::CalculateMoveScale() const {
    RoleData* data = _battleRole ? _battleRole->GetRoleData() : nullptr;
    if (!data) return _initMoveAnimTimeScale;
    const float s = _initMoveAnimTimeScale * data->MoveSpeed;
    // The move animation keeps step with the current speed: a base scale of 1, a speed of 3 and an
    // initial speed of 2 give 1.5. With no initial speed the division is skipped and the result is
    // 3.
    return _initMoveSpeed > 0 ? s / _initMoveSpeed : s;
}

void RoleAnimCtrl::OnMoveSpeedChange() {
    // Other states keep their scale of 1; they pick up the new speed when Move is next played.
    if (_curAnim == AnimState::Move && _skeletonAnim) _skeletonAnim->timeScale = CalculateMoveScale();
}

void RoleAnimCtrl::HookComplete(bool on) {
    if (on == _completeHooked || !_skeletonAnim) return;
    Engine::AnimationState* state = _skeletonAnim->GetAnimationState();
    if (!state) return;
    const Engine::Action<Engine::TrackEntry*> listener(this, &RoleAnimCtrl::OnAnimationComplete);
    if (on)
        state->Complete.Add(listener);
    else
        state->Complete.Remove(listener);
    _completeHooked = on;
}

void RoleAnimCtrl::PlayAttackAnim(BattleRole* /*battleRole*/) {
    // The listener is attached just for the attack. A second cast during it changes nothing, as
    // both the hook and the state are already set.
    HookComplete(true);
    PlayAnimation(AnimState::Attack, false, 0);
}

void RoleAnimCtrl::OnAnimationComplete(Engine::TrackEntry* entry) {
    // An empty attack name turns off the return to Move, since no completion is then accepted.
    if (!entry || _sAttackName.empty() || entry->AnimationName() != _sAttackName) return;
    HookComplete(false);
    PlayAnimation(AnimState::Move, true, 0);
}

void RoleAnimCtrl::OnEnd() {
    PlayAnimation(AnimState::Idle, true, 0);
    // With the hook gone, a late attack completion cannot send the role back to Move after the
    // end.
    HookComplete(false);
}

void RoleAnimCtrl::OnDispose() {
    _meshRenderer = nullptr;
    _rendererLooked = false;
    if (_skeletonAnim) {
        // Needs the skeleton pointer, so it runs before that is cleared; the same holds for the
        // role's events below.
        HookComplete(false);
        _skeletonAnim = nullptr;
    }
    if (_battleRole) {
        _battleRole->DeploySkillEvent().Unregister(
            Lumo::Action<BattleRole*>(this, &RoleAnimCtrl::PlayAttackAnim));
        if (RoleData* data = _battleRole->GetRoleData())
            data->MoveSpeedChangeEvent.Unregister(Lumo::Action<>(this, &RoleAnimCtrl::OnMoveSpeedChange));
        _battleRole = nullptr;
    }
}

void RoleAnimCtrl::SetIsLeft(bool value) {
    if (value == _isLeft) return;
    _isLeft = value;
    // The unmirrored pose with scale 1 faces left; -1 flips it to the right.
    if (_skeletonAnim)
        if (auto* skeleton = _skeletonAnim->GetSkeleton()) skeleton->scaleX = value ? 1.0f : -1.0f;
}

// ---- HeroAnimCtrl --------------------------------------------------------------------------------

void HeroAnimCtrl::OnAfterInit() {
    _animNames = BattleHelper::s_HeroAnimNames;
    _sAttackName = "Fight_attack2";
    // The speed constant is in hundredths, so 250 would become 2.5.
    _initMoveSpeed = static_cast<float>(BattleHelper::s_HeroMoveSpeed) / 100.0f;
    PlayAnimation(AnimState::Idle, true, 0);
    SetSortingOrder(SpriteSortOrder::Hero);
    if (auto* hero = dynamic_cast<BattleHero*>(_battleRole))
        if (hero->HeroTeamCtrl) SetIsLeft(!(std::cos(hero->HeroTeamCtrl->GetInitMoveDir()) > 0));
}

void HeroAnimCtrl::OnStart() {
    // Looked up at the start, so until then OnUpdate leaves the facing chosen in OnAfterInit.
    _battleHeroPhyX = _battleRole ? _battleRole->GetComponent<BattleHeroPhyX>() : nullptr;
    PlayAnimation(AnimState::Move, true, 0);
}

void HeroAnimCtrl::OnUpdate() {
    if (!_battleHeroPhyX) return;
    const float c = std::cos(_battleHeroPhyX->CurAngle);
    // Near vertical movement the cosine is close to zero; the threshold then keeps the last facing
    // instead of flipping back and forth.
    if (std::fabs(c) > _aminThreshold) SetIsLeft(!(c > 0));
}

void HeroAnimCtrl::OnDispose() {
    _battleHeroPhyX = nullptr;
    RoleAnimCtrl::OnDispose();
}

// ---- EnemyAnimCtrl and the bosses ----------------------------------------------------------------

Engine::SkeletonAnimation* EnemyAnimCtrl::ChildSkeleton() const {
    // The skeleton is expected on a child with this exact name, not on the role itself; without it
    // Init stops before any event is registered.
    if (!_battleRole) return nullptr;
    Engine::Transform* child = _battleRole->GetTransform()->Find("SkeletonAnimation");
    return child ? child->GetComponent<Engine::SkeletonAnimation>() : nullptr;
}

Engine::SkeletonAnimation* EnemyAnimCtrl::GetSkeletonAnimation() {
    if (!_skeletonAnim) _skeletonAnim = ChildSkeleton();
    return _skeletonAnim;
}

void EnemyAnimCtrl::OnAfterInit() {
    if (!_rigidbody2D && _battleRole) _rigidbody2D = _battleRole->GetComponent<Engine::Rigidbody2D>();
    _animNames = BattleHelper::s_EnemyAnimNames;
    if (auto* enemy = dynamic_cast<BattleEnemy*>(_battleRole))
        if (const cfg::EnemyCfg* cfg = enemy->Cfg()) {
            // Speed, scale and order come from the enemy's row, with the speed in hundredths: 150
            // becomes 1.5. A role that is not a BattleEnemy, or has no row, keeps the values it
            // had.
            _initMoveSpeed = static_cast<float>(cfg->MoveSpeed) / 100.0f;
            _initMoveAnimTimeScale = cfg->MoveAnimScale;
            SetSortingOrder(cfg->SortOrder);
        }
    PlayAnimation(AnimState::Idle, true, 0);
}

void EnemyAnimCtrl::OnUpdate() {
    if (!_rigidbody2D) return;
    const float vx = _rigidbody2D->Velocity().x;
    // Small sideways speeds, such as those of an enemy at rest, do not turn it.
    if (std::fabs(vx) > _aminThreshold) SetIsLeft(vx < 0);
}

void EnemyAnimCtrl::OnDispose() {
    _rigidbody2D = nullptr;
    RoleAnimCtrl::OnDispose();
}

Engine::SkeletonAnimation* BossAnimCtrl::GetSkeletonAnimation() {
    // Searched again on each call, where the enemy version keeps the skeleton it found first.
    _skeletonAnim = ChildSkeleton();
    return _skeletonAnim;
}

void BossAnimCtrl::OnAfterInit() {
    _rigidbody2D = _battleRole ? _battleRole->GetComponent<Engine::Rigidbody2D>() : nullptr;
    _animNames = BattleHelper::s_BossAnimNames;
    // The attack name must equal the name of the attack entry in the table above, as it is what
    // ends the attack state. The sorting order stays as the base Init left it.
    _sAttackName = "attack";
    PlayAnimation(AnimState::Idle, true, 0);
}

Engine::SkeletonAnimation* HeroBossAnimCtrl::GetSkeletonAnimation() {
    _skeletonAnim = ChildSkeleton();
    return _skeletonAnim;
}

void HeroBossAnimCtrl::OnAfterInit() {
    _rigidbody2D = _battleRole ? _battleRole->GetComponent<Engine::Rigidbody2D>() : nullptr;
    // Hero animation names with an enemy's row: the speed and scale are read from the row, but its
    // sorting order is not applied.
    _animNames = BattleHelper::s_HeroAnimNames;
    _sAttackName = "Fight_attack2";
    if (auto* enemy = dynamic_cast<BattleEnemy*>(_battleRole))
        if (const cfg::EnemyCfg* cfg = enemy->Cfg()) {
            _initMoveSpeed = static_cast<float>(cfg->MoveSpeed) / 100.0f;
            _initMoveAnimTimeScale = cfg->MoveAnimScale;
        }
    PlayAnimation(AnimState::Idle, true, 0);
}

} // namespace Game::Battle
