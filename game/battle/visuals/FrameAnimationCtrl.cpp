/*
 * Steps a sprite renderer through a list of sprites at a fixed interval and ends or restarts the
 * pass after the last one. Init sets the interval and the end callback, Play rewinds and starts
 * the clock, and Update moves the index on until SetIndex runs past the list and calls Complete.
 * Complete runs the callback, then disposes a one-shot player or puts a looping one back on its
 * first sprite.
 */
#include "game/battle/visuals/FrameAnimationCtrl.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Sprite.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/visuals/HitEffectCtrl.h"

namespace Game::Battle {

void FrameAnimationCtrl::ReadSpriteList(FrameAnimationCtrl& c, const nlohmann::json& fields,
                                        Engine::TemplateContext& ctx) {
    const nlohmann::json& list = fields.at("SpriteList");
    if (!list.is_array())
        throw Engine::TemplateError(ctx.TemplateKey() + ": SpriteList must be an array of sprites");
    c.SpriteList.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            // The index goes into the sprite's name as well as the error text: under the key "fx"
            // the third entry becomes "fx_2".
            c.SpriteList.push_back(std::shared_ptr<Engine::Sprite>(
                Engine::Sprite::FromJson(list[i], ctx.TemplateKey() + "_" + std::to_string(i))));
        } catch (const std::exception& e) {
            throw Engine::TemplateError(ctx.TemplateKey() + ": SpriteList[" + std::to_string(i) +
                                        "]: " + e.what());
        }
    }
}

void FrameAnimationCtrl::Init(int32_t sortingOrder, bool isLoop, std::function<void()> completeAction) {
    _isLoop = isLoop;
    _completeAction = std::move(completeAction);
    // Once the renderer is found, a later Init replaces just the loop flag and the callback; the
    // sorting order and interval stay.
    if (!_spriteRenderer) {
        _spriteRenderer = GetComponent<Engine::SpriteRenderer>();
        if (_spriteRenderer) _spriteRenderer->sortingOrder = sortingOrder;
        // Seconds per sprite: Speed 30 and TotalFrame 15 make a pass of 0.5 s, so 5 sprites change
        // every 0.1 s.
        if (!SpriteList.empty() && Speed > 0)
            _interval = (1.0f / static_cast<float>(Speed)) * static_cast<float>(TotalFrame) /
                        static_cast<float>(SpriteList.size());
    }
}

void FrameAnimationCtrl::SetIndex(int32_t value) {
    _index = value;
    if (SpriteList.empty() || !_spriteRenderer) return;
    if (value >= 0 && static_cast<size_t>(value) < SpriteList.size())
        _spriteRenderer->SetSprite(SpriteList[static_cast<size_t>(value)].get());
    else
        Complete();
}

void FrameAnimationCtrl::Reset() {
    curTime = 0;
    SetIndex(0);
}

void FrameAnimationCtrl::Play() {
    Reset();
    _isUpdate = true;
}

void FrameAnimationCtrl::Update() {
    if (!_isUpdate) return;
    if (SpriteList.empty()) {
        // Nothing to show: the pass ends at the first frame, so that whoever waits for its end (the
        // effect pool, a spawned object's end) is not left waiting for ever.
        Complete();
        return;
    }
    curTime += Engine::Time::DeltaTime();
    if (curTime >= _interval) {
        // The overshoot is carried into the next sprite, so late frames do not stretch the pass.
        curTime -= _interval;
        SetIndex(_index + 1);
    }
}

void FrameAnimationCtrl::Complete() {
    _index = 0;
    // Copied: the action may dispose this controller and drop the callback it runs from.
    std::function<void()> action = _completeAction;
    if (action) action();
    if (!_isLoop) {
        Dispose();
    } else if (!SpriteList.empty() && _spriteRenderer) {
        // The next pass starts from its first sprite.
        _spriteRenderer->SetSprite(SpriteList.front().get());
    }
}

void FrameAnimationCtrl::Dispose() {
    Stop();
    _completeAction = nullptr;
}

// ---- HitEffectComp -------------------------------------------------------------------------------

void HitEffectComp::Init(HitEffectCtrl* bindCtrl) {
    _bindCtrl = bindCtrl;
    FrameAnimationCtrl::Init(SpriteSortOrder::HitEffect, false, nullptr);
}

void HitEffectComp::Complete() {
    // The base call comes second: with no callback and no loop set by Init, it just stops the
    // player.
    if (_bindCtrl) _bindCtrl->RecycleHitEff(this, true);
    FrameAnimationCtrl::Complete();
}

void HitEffectComp::Recycle(bool isListRemove) {
    Dispose();
    if (_bindCtrl) {
        // The link is cleared before the call, so a second Recycle does not pool the object again.
        HitEffectCtrl* ctrl = _bindCtrl;
        _bindCtrl = nullptr;
        ctrl->RecycleHitEff(this, isListRemove);
    }
}

} // namespace Game::Battle
