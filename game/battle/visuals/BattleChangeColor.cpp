/*
 * Turns a role's HP changes into a short tint and a temporary HP bar. Both components subscribe to
 * the role data's HP event in Init, restart a timer on each qualifying change and let OnUpdate
 * count it down to the normal look. OnRecycle drops the subscription but keeps the looked-up scene
 * objects for the next Init, while OnDispose forgets those too.
 */
#include "game/battle/visuals/BattleChangeColor.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/extensions/SceneObjectExtension.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/RoleData.h"

namespace Game::Battle {

// ---- BattleChangeColor ---------------------------------------------------------------------------

void BattleChangeColor::Init(BattleRole* battleRole, const std::vector<int32_t>* /*paramList*/) {
    RoleData* data = battleRole ? battleRole->GetRoleData() : nullptr;
    if (!data) return;
    _role = battleRole;
    _roleData = data;
    const Lumo::Action<int64_t> listener(this, &BattleChangeColor::OnHPChange);
    // Removing the listener before adding it keeps a repeated Init on the same data from
    // registering it twice, which would handle each hit twice.
    _roleData->HPChangeEvent.Unregister(listener);
    _roleData->HPChangeEvent.Register(listener);
    // A flag, not a null test, marks the search as done, so a role without a renderer is not
    // searched again on each reuse.
    if (!_rendererLooked) {
        _rendererLooked = true;
        _meshRenderer = FindMeshRenderer();
    }
    _curLastTime = 0;
    Apply(BattleHelper::s_mpbBlackColor);
}

Engine::MeshRenderer* BattleChangeColor::FindMeshRenderer() {
    return GetComponent<Engine::MeshRenderer>();
}

void BattleChangeColor::Apply(const Engine::MaterialPropertyBlock& block) {
    if (_meshRenderer) _meshRenderer->SetPropertyBlock(block);
}

void BattleChangeColor::OnHPChange(int64_t addHP) {
    // A change of exactly 0 passes this test and still flashes.
    if (addHP >= 1) return; // healing leaves the look alone
    // The time is reset, not added: a hit with 0.1 s left brings it back to 0.3 s.
    _curLastTime = _colorLastTime;
    SetHitColor();
}

void BattleChangeColor::SetHitColor() {
    Apply(BattleHelper::s_mpbWhiteColor);
}

void BattleChangeColor::OnUpdate() {
    // Once the time has run out, later frames stop here, so the normal look is applied only on the
    // frame that crosses zero. With 0.02 left and a frame of 0.05 the timer ends at -0.03.
    if (_curLastTime <= 0) return;
    _curLastTime -= Engine::Time::DeltaTime();
    if (_curLastTime <= 0) Apply(BattleHelper::s_mpbBlackColor);
}

void BattleChangeColor::OnEnd() {
    Apply(BattleHelper::s_mpbBlackColor);
}

void BattleChangeColor::OnRecycle() {
    // Null data means already recycled, so OnDispose may follow OnRecycle without unregistering
    // twice.
    if (!_roleData) return;
    _roleData->HPChangeEvent.Unregister(Lumo::Action<int64_t>(this, &BattleChangeColor::OnHPChange));
    _roleData = nullptr;
    _role = nullptr;
}

void BattleChangeColor::OnDispose() {
    OnRecycle();
    _meshRenderer = nullptr;
    _rendererLooked = false;
}

void BattleHeroChangeColor::SetHitColor() {
    Apply(BattleHelper::s_mpbRedColor);
}

void BattleHeroChangeColor::OnRecycle() {
    // The base recycle touches neither look nor timer; clearing them here keeps a hero recycled in
    // mid-flash from staying red.
    Apply(BattleHelper::s_mpbBlackColor);
    _curLastTime = 0;
    BattleChangeColor::OnRecycle();
}

Engine::MeshRenderer* EnemyBattleChangeColor::FindMeshRenderer() {
    // The mesh is looked up on a named child, not on the role's own object; without that child the
    // tint does nothing.
    Engine::Transform* child = GetTransform()->Find("SkeletonAnimation");
    return child ? child->GetComponent<Engine::MeshRenderer>() : nullptr;
}

// ---- BattleHP ------------------------------------------------------------------------------------

void BattleHP::Init(BattleRole* battleRole, const std::vector<int32_t>* /*paramList*/) {
    RoleData* data = battleRole ? battleRole->GetRoleData() : nullptr;
    if (!data) return;
    _roleData = data;
    const Lumo::Action<int64_t> listener(this, &BattleHP::SetHPBarSize);
    _roleData->HPChangeEvent.Unregister(listener);
    _roleData->HPChangeEvent.Register(listener);
    // The full width is measured before the first resize. Measuring on every Init would take a bar
    // shortened in the previous use as the full one.
    if (!_barLooked) {
        _barLooked = true;
        _hPBarTrans = GetTransform()->Find("HPBar");
        _hPSprite = _hPBarTrans ? _hPBarTrans->GetComponent<Engine::SpriteRenderer>() : nullptr;
        if (_hPSprite) {
            _initWidth = _hPSprite->Size().x;
            _hpSize.y = _hPSprite->Size().y;
        }
        // Shown until the first hide below moves it to the hidden layer.
        _isNotShowHP = false;
    }
    _hpSize.x = _initWidth;
    if (_hPSprite) _hPSprite->SetSize(_hpSize);
    Hide();
}

void BattleHP::SetHPBarSize(int64_t /*addHP*/) {
    if (!_roleData) return;
    // A killing hit leaves HP below 0: the bar shows empty, and a role without maximum HP shows
    // none, rather than a width from a division by zero.
    float share = 0;
    if (_roleData->MaxHP > 0)
        share = std::clamp(static_cast<float>(_roleData->CurHP) / static_cast<float>(_roleData->MaxHP), 0.0f,
                           1.0f);
    // Scales from the initial width, not the current one, so errors never add up: width 2 with 30
    // of 120 HP gives 0.5.
    _hpSize.x = _initWidth * share;
    if (_hPSprite) _hPSprite->SetSize(_hpSize);
    // Each change, healing included, restarts the display time.
    _hpHasShowTime = 0;
    Show();
}

void BattleHP::Show() {
    // While the bar is already visible, repeated hits skip the recursive walk over its children.
    if (!_isNotShowHP) return;
    _isNotShowHP = false;
    if (_hPBarTrans)
        Lumo::Extension::SceneObjectExtension::SetLayerRecursively(_hPBarTrans->GetSceneObject(),
                                                                   BattleHelper::s_HeroLayer);
}

void BattleHP::Hide() {
    if (!_hPBarTrans || _isNotShowHP) return;
    _isNotShowHP = true;
    Lumo::Extension::SceneObjectExtension::SetLayerRecursively(_hPBarTrans->GetSceneObject(),
                                                               BattleHelper::s_DefaultLayer);
}

void BattleHP::OnUpdate() {
    if (_isNotShowHP) return;
    _hpHasShowTime += Engine::Time::DeltaTime();
    if (_hpHasShowTime >= s_hpLastTime) Hide();
}

void BattleHP::OnRecycle() {
    if (_roleData) {
        _roleData->HPChangeEvent.Unregister(Lumo::Action<int64_t>(this, &BattleHP::SetHPBarSize));
        _roleData = nullptr;
    }
    Hide();
}

void BattleHP::OnDispose() {
    // Recycling comes first because Hide still needs the bar's transform, which is dropped next.
    OnRecycle();
    _hPBarTrans = nullptr;
    _hPSprite = nullptr;
    _barLooked = false;
}

} // namespace Game::Battle
