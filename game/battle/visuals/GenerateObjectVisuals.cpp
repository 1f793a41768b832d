/*
 * Prepares the visible side of a spawned object each time it is initialised and ties the end of
 * its animation to the object's own end. The components share one pattern: OnInit binds the owner,
 * picks a sorting order and starts playback, and where a listener or callback was attached,
 * OnRecycle takes it off again so that a reused object does not answer for its last life. Skeletal
 * and frame animations that do not loop call Over on the owner. The ghost instead switches between
 * rest and attack poses, driven by the owner's cast event and the skeleton's completion event.
 */
#include "game/battle/visuals/GenerateObjectVisuals.h"

#include "config/tables/skills/SkillTables.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/RoleData.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/battle/visuals/FrameAnimationCtrl.h"

namespace Game::Battle {

namespace {

// A missing owner or row falls into the low band; a row with any non-zero Hierarchy goes into the
// high one.
int32_t BandOf(const BattleGenerateObject* owner) {
    const cfg::SkillGenerateObjectCfg* row = owner ? owner->Cfg() : nullptr;
    return row && row->Hierarchy != 0 ? SpriteSortOrder::HighEffect : SpriteSortOrder::LowEffect;
}

// A trail is drawn one step below the renderer it follows.
void SortTrail(Engine::SceneObject* object, int32_t order) {
    if (auto* trail = object->GetComponent<Engine::TrailRenderer>()) {
        trail->Clear();
        trail->sortingOrder = order - 1;
    }
}

} // namespace

// ---- GenerateObjectAnimComp ----------------------------------------------------------------------

void GenerateObjectAnimComp::OnInit(BattleGenerateObject* owner) {
    if (!owner) return;
    BattleComponent::OnInit(owner);
    const cfg::SkillGenerateObjectCfg* row = owner->Cfg();
    // Without an animation name the component leaves the skeleton, its sorting order and the trail
    // as they are.
    if (!row || row->AnimName.empty()) return;
    _skeletonAnim = GetComponent<Engine::SkeletonAnimation>();
    if (!_skeletonAnim) return;
    Engine::AnimationState* state = _skeletonAnim->GetAnimationState();
    if (!state) return;
    state->ClearTrack(0);
    if (Engine::MeshRenderer* mesh = _skeletonAnim->GetMeshRenderer()) {
        mesh->sortingOrder = BandOf(owner);
        SortTrail(GetSceneObject(), mesh->sortingOrder);
    }
    // Checked after the sorting, so an object whose skeleton lacks the named animation is still
    // drawn in its band.
    if (!_skeletonAnim->HasAnimation(row->AnimName)) return;
    state->SetAnimation(0, row->AnimName, row->AnimLoop);
    // A looping animation gets no listener, since its completion must not end the object.
    if (!row->AnimLoop) Hook(true);
}

void GenerateObjectAnimComp::Hook(bool on) {
    // The flag keeps the listener single: a repeated OnInit does not add it twice, and removal
    // does nothing when it was not added.
    if (on == _hooked || !_skeletonAnim) return;
    Engine::AnimationState* state = _skeletonAnim->GetAnimationState();
    if (!state) return;
    const Engine::Action<Engine::TrackEntry*> listener(this, &GenerateObjectAnimComp::OnComplete);
    if (on)
        state->Complete.Add(listener);
    else
        state->Complete.Remove(listener);
    _hooked = on;
}

void GenerateObjectAnimComp::OnComplete(Engine::TrackEntry* /*entry*/) {
    if (_owner) _owner->Over();
}

void GenerateObjectAnimComp::OnRecycle() {
    Hook(false);
    BattleComponent::OnRecycle();
}

void GenerateObjectAnimComp::OnDispose() {
    // Must come before the pointer is cleared, because Hook returns early without a skeleton and
    // the listener would stay attached.
    Hook(false);
    _skeletonAnim = nullptr;
    BattleComponent::OnDispose();
}

// ---- GenerateObjectFrameAnimComp -----------------------------------------------------------------

void GenerateObjectFrameAnimComp::OnInit(BattleGenerateObject* owner) {
    if (!owner) return;
    BattleComponent::OnInit(owner);
    if (!_frameAnimationCtrl) _frameAnimationCtrl = GetComponent<FrameAnimationCtrl>();
    if (!_frameAnimationCtrl) return;
    const cfg::SkillGenerateObjectCfg* row = owner->Cfg();
    // A missing row counts as not looping, so the object still ends after one pass.
    const bool loop = row && row->AnimLoop;
    std::function<void()> onEnd;
    if (!loop)
        onEnd = [this] {
            if (_owner) _owner->Over();
        };
    // Init comes before Play because it finds the renderer that Play needs to show the first
    // sprite. The callback holds a raw pointer to this component, which is why OnRecycle and
    // OnDispose both dispose the player and so drop it.
    _frameAnimationCtrl->Init(BandOf(owner), loop, std::move(onEnd));
    _frameAnimationCtrl->Play();
}

void GenerateObjectFrameAnimComp::OnRecycle() {
    if (_frameAnimationCtrl) _frameAnimationCtrl->Dispose();
    BattleComponent::OnRecycle();
}

void GenerateObjectFrameAnimComp::OnDispose() {
    if (_frameAnimationCtrl) _frameAnimationCtrl->Dispose();
    _frameAnimationCtrl = nullptr;
    BattleComponent::OnDispose();
}

// ---- GenerateParticleComp, GenerateSpriteComp ----------------------------------------------------

void GenerateParticleComp::OnInit(BattleGenerateObject* owner) {
    if (!owner) {
        BattleHelper::DebugLog("BattleGenerateObject OnInit wrong");
        return;
    }
    BattleComponent::OnInit(owner);
    // The renderers are walked once per component; a reused object keeps the order from its first
    // OnInit.
    if (_isSetLayer) return;
    const int32_t order = BandOf(owner);
    for (Engine::Renderer* r : GetSceneObject()->GetComponentsInChildren<Engine::Renderer>(true))
        r->sortingOrder = order;
    _isSetLayer = true;
}

void GenerateSpriteComp::OnInit(BattleGenerateObject* owner) {
    if (!owner) {
        BattleHelper::DebugLog("BattleGenerateObject OnInit wrong");
        return;
    }
    BattleComponent::OnInit(owner);
    auto* sprite = GetComponent<Engine::SpriteRenderer>();
    if (!sprite) return;
    sprite->sortingOrder = BandOf(owner);
    SortTrail(GetSceneObject(), sprite->sortingOrder);
}

// ---- GhostAnimComp -------------------------------------------------------------------------------

void GhostAnimComp::OnInit(BattleGenerateObject* owner) {
    BattleComponent::OnInit(owner);
    // Forgetting the last state lets ShowRest start its animation again on a reused ghost;
    // PlayAnimation ignores a state that is already current.
    _curAnim = AnimState::Invalid;
    if (!_looked) {
        _looked = true;
        _skeletonAnim = GetComponent<Engine::SkeletonAnimation>();
        if (_skeletonAnim)
            if (Engine::MeshRenderer* mesh = _skeletonAnim->GetMeshRenderer())
                mesh->sortingOrder = SpriteSortOrder::LowEffect;
    }
    if (!_skeletonAnim || !owner) return;
    _isLeft = true;
    _skeletonAnim->Initialize(true); // drops the state's listeners with the old pose
    // The flag has to follow the dropped listeners, or HookComplete(true) below would take the
    // hook as present and add nothing.
    _completeHooked = false;
    if (auto* skeleton = _skeletonAnim->GetSkeleton()) skeleton->scaleX = 1;
    ShowRest();

    HookComplete(true);
    const Lumo::Action<> onCast(this, &GhostAnimComp::OnDeploySkill);
    // Unregistering first leaves a single registration when OnInit runs again on the same owner.
    owner->DeploySkillEvent().Unregister(onCast);
    owner->DeploySkillEvent().Register(onCast);
    if (!owner->IsEnemy) {
        const Lumo::Action<> onOver(this, &GhostAnimComp::OnOverEvent);
        owner->OverEvent().Unregister(onOver);
        owner->OverEvent().Register(onOver);
        _overHooked = true;
    }
    owner->SetLiveTime();
}

void GhostAnimComp::ShowRest() {
    // An owner that stands still, or none at all, gives the idle loop; any speed above zero gives
    // the move loop.
    const bool moving = _owner && _owner->Speed().Magnitude() > 0;
    PlayAnimation(moving ? AnimState::Move : AnimState::Idle, true, 0);
}

void GhostAnimComp::PlayAnimation(AnimState newAnimState, bool isLoop, int trackIndex) {
    // The state doubles as the index into s_animNames, so the two must keep the same order. With
    // four names, 1 to 3 are accepted; 0 is the blank entry and is refused. A cast during a
    // running attack does not restart it, as the state is unchanged.
    const auto index = static_cast<size_t>(newAnimState);
    if (newAnimState == _curAnim || !_skeletonAnim || !_skeletonAnim->GetAnimationState() || index == 0 ||
        index >= std::size(s_animNames))
        return;
    _curAnim = newAnimState;
    _skeletonAnim->PlayAnimation(trackIndex, s_animNames[index], isLoop);
}

void GhostAnimComp::OnDeploySkill() {
    PlayAnimation(AnimState::Attack, false, 0);
}

void GhostAnimComp::OnAnimationComplete(Engine::TrackEntry* entry) {
    // Compared by name, so the end of another animation on this skeleton changes nothing. The name
    // must match the attack entry of s_animNames, or the ghost would not return to rest.
    if (entry && entry->AnimationName() == _attackAnimName) ShowRest();
}

void GhostAnimComp::OnOverEvent() {
    if (HeroGlobalAttrCtrl* global = SkillHelper::GetHeroGlobalAttrCtrl(_owner))
        global->GhostDisappearEvent.Trigger(_owner);
}

void GhostAnimComp::HookComplete(bool on) {
    if (on == _completeHooked || !_skeletonAnim) return;
    Engine::AnimationState* state = _skeletonAnim->GetAnimationState();
    if (!state) return;
    const Engine::Action<Engine::TrackEntry*> listener(this, &GhostAnimComp::OnAnimationComplete);
    if (on)
        state->Complete.Add(listener);
    else
        state->Complete.Remove(listener);
    _completeHooked = on;
}

void GhostAnimComp::SetIsLeft(bool value) {
    if (value == _isLeft) return;
    _isLeft = value;
    if (_skeletonAnim)
        if (auto* skeleton = _skeletonAnim->GetSkeleton()) skeleton->scaleX = value ? 1.0f : -1.0f;
}

void GhostAnimComp::OnRecycle() {
    HookComplete(false);
    if (_owner) {
        _owner->DeploySkillEvent().Unregister(Lumo::Action<>(this, &GhostAnimComp::OnDeploySkill));
        // Registered for owners that are not enemies, so the flag tells whether there is something
        // to remove.
        if (_overHooked) _owner->OverEvent().Unregister(Lumo::Action<>(this, &GhostAnimComp::OnOverEvent));
    }
    _overHooked = false;
    BattleComponent::OnRecycle();
}

void GhostAnimComp::OnDispose() {
    BattleComponent::OnDispose();
    HookComplete(false);
    _skeletonAnim = nullptr;
    // Lets a later OnInit look up the skeleton and set its sorting order again.
    _looked = false;
}

} // namespace Game::Battle
