/*
 * Turns elapsed time into clip frames and shows them as sprites. Each engine update ticks the
 * frame animator, which adds time scaled by the clip's rate, steps the frame and reports it
 * through callbacks; the behaviour's hooks pass the sprite index to the renderer and forward
 * triggers and clip ends to its own listeners. The hooks exist only while the behaviour is enabled
 * and initialised, whichever comes first. The animator keeps bare pointers to clips owned
 * elsewhere, so a clip must be forgotten before its list is replaced.
 */
#include "game/battle/visuals/SpriteAnimation.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/Sprite.h"
#include "engine/core/Assert.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace Game::SpriteAnimation {

// ---- FrameAnimator ---------------------------------------------------------------------------------

FrameAnimator::FrameAnimator(std::vector<IClip*> clips) {
    for (IClip* clip : clips) {
        if (!clip) continue;
        _clips.push_back(clip);
        // With a repeated name, emplace keeps the first clip for lookups, though both stay in the
        // list.
        _nameToClip.emplace(clip->Name(), clip);
    }
}

void FrameAnimator::SetChildren(std::vector<IAnimator*> children) {
    // Checked before the assignment, so the previous children survive a throw.
    if (std::find(children.begin(), children.end(), static_cast<IAnimator*>(this)) != children.end())
        throw std::invalid_argument(
            "The list of children cannot contain the parent animator. This would cause an infinite loop");
    _children = std::move(children);
}

void FrameAnimator::Play(IClip* clip, bool isLoop) {
    // The current clip stays set after it pauses or ends, so asking for it again changes nothing,
    // not even its loop flag.
    if (!clip || clip == _currentClip) return;
    _currentClip = clip;
    // This writes to the clip itself and so replaces the loop setting it was loaded with.
    _currentClip->SetLoop(isLoop);
    _currentTime = 0;
    // Every clip starts at its first frame: an index kept from a longer or finished clip would
    // point past the new clip's frames.
    _currentFrameIndex = 0;
    // The first frame is reported at once, not after a frame's delay. An empty clip reports none
    // and, when not looping, completes after one frame's worth of time.
    if (_currentClip->FrameCount() > 0) HandleFrame(_currentFrameIndex);
    _isPlaying = true;
}

bool FrameAnimator::Play(const std::string& name, bool isLoop) {
    auto it = _nameToClip.find(name);
    if (it == _nameToClip.end()) return false;
    Play(it->second, isLoop);
    return true;
}

// The argument is a position in the clip, while the callback receives the sprite index stored in
// that frame. The sprite change is reported before the trigger, so a trigger handler already sees
// the new frame.
void FrameAnimator::HandleFrame(int32_t index) {
    const IFrame& frame = (*_currentClip)[index];
    if (_onFrameChanged) _onFrameChanged(frame.Index());
    if (frame.HasTrigger() && _onTrigger) _onTrigger(frame.TriggerName());
}

void FrameAnimator::Tick(float deltaTime) {
    if (!_isPlaying || !_currentClip) return;
    // Time is counted in frames: at rate 8 a tick of 0.05 s adds 0.4, so the third tick reaches
    // 1.2, steps once and keeps 0.2. A long tick of 0.5 s adds 4 but still steps once; the 3 left
    // over are worked off one frame per tick.
    _currentTime += _currentClip->FrameRate() * deltaTime;
    if (_currentTime < 1) return;
    _currentTime -= 1;
    ++_currentFrameIndex;
    if (_currentFrameIndex < _currentClip->FrameCount()) {
        HandleFrame(_currentFrameIndex);
    } else if (_currentClip->Loop()) {
        _currentFrameIndex = 0;
        if (_currentClip->FrameCount() > 0) HandleFrame(_currentFrameIndex);
    } else {
        // Playing stops before the callback runs, so a handler can start another clip without
        // having it stopped again. The last frame has been shown for its full time by now.
        _isPlaying = false;
        if (_onClipComplete) _onClipComplete();
    }
}

bool FrameAnimator::Flip() const {
    throw Engine::MisuseError("the frame animator cannot flip");
}

void FrameAnimator::SetFlip(bool /*flip*/) {
    throw Engine::MisuseError("the frame animator cannot flip");
}

// The playing flag isn't touched, but Tick does nothing without a current clip.
void FrameAnimator::Dispose() {
    _onClipComplete = nullptr;
    _onFrameChanged = nullptr;
    _onTrigger = nullptr;
    _currentClip = nullptr;
}

// ---- AbstractSpriteAnimator --------------------------------------------------------------------------

void AbstractSpriteAnimator::ReadSprites(AbstractSpriteAnimator& a, const nlohmann::json& fields,
                                         Engine::TemplateContext& ctx) {
    // A missing key throws from at(); the check below only catches a value of the wrong type.
    const nlohmann::json& list = fields.at("_sprites");
    if (!list.is_array())
        throw Engine::TemplateError(ctx.TemplateKey() + ": _sprites must be an array of sprites");
    a._sprites.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            // Each sprite is named after the template key and its position: the third entry of a
            // template "hero" becomes "hero_2".
            a._sprites.push_back(std::shared_ptr<Engine::Sprite>(
                Engine::Sprite::FromJson(list[i], ctx.TemplateKey() + "_" + std::to_string(i))));
        } catch (const std::exception& e) {
            // Rethrown with the position, so a bad entry can be found in a long list.
            throw Engine::TemplateError(ctx.TemplateKey() + ": _sprites[" + std::to_string(i) +
                                        "]: " + e.what());
        }
    }
}

