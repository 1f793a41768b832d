#pragma once
// A small sprite-animation kit for object templates: clips of frames (each frame names a sprite
// index and may carry a trigger), a frame animator that advances a clip by its frame rate and
// reports frame changes, triggers and the end of a clip, and a sprite animator behaviour that shows
// the reported frames on its sprite renderer. Nothing in the battle drives it; the battle's own
// sprite sequences are FrameAnimationCtrl.
//
// A sprite animator's owner calls Init() before the behaviour is first enabled.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
class TemplateContext;
} // namespace Engine

namespace Game::SpriteAnimation {

class IFrame {
public:
    virtual ~IFrame() = default;
    virtual int32_t Index() const = 0;
    virtual bool HasTrigger() const = 0;
    virtual const std::string& TriggerName() const = 0;
};

class IClip {
public:
    virtual ~IClip() = default;
    virtual const std::string& Name() const = 0;
    virtual bool Loop() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual float FrameRate() const = 0;
    virtual int32_t FrameCount() const = 0;
    virtual const IFrame& operator[](int32_t index) const = 0;
};

class IAnimator {
public:
    virtual ~IAnimator() = default;
    virtual const std::function<void()>& OnClipComplete() const = 0;
    virtual void SetOnClipComplete(std::function<void()> callback) = 0;
    virtual const std::function<void(const std::string&)>& OnTrigger() const = 0;
    virtual void SetOnTrigger(std::function<void(const std::string&)> callback) = 0;
    virtual bool IsPlaying() const = 0;
    virtual IClip* CurrentClip() const = 0;
    virtual void Play(IClip* clip, bool isLoop) = 0;
    // False when no clip has that name.
    virtual bool Play(const std::string& name, bool isLoop) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool Flip() const = 0;
    virtual void SetFlip(bool flip) = 0;
};

class IFrameAnimator {
public:
    virtual ~IFrameAnimator() = default;
    virtual const std::function<void(int32_t)>& OnFrameChanged() const = 0;
    virtual void SetOnFrameChanged(std::function<void(int32_t)> callback) = 0;
    virtual void Tick(float deltaTime) = 0;
};

class Frame final : public IFrame {
public:
    template <class V> void Fields(V& v) {
        v("_index", _index);
        v("_triggerName", _triggerName);
    }
    Frame() = default;
    explicit Frame(int32_t index, std::string triggerName = {})
        : _index(index), _triggerName(std::move(triggerName)) {}

    int32_t Index() const override { return _index; }
    void SetIndex(int32_t index) { _index = index; }
    bool HasTrigger() const override { return !_triggerName.empty(); }
    const std::string& TriggerName() const override { return _triggerName; }

private:
    int32_t _index = 0;
    std::string _triggerName;
};

class Clip final : public IClip {
public:
    template <class V> void Fields(V& v) {
        v("_name", _name);
        v("_frameRate", _frameRate);
        v("_frames", _frames);
        v("_loop", _loop);
    }
    Clip() = default;
    Clip(std::string name, float frameRate, std::vector<Frame> frames, bool loop = false)
        : _name(std::move(name)), _frameRate(frameRate), _frames(std::move(frames)), _loop(loop) {}

    const std::string& Name() const override { return _name; }
    bool Loop() const override { return _loop; }
    void SetLoop(bool loop) override { _loop = loop; }
    float FrameRate() const override { return _frameRate; }
    int32_t FrameCount() const override { return static_cast<int32_t>(_frames.size()); }
    const IFrame& operator[](int32_t index) const override { return _frames.at(static_cast<size_t>(index)); }
    void SetFrame(std::vector<Frame> frames) { _frames = std::move(frames); }

private:
    std::string _name;
    float _frameRate = 8; // frames per second
    std::vector<Frame> _frames;
    bool _loop = false;
};

// Advances one clip at a time; at most one frame per tick. Clips are not owned: they outlive it.
// Child animators are kept, never ticked. Flipping is not its business: Flip fails.
class FrameAnimator final : public IAnimator, public IFrameAnimator {
public:
    FrameAnimator() = default;
    // Clip names must be unique; null entries are skipped.
    explicit FrameAnimator(std::vector<IClip*> clips);

    const std::function<void(int32_t)>& OnFrameChanged() const override { return _onFrameChanged; }
    void SetOnFrameChanged(std::function<void(int32_t)> callback) override {
        _onFrameChanged = std::move(callback);
    }
    void Tick(float deltaTime) override;
    void Dispose();

