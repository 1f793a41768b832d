/*
 * Spawns pooled frame effects for hits, keeps a list of those now playing and gives them back when
 * they end or the battle is left. CreateEffect does the shared work of finding the template,
 * spawning and binding; the play methods place the effect, list it and start it. An effect that
 * finishes calls RecycleHitEff itself, while OnLeave recycles whatever is still listed.
 */
#include "game/battle/visuals/HitEffectCtrl.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/pool/ObjectPoolManager.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/visuals/FrameAnimationCtrl.h"

namespace Game::Battle {

namespace {

// Also true for an empty string. The unsigned char parameter matters: std::isspace is undefined
// for negative values, which bytes of non-ASCII names can give.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

void HitEffectCtrl::AddLoadRes() {
    if (!_bindSystem) return;
    for (const char* name : BattleHelper::s_CommonHitEffNames)
        _bindSystem->AddPreLoadResKey(name, PreResType::ObjectTemplate);
}

void HitEffectCtrl::OnEnter() {
    if (_isHasPreCreate || !_bindSystem) return;
    // The base count of 100 is scaled by the battle's setting: an Effect of 2 makes 200 instances
    // per name. The flag then skips this work until Clear resets it.
    const int32_t count = _basePreCreateCount * _bindSystem->GetPreCreateMultiData().Effect;
    for (const char* name : BattleHelper::s_CommonHitEffNames)
        PreCreate(name, count);
    _isHasPreCreate = true;
}

void HitEffectCtrl::OnLeave() {
    // Recycling takes nothing out of the list (isListRemove false): walk a copy anyway.
    std::vector<Engine::Ref<HitEffectComp>> playing;
    playing.swap(_hitEffectCompMap);
    for (const Engine::Ref<HitEffectComp>& effect : playing)
        if (HitEffectComp* e = effect.Get()) e->Recycle(false);
    _hitEffectCompMap.clear();
}

HitEffectComp* HitEffectCtrl::CreateEffect(const std::string& name) {
    if (!_isOpen || name.empty() || IsBlank(name) || !_bindSystem) return nullptr;
    Engine::SceneObject* tmpl = _bindSystem->GetObjectFromCached(name);
    if (!tmpl) {
        BattleHelper::DebugLog("HitEffectCtrl: missing template " + name);
        return nullptr;
    }
    auto* pools = Lumo::Pool::ObjectPoolManager::Instance();
    Engine::SceneObject* o = pools ? pools->Spawn(tmpl, _bindSystem->HighSceneParent()) : nullptr;
    if (!o) {
        Engine::Log::Warning("PlayHitEff Spawn Fail " + name);
        return nullptr;
    }
    auto* effect = o->GetOrAddComponent<HitEffectComp>();
    // Bound on every spawn, because Recycle clears the link to this controller.
    effect->Init(this);
    return effect;
}

void HitEffectCtrl::PlayHitEff(const std::string& name, float x, float y, float z) {
    HitEffectComp* effect = CreateEffect(name);
    if (!effect) return;
    effect->GetTransform()->SetPosition(Engine::Vector3(x, y, z));
    // Listed before it starts, so that its completion finds the entry to remove.
    _hitEffectCompMap.emplace_back(effect);
    effect->Play();
}

void HitEffectCtrl::PlayFollowHitEff(const std::string& name, Engine::Transform* parent) {
    if (!parent) return;
    HitEffectComp* effect = CreateEffect(name);
    if (!effect) return;
    // The zero local position puts the effect on the parent's origin, wherever a former use left
    // it.
    effect->GetTransform()->SetParent(parent, false);
    effect->GetTransform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
    _hitEffectCompMap.emplace_back(effect);
    effect->Play();
}

void HitEffectCtrl::PreCreate(const std::map<std::string, int32_t>& counts) {
    for (const auto& [name, count] : counts)
        PreCreate(name, count);
}

void HitEffectCtrl::PreCreate(const std::string& name, int32_t count) {
    // All instances are held until the last one is made. If each were recycled at once, the next
    // spawn could take the same one back and the pool would not grow to the count.
    std::vector<HitEffectComp*> made;
    for (int32_t i = 0; i < count; ++i)
        if (HitEffectComp* e = CreateEffect(name)) made.push_back(e);
    auto* pools = Lumo::Pool::ObjectPoolManager::Instance();
    for (HitEffectComp* e : made) {
        e->Dispose();
        if (pools) pools->Recycle(e->GetSceneObject());
    }
}

void HitEffectCtrl::RecycleHitEff(HitEffectComp* effect, bool isListRemove) {
    if (!effect) return;
    if (isListRemove) {
        auto it = std::find_if(_hitEffectCompMap.begin(), _hitEffectCompMap.end(),
                               [&](const Engine::Ref<HitEffectComp>& r) { return r.Get() == effect; });
        // Erasing keeps the others in start order. An effect that is not listed still goes back to
        // the pool below.
        if (it != _hitEffectCompMap.end()) _hitEffectCompMap.erase(it);
    }
    if (auto* pools = Lumo::Pool::ObjectPoolManager::Instance()) pools->Recycle(effect->GetSceneObject());
}

} // namespace Game::Battle
