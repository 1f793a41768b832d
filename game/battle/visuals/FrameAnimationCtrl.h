#pragma once
// Short sprite-sequence effects: a behaviour that steps through its sprites so that one pass lasts
// TotalFrame / Speed seconds whatever the number of sprites, stepped by the engine's frame callback
// with the scaled frame time (a paused battle freezes it). HitEffectComp is the pooled hit effect
// that hands itself back to its controller when its pass ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
class TemplateContext;
} // namespace Engine

namespace Game::Battle {

class HitEffectCtrl;

class FrameAnimationCtrl : public Engine::Behaviour {
public:
    template <class V> void Fields(V& v) {
        // "SpriteList": an array of sprite definitions ({"name", "rect", "pivot", "pixelsPerUnit",
        // "texture"}), owned by the template and shared by its copies.
        v.Custom("SpriteList", &FrameAnimationCtrl::ReadSpriteList, SpriteList);
        v("Speed", Speed);
        v("TotalFrame", TotalFrame);
    }
    static void ReadSpriteList(FrameAnimationCtrl& c, const nlohmann::json& fields,
                               Engine::TemplateContext& ctx);

    std::vector<std::shared_ptr<Engine::Sprite>> SpriteList;
    int32_t Speed = 30;      // frames per second of the clip as drawn
    int32_t TotalFrame = 15; // the clip's length in those frames

    virtual void Init(int32_t sortingOrder, bool isLoop, std::function<void()> completeAction);
    virtual void Reset();
    virtual void Play();
    virtual void Stop() { _isUpdate = false; }
    virtual void Dispose();
    virtual void Complete();

    int32_t Index() const { return _index; }
    void SetIndex(int32_t value);
    bool IsPlaying() const { return _isUpdate; }
    float Interval() const { return _interval; }
    Engine::SpriteRenderer* Renderer() const { return _spriteRenderer; }

protected:
    void Update() override;

private:
    Engine::SpriteRenderer* _spriteRenderer = nullptr;
    std::function<void()> _completeAction;
    bool _isLoop = false;
    int32_t _index = 0;
    float curTime = 0;
    float _interval = 0;
    bool _isUpdate = false;
};

class HitEffectComp final : public FrameAnimationCtrl {
public:
    template <class V> void Fields(V& v) { FrameAnimationCtrl::Fields(v); }

    void Init(HitEffectCtrl* bindCtrl);
    using FrameAnimationCtrl::Init;
    void Complete() override;
    void Recycle(bool isListRemove);

private:
    HitEffectCtrl* _bindCtrl = nullptr;
};

} // namespace Game::Battle
