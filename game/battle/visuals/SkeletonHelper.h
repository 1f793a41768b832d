#pragma once
// Skeletal effects: SkeletonHelper spawns a template with a skeleton animation from the object
// pool, starts an animation on it and, for a one-shot effect, gives it back to the pool when the
// animation completes (SkeletonTrack watches it). SkeletonAnimComp plays one named animation of
// a template with a completion callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class SkeletonAnimation;
class TrackEntry;
class Transform;
} // namespace Engine

namespace Game::Battle {

class SkeletonTrack {
public:
    explicit SkeletonTrack(Engine::SkeletonAnimation* animation);
    ~SkeletonTrack();
    SkeletonTrack(const SkeletonTrack&) = delete;
    SkeletonTrack& operator=(const SkeletonTrack&) = delete;

    Engine::SkeletonAnimation* SkeletonAnimation() const { return _skeletonAnimation.Get(); }
    void OnSkeletonComplete(Engine::TrackEntry* entry);
    void Clear() { OnSkeletonComplete(nullptr); }

private:
    void Unhook();
    Engine::Ref<Engine::SkeletonAnimation> _skeletonAnimation;
    bool _hooked = false;
};

class SkeletonHelper {
public:
    static void AddPreLoadRes(const std::string& resName);
    static Engine::SkeletonAnimation* PlayEft(const std::string& resName, const std::string& animName,
                                              bool loop, Engine::Transform* parent, int32_t sortingOrder);
    static Engine::SkeletonAnimation* PlayEft(const std::string& resName, const std::string& animName,
                                              bool loop, Engine::Transform* parent, int32_t sortingOrder,
                                              Engine::Vector3 offset, Engine::Vector3 scale);
    static void Recycle(Engine::SkeletonAnimation* animation);
    static void Recycle(SkeletonTrack* track);
    // Recycles every one-shot effect still playing (the battle is left).
    static void Clear();
    static void Log(const std::string& info);

    static size_t TrackCount() { return s_skeletonRecycleList.size(); }

private:
    friend class SkeletonTrack;
    static void Remove(SkeletonTrack* track);
    static inline std::vector<std::unique_ptr<SkeletonTrack>> s_skeletonRecycleList;
};

class SkeletonAnimComp final : public Engine::Behaviour {
public:
    template <class V> void Fields(V& v) {
        v.Ref("SkeletonAnim", SkeletonAnim);
        v("AnimName", AnimName);
    }

    Engine::Ref<Engine::SkeletonAnimation> SkeletonAnim;
    std::string AnimName;

    void SetRenderOrder(int sortingOrder);
    void PlayAnimation(std::function<void(SkeletonAnimComp*)> callback, float timeScale);
    void End();

protected:
    void OnDestroy() override { End(); }

private:
    void OnAnimationComplete(Engine::TrackEntry* entry);
    std::function<void(SkeletonAnimComp*)> _onCompleteCallback;
    bool _hooked = false;
};

} // namespace Game::Battle
