#pragma once
// The cross-promotion list: a column of game icons that scrolls up and down by itself, resting a
// second at each end; a tap asks the provider to open that game.
#include <memory>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "services/telemetry/gamepush/GamePush.h"

namespace Lumo::Game::GamePush {

// A scroll view that moves by itself between its ends, resting `_delay` seconds before each move;
// a drag or a pointer inside stops it.
class AutoScrollRect final : public Engine::ScrollRect {
public:
    static constexpr const char* ClassName = "AutoScrollRect";
    template <class V> void Fields(V& v) { ScrollRect::Fields(v); }

    // For the template's pointer bindings.
    void OnEnter();
    void OnLeave();
    // Starts moving again after the rest, in the direction it had.
    void Restart();
    bool IsAutoMoving() const { return _autoMove; }
    float Direction() const { return _curValue; }

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    bool _autoMove = true;
    float _curValue = -1; // -1 towards the bottom, +1 towards the top
    float _delay = 1.0f;
    float _curRunTime = 0;
};

// One cell: the icon and the tap.
class GamePushItem final : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "GamePushItem";
    Engine::Ref<Engine::RawImage> _icon;
    Engine::Ref<Engine::Button> _button;
    template <class V> void Fields(V& v) {
        v.Ref("_icon", _icon);
        v.Ref("_button", _button);
    }
    void SetData(const std::shared_ptr<GamePushData>& data);
    const NavigationData* Navigation() const { return _navigationData.get(); }

    // Icons come only over https and are at most this large.
    static constexpr uint64_t kMaxIconBytes = 2ull << 20;

protected:
    void Start() override;

private:
    Engine::Task<> DownloadIcon(std::shared_ptr<GamePushData> data);
    std::unique_ptr<NavigationData> _navigationData;
};

class GamePushViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "GamePushViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Transform> content;
    Engine::Ref<Engine::SceneObject> item;
    Engine::Ref<Engine::Button> btnClose;
    Engine::Ref<AutoScrollRect> scrollRect;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("content", content);
        v.Ref("item", item);
        v.Ref("btnClose", btnClose);
        v.Ref("scrollRect", scrollRect);
    }
};

class GamePushView final : public Lumo::UI::UIView {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"GamePushView"};

protected:
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    GamePushViewController* _controller = nullptr;
    std::shared_ptr<std::vector<std::shared_ptr<GamePushData>>> _list;
};

void RegisterGamePush();

} // namespace Lumo::Game::GamePush
