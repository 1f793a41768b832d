/*
 * Runs pooled skeletal effects from spawn to return, and plays a single named animation with a
 * completion callback. An effect is spawned from a cached template, parented, placed and started;
 * if it doesn't loop, a track joins a static list and listens for the animation's Complete event.
 * That event makes the track unhook, hand the object back to the pool and erase itself from the
 * list, and clearing early follows the same path. Looping effects get no track, so whoever started
 * one must recycle it. The component at the end works apart from the pool and holds one pending
 * callback at a time.
 */
#include "game/battle/visuals/SkeletonHelper.h"

#include <algorithm>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "framework/pool/ObjectPoolManager.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"

namespace Game::Battle {

// ---- SkeletonTrack -------------------------------------------------------------------------------

SkeletonTrack::SkeletonTrack(Engine::SkeletonAnimation* animation) {
    // A track made without an animation stays unhooked with an empty reference; completing it
    // later only takes it off the list.
    if (!animation) return;
    _skeletonAnimation = animation;
    if (Engine::AnimationState* state = animation->GetAnimationState()) {
        // The listener is bound to this object's address, and Unhook builds an equal action to
        // remove it.
        state->Complete.Add(Engine::Action<Engine::TrackEntry*>(this, &SkeletonTrack::OnSkeletonComplete));
        _hooked = true;
    }
}

SkeletonTrack::~SkeletonTrack() {
    Unhook();
}

void SkeletonTrack::Unhook() {
    if (!_hooked) return;
    // Cleared first, so a repeated call does nothing: completion unhooks, and then the destructor
    // calls this again.
    _hooked = false;
    if (Engine::SkeletonAnimation* a = _skeletonAnimation.Get())
        if (Engine::AnimationState* state = a->GetAnimationState())
            state->Complete.Remove(
                Engine::Action<Engine::TrackEntry*>(this, &SkeletonTrack::OnSkeletonComplete));
}

void SkeletonTrack::OnSkeletonComplete(Engine::TrackEntry* /*entry*/) {
    // The animation is already gone, so there is nothing to unhook or recycle and only the list
    // entry is dropped.
    if (_skeletonAnimation.IsNull()) {
        SkeletonHelper::Remove(this);
        return;
    }
    // Unhooking comes before recycling; otherwise the pooled animation would keep a listener to a
    // track about to be destroyed, and its next use could call it.
    Unhook();
    Engine::SkeletonAnimation* animation = _skeletonAnimation.Get();
    _skeletonAnimation = nullptr;
    SkeletonHelper::Recycle(animation);
    SkeletonHelper::Remove(this); // destroys this track: nothing after it
}

// ---- SkeletonHelper ------------------------------------------------------------------------------

void SkeletonHelper::AddPreLoadRes(const std::string& resName) {
    if (BattleHelper::s_BattleSystem)
        BattleHelper::s_BattleSystem->AddPreLoadResKey(resName, PreResType::ObjectTemplate);
}

Engine::SkeletonAnimation* SkeletonHelper::PlayEft(const std::string& resName, const std::string& animName,
                                                   bool loop, Engine::Transform* parent,
                                                   int32_t sortingOrder) {
    return PlayEft(resName, animName, loop, parent, sortingOrder, Engine::Vector3(0, 0, 0),
                   Engine::Vector3(1, 1, 1));
}

// Returns null when the name is empty, no battle is running, or the template, pool, skeleton or
// animation is missing. The pointer for a one-shot is only borrowed: once the animation completes,
// the object is back in the pool and may serve another effect.
Engine::SkeletonAnimation* SkeletonHelper::PlayEft(const std::string& resName, const std::string& animName,
                                                   bool loop, Engine::Transform* parent, int32_t sortingOrder,
                                                   Engine::Vector3 offset, Engine::Vector3 scale) {
    Engine::SkeletonAnimation* animation = nullptr;
    if (!resName.empty() && BattleHelper::s_BattleSystem) {
        Engine::SceneObject* tmpl = BattleHelper::s_BattleSystem->GetObjectFromCached(resName);
        if (!tmpl) {
            Log("SkeletonHelper: missing template " + resName);
        } else if (auto* pools = Lumo::Pool::ObjectPoolManager::Instance()) {
            if (Engine::SceneObject* o = pools->Spawn(tmpl, nullptr)) {
                animation = o->GetComponent<Engine::SkeletonAnimation>();
                // An instance without a skeleton is no use here but was already taken from the
                // pool, so it goes back before the failure is reported.
                if (!animation) pools->Recycle(o);
            }
        }
    }
    if (!animation) {
        Log("SkeletonHelper PlayEft missing res: " + resName);
        return nullptr;
    }
    Engine::Transform* t = animation->GetTransform();
    // Parenting comes first because the offset and scale are local to the new parent. Setting both
    // also overwrites whatever a previous use left on the pooled object.
    t->SetParent(parent, false);
    t->SetLocalPosition(offset);
    t->SetLocalScale(scale);
    if (Engine::MeshRenderer* mesh = animation->GetMeshRenderer()) mesh->sortingOrder = sortingOrder;

    if (!animation->HasAnimation(animName)) {
        // Nothing would ever end an effect that plays nothing: it goes back at once.
        Log("SkeletonHelper PlayEft missing animation: " + animName);
        Recycle(animation);
        return nullptr;
    }
    animation->GetSceneObject()->SetActive(true);
    if (Engine::AnimationState* state = animation->GetAnimationState())
        state->SetAnimation(0, animName, loop);
    // A track recycles its effect at the first Complete it hears, so only one-shots get one.
    if (!loop) s_skeletonRecycleList.push_back(std::make_unique<SkeletonTrack>(animation));
    return animation;
}

void SkeletonHelper::Recycle(Engine::SkeletonAnimation* animation) {
    if (!animation) return;
    if (auto* pools = Lumo::Pool::ObjectPoolManager::Instance()) pools->Recycle(animation->GetSceneObject());
}

// Ends a one-shot early by running its completion path. For a listed track this destroys it, so
// the caller's pointer is dead afterwards.
void SkeletonHelper::Recycle(SkeletonTrack* track) {
    if (track) track->Clear();
}

// Finds the track by address; erasing the entry destroys it. A track that isn't listed is ignored.
void SkeletonHelper::Remove(SkeletonTrack* track) {
    auto it = std::find_if(s_skeletonRecycleList.begin(), s_skeletonRecycleList.end(),
                           [&](const std::unique_ptr<SkeletonTrack>& t) { return t.get() == track; });
    if (it != s_skeletonRecycleList.end()) s_skeletonRecycleList.erase(it);
}

void SkeletonHelper::Clear() {
    // Each pass erases the last entry through Remove, so the list shrinks until empty. A plain
    // iteration would be invalidated by that erase.
    while (!s_skeletonRecycleList.empty())
        s_skeletonRecycleList.back()->Clear();
}

void SkeletonHelper::Log(const std::string& info) {
    BattleHelper::DebugLog(info);
}

// ---- SkeletonAnimComp ----------------------------------------------------------------------------

void SkeletonAnimComp::SetRenderOrder(int sortingOrder) {
    if (Engine::SkeletonAnimation* a = SkeletonAnim.Get())
        if (Engine::MeshRenderer* mesh = a->GetMeshRenderer()) mesh->sortingOrder = sortingOrder;
}

// When the skeleton, name or state is missing it returns before storing the callback, which is
// then never called. Otherwise the new callback replaces one still waiting, which is dropped
// uncalled.
void SkeletonAnimComp::PlayAnimation(std::function<void(SkeletonAnimComp*)> callback, float timeScale) {
    Engine::SkeletonAnimation* a = SkeletonAnim.Get();
    if (!a || AnimName.empty()) return;
    Engine::AnimationState* state = a->GetAnimationState();
    if (!state) return;
    _onCompleteCallback = std::move(callback);
    a->timeScale = timeScale;
    const Engine::Action<Engine::TrackEntry*> listener(this, &SkeletonAnimComp::OnAnimationComplete);
    // Removing before adding leaves one subscription however often this is called.
    state->Complete.Remove(listener);
    state->Complete.Add(listener);
    _hooked = true;
    state->SetAnimation(0, AnimName, false);
}

void SkeletonAnimComp::OnAnimationComplete(Engine::TrackEntry* /*entry*/) {
    // The callback is moved out before it runs, so it fires once per play and may itself call
    // PlayAnimation: the callback stored by that call isn't wiped afterwards.
    std::function<void(SkeletonAnimComp*)> callback = std::move(_onCompleteCallback);
    _onCompleteCallback = nullptr;
    if (callback) callback(this);
}

// Drops a pending callback without calling it. Calling it twice, or before anything has played,
// does no harm.
void SkeletonAnimComp::End() {
    if (_hooked)
        if (Engine::SkeletonAnimation* a = SkeletonAnim.Get())
            if (Engine::AnimationState* state = a->GetAnimationState())
                state->Complete.Remove(
                    Engine::Action<Engine::TrackEntry*>(this, &SkeletonAnimComp::OnAnimationComplete));
    _hooked = false;
    _onCompleteCallback = nullptr;
}

namespace {
// The track list is static and outlives a single battle, so Clear is handed to ProcessReset as the
// function that empties it.
const Engine::ProcessReset kReset(&SkeletonHelper::Clear);
} // namespace

} // namespace Game::Battle
