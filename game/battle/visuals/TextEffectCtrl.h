#pragma once
// The battle's floating numbers. Requests (ScoreEffectEvent on the program-wide bus) are queued and
// at most 20 new popups start per battle frame, so a burst spreads over the following frames in the
// order it was sent. Each popup is a pooled template whose "Text" child plays its colour, scale and
// rise tweens on the framework's frame hub (scaled time: a paused battle freezes them on screen).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Unregister.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/IBattleCtrl.h"
#include "game/common/Widgets.h"

namespace Engine {
class SceneObject;
class TextMesh;
class Transform;
} // namespace Engine

namespace Lumo::Manager {
class UpdateManager;
}

namespace Game::Battle {

class BattleUpdateManager;
class TextPopEffectComp;

// A tween whose curve, duration, delay and target come from the template.
template <class T> struct PopTweenEffect : Game::Runtime::TweenEffect<T> {
    template <class V> void Fields(V& v) {
        v("Curve", this->Curve);
        v("Duration", this->Duration);
        v("Delay", this->Delay);
        v("Target", this->Target);
    }
};

struct TextEffectData {
    PopupTextType Type = PopupTextType::Common;
    std::string ResKey;
    std::string ParentName;
    Engine::SceneObject* TextObj = nullptr;
    Engine::Ref<Engine::Transform> Parent;
    int32_t PreCreateCount = 0;
    std::function<std::string(const std::string&)> GetTextMethod;
};

class TextEffectCtrl : public IBattleCtrl {
public:
    static inline const std::string s_dodgeStr = "闪避";

    TextEffectCtrl();
    ~TextEffectCtrl() override;

    std::string_view CtrlName() const override { return "TextEffectCtrl"; }
    void Init(BattleSystem& bindSystem) override;
    void AddLoadRes() override;
    void OnStart() override;
    void OnEnd() override {}
    void OnEnter() override;
    void OnLeave() override;
    virtual void PreCreate();

    // The text a request shows, or none for a type without a style.
    std::optional<std::string> TextOf(const ScoreEffectEvent& e) const;
    // Every battle frame: starts up to the per-frame limit of queued requests.
    void UpdateSelf();
    void OnTextFinish(TextPopEffectComp* popup);

    size_t QueuedCount() const { return _textToShowQueue.size(); }
    size_t ShowingCount() const { return _textPopEffectCompList.size(); }
    void SetLimit(bool isLimit) { _isLimit = isLimit; }

private:
    void OnScoreEvent(const ScoreEffectEvent& e);
    void Show(const ScoreEffectEvent& e);
    void ShowText(const std::string& text, const TextEffectData& style, Engine::Vector2 pos);

    BattleSystem* _bindSystem = nullptr;
    bool _isLimit = true;
    int32_t _oneFrameLimit = 20;
    std::vector<TextEffectData> _textEffectDataList;
    std::map<PopupTextType, size_t> _textEffectMap; // index into the list
    std::vector<Engine::Ref<TextPopEffectComp>> _textPopEffectCompList;
    std::function<void(TextPopEffectComp*)> _textFinishCallBack;
    // Copies of the requests: the sender's pooled object is free again once sent.
    std::deque<ScoreEffectEvent> _textToShowQueue;
    Engine::UnregisterPtr _listener;
    Engine::Ref<BattleUpdateManager> _hub; // where UpdateSelf is listed, while it is
};

// The behaviour on a popup template's "Text" child.
class TextPopEffectComp final : public Engine::Behaviour {
public:
    template <class V> void Fields(V& v) {
        v.Ref("Text", Text);
        v("ColorEffect", ColorEffect);
        v("ScaleEffect", ScaleEffect);
        v("MoveEffect", MoveEffect);
        v("LastTime", LastTime);
    }
    ~TextPopEffectComp() override;

    Engine::Ref<Engine::TextMesh> Text;
    PopTweenEffect<Engine::Color> ColorEffect;
    PopTweenEffect<Engine::Vector3> ScaleEffect;
    PopTweenEffect<Engine::Vector3> MoveEffect;
    float LastTime = 1; // seconds the popup lives
    Engine::SceneObject* Parent = nullptr;

    void DoEffect(const std::string& txt, std::function<void(TextPopEffectComp*)> callback);
    void Over(bool isExeCallBack);
    void UpdateSelf();

private:
    void Hub(bool on);
    float _fCurTime = 0;
    bool _isInit = false;
    // The hub UpdateSelf is listed on, while it is; a hub gone with the world is not made again.
    Engine::Ref<Lumo::Manager::UpdateManager> _hub;
    std::function<void(TextPopEffectComp*)> _finishCallBack;
};

} // namespace Game::Battle
