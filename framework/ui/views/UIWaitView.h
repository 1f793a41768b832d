#pragma once
// The busy spinner shown while an ad or a purchase is under way. A singleton; it turns in steps on
// real time and closes itself once its duration of unscaled time has passed, also when the game's
// time scale is 0.
#include "engine/core/Transform.h"
#include "framework/ui/UIView.h"

namespace Lumo::Game::UI {

struct UIWaitViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "UIWaitViewParam";
    float speed = -30;      // degrees added about z at each step (negative: clockwise)
    float interval = 0.05f; // seconds of real time between two steps
    float duration = 5;     // seconds until it closes itself; 0 or less: never
};

class UIWaitViewController : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "UIWaitViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Transform> target; // what spins
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("target", target);
    }
};

class UIWaitView : public Lumo::UI::UIViewOf<UIWaitViewController, UIWaitViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"UIWaitView"};
    ~UIWaitView() override;

    // The step run after every frame's updates while the view is shown.
    void Step();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void StopStepping();
    double _lastRotationTime = 0;
    double _totalRotationTime = 0;
    bool _stepping = false;
    bool _closing = false; // the time-out asked for its close once
};

} // namespace Lumo::Game::UI