    const std::function<void()>& OnClipComplete() const override { return _onClipComplete; }
    void SetOnClipComplete(std::function<void()> callback) override { _onClipComplete = std::move(callback); }
    const std::function<void(const std::string&)>& OnTrigger() const override { return _onTrigger; }
    void SetOnTrigger(std::function<void(const std::string&)> callback) override {
        _onTrigger = std::move(callback);
    }
    bool IsPlaying() const override { return _isPlaying; }
    IClip* CurrentClip() const override { return _currentClip; }
    void Play(IClip* clip, bool isLoop) override;
    bool Play(const std::string& name, bool isLoop) override;
    void Pause() override { _isPlaying = false; }
    void Resume() override { _isPlaying = true; }
    // Stops and forgets the current clip (its owner is about to drop it).
    void Forget() {
        _isPlaying = false;
        _currentClip = nullptr;
    }
    // Throws Engine::MisuseError: the frame animator has nothing to flip.
    bool Flip() const override;
    void SetFlip(bool flip) override;

    // Throws std::invalid_argument when the list holds this animator.
    void SetChildren(std::vector<IAnimator*> children);
    const std::vector<IAnimator*>& Children() const { return _children; }
    int32_t CurrentFrameIndex() const { return _currentFrameIndex; }

private:
    void HandleFrame(int32_t index);

    std::function<void()> _onClipComplete;
    std::function<void(int32_t)> _onFrameChanged;
    std::function<void(const std::string&)> _onTrigger;
    std::vector<IClip*> _clips;
    std::map<std::string, IClip*> _nameToClip;
    IClip* _currentClip = nullptr;
    std::vector<IAnimator*> _children;
    bool _isPlaying = false;
    float _currentTime = 0; // in frames
    int32_t _currentFrameIndex = 0;
};

// A behaviour that ticks a frame animator each engine frame and shows what it reports. While
// enabled its handlers are the frame animator's callbacks; when it starts and nothing plays, it
// plays its first clip once.
class AbstractSpriteAnimator : public Engine::Behaviour, public IAnimator {
public:
    template <class V> void Fields(V& v) {
        // "_sprites": sprite definitions ({"name", "rect", "pivot", "pixelsPerUnit", "texture"}),
        // owned by the template and shared by its copies.
        v.Custom("_sprites", &AbstractSpriteAnimator::ReadSprites, _sprites);
        v("_clips", _clips);
        v("_allowFlipping", _allowFlipping);
    }
    static void ReadSprites(AbstractSpriteAnimator& a, const nlohmann::json& fields,
                            Engine::TemplateContext& ctx);

    const std::function<void()>& OnClipComplete() const override { return _onClipComplete; }
    void SetOnClipComplete(std::function<void()> callback) override { _onClipComplete = std::move(callback); }
    const std::function<void(const std::string&)>& OnTrigger() const override { return _onTrigger; }
    void SetOnTrigger(std::function<void(const std::string&)> callback) override {
        _onTrigger = std::move(callback);
    }
    bool IsPlaying() const override;
    IClip* CurrentClip() const override;
    void Play(IClip* clip, bool isLoop) override;
    // The frame animator is made without clips: no name is found.
    bool Play(const std::string& name, bool isLoop) override;
    void Pause() override;
    void Resume() override;

    virtual void Dispose();
    virtual void Init();

    FrameAnimator* GetFrameAnimator() const { return _frameAnimator.get(); }
    std::vector<Clip>& Clips() { return _clips; }
    const std::vector<std::shared_ptr<Engine::Sprite>>& Sprites() const { return _sprites; }

protected:
    virtual void HandleFrameChanged(int32_t index) = 0;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    std::vector<std::shared_ptr<Engine::Sprite>> _sprites;
    std::vector<Clip> _clips;
    bool _allowFlipping = true;

private:
    void Hook(bool on);

    std::unique_ptr<FrameAnimator> _frameAnimator;
    std::function<void()> _onClipComplete;
    std::function<void(const std::string&)> _onTrigger;
    bool _hooked = false;
};

class SpriteAnimator final : public AbstractSpriteAnimator {
public:
    template <class V> void Fields(V& v) { AbstractSpriteAnimator::Fields(v); }

    void Init() override;
    void SetSprites(std::vector<std::shared_ptr<Engine::Sprite>> sprites) { _sprites = std::move(sprites); }
    void SetClips(std::vector<Clip> clips);
    // The object's active state.
    bool Visible() const;
    void SetVisible(bool visible);
    int32_t SortingOrder() const;
    void SetSortingOrder(int32_t order);
    // The renderer's horizontal flip; set only when flipping is allowed.
    bool Flip() const override;
    void SetFlip(bool flip) override;
    void SetAllowFlipping(bool allow) { _allowFlipping = allow; }

protected:
    void HandleFrameChanged(int32_t index) override;

private:
    Engine::SpriteRenderer* _spriteRenderer = nullptr;
};

} // namespace Game::SpriteAnimation