void AbstractSpriteAnimator::Init() {
    // A repeated Init keeps the existing animator and whatever it is playing.
    if (!_frameAnimator) _frameAnimator = std::make_unique<FrameAnimator>();
    // Initialised after it was enabled: it listens from now on.
    if (IsActiveAndEnabled()) Hook(true);
}

void AbstractSpriteAnimator::Hook(bool on) {
    // Without an animator the flag stays false, so an enable that comes before Init doesn't stop
    // Init from hooking later.
    if (!_frameAnimator || on == _hooked) return;
    _hooked = on;
    if (!on) {
        _frameAnimator->SetOnClipComplete(nullptr);
        _frameAnimator->SetOnFrameChanged(nullptr);
        _frameAnimator->SetOnTrigger(nullptr);
        return;
    }
    // The lambdas read the listeners when they fire, so one set or replaced after hooking still
    // takes effect.
    _frameAnimator->SetOnClipComplete([this] {
        if (_onClipComplete) _onClipComplete();
    });
    _frameAnimator->SetOnFrameChanged([this](int32_t index) { HandleFrameChanged(index); });
    _frameAnimator->SetOnTrigger([this](const std::string& name) {
        if (_onTrigger) _onTrigger(name);
    });
}

void AbstractSpriteAnimator::OnEnable() {
    Hook(true);
}

void AbstractSpriteAnimator::OnDisable() {
    Hook(false);
}

void AbstractSpriteAnimator::Start() {
    // The animator keeps a pointer into _clips, so that vector must not be reallocated while one
    // of its clips is current; SetClips takes care of this.
    if (_frameAnimator && !_frameAnimator->IsPlaying() && !_clips.empty())
        _frameAnimator->Play(&_clips.front(), false);
}

void AbstractSpriteAnimator::Update() {
    if (_frameAnimator) _frameAnimator->Tick(Engine::Time::DeltaTime());
}

void AbstractSpriteAnimator::OnDestroy() {
    Dispose();
}

// Before Init and after Dispose there is no animator; this and the calls below then answer false
// or null, or do nothing.
bool AbstractSpriteAnimator::IsPlaying() const {
    return _frameAnimator && _frameAnimator->IsPlaying();
}

IClip* AbstractSpriteAnimator::CurrentClip() const {
    return _frameAnimator ? _frameAnimator->CurrentClip() : nullptr;
}

void AbstractSpriteAnimator::Play(IClip* clip, bool isLoop) {
    if (_frameAnimator) _frameAnimator->Play(clip, isLoop);
}

bool AbstractSpriteAnimator::Play(const std::string& name, bool isLoop) {
    return _frameAnimator && _frameAnimator->Play(name, isLoop);
}

void AbstractSpriteAnimator::Pause() {
    if (_frameAnimator) _frameAnimator->Pause();
}

void AbstractSpriteAnimator::Resume() {
    if (_frameAnimator) _frameAnimator->Resume();
}

void AbstractSpriteAnimator::Dispose() {
    _onClipComplete = nullptr;
    _onTrigger = nullptr;
    if (_frameAnimator) _frameAnimator->Dispose();
    _frameAnimator.reset();
    // Reset along with the animator, or a later Init would take its new animator as already hooked
    // and never receive its reports.
    _hooked = false;
}

// ---- SpriteAnimator -----------------------------------------------------------------------------------

void SpriteAnimator::Init() {
    // Found before the base class hooks the callbacks, so a reported frame has its renderer. It
    // may be null, in which case frames are not shown.
    _spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    AbstractSpriteAnimator::Init();
}

void SpriteAnimator::SetClips(std::vector<Clip> clips) {
    // The playing clip is one of the old list: forget it before the list goes.
    if (FrameAnimator* animator = GetFrameAnimator())
        for (Clip& c : _clips)
            if (animator->CurrentClip() == &c) animator->Forget();
    _clips = std::move(clips);
}

void SpriteAnimator::HandleFrameChanged(int32_t index) {
    // An index outside the sprite list leaves the previous sprite showing: with 4 sprites, 0 to 3
    // are shown and 4 is ignored.
    if (_spriteRenderer && index >= 0 && static_cast<size_t>(index) < _sprites.size())
        _spriteRenderer->SetSprite(_sprites[static_cast<size_t>(index)].get());
}

bool SpriteAnimator::Visible() const {
    return GetSceneObject()->ActiveSelf();
}

// Switches the whole object, not just its renderer.
void SpriteAnimator::SetVisible(bool visible) {
    GetSceneObject()->SetActive(visible);
}

int32_t SpriteAnimator::SortingOrder() const {
    // Zero can mean either a real order of 0 or no renderer.
    return _spriteRenderer ? _spriteRenderer->sortingOrder : 0;
}

void SpriteAnimator::SetSortingOrder(int32_t order) {
    if (_spriteRenderer) _spriteRenderer->sortingOrder = order;
}

bool SpriteAnimator::Flip() const {
    // Reads false without a renderer, unlike the frame animator, which throws.
    return _spriteRenderer && _spriteRenderer->flipX;
}

void SpriteAnimator::SetFlip(bool flip) {
    if (_allowFlipping && _spriteRenderer) _spriteRenderer->flipX = flip;
}

} // namespace Game::SpriteAnimation
