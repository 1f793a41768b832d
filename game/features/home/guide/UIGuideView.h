#pragma once
// The tutorial overlay: plays one guide group's steps in order. A step may dim the screen with a
// hole over the control the player must press (with a pointing hand), type a dialog line, show a
// tip beside a highlighted control, or a portrait with a tip. Steps run enter and leave actions by
// name and may wait for a view to be on top or for an extra condition. After the last step has
// been left the overlay closes and tells the engine the group has ended.
//
// Presses inside the hole reach the overlay's own button under the dimming layer, which forwards
// them to the target's button, so the real control does its own work before the guide moves on.
// The overlay stays out of the view sorting (its controller's ignoreThisView).
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "config/tables/guide/GuideTables.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskHole.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "framework/ui/views/UIManagerExtension.h"

namespace Lumo::Game::UI {

class UIGuideViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "UIGuideViewController";
    const char* TypeName() const override { return ClassName; }

    Engine::Ref<Engine::SceneObject> goClick, goDialog, goTips, goObvious;
    Engine::Ref<Engine::MaskHole> unmask;
    Engine::Ref<Engine::RectTransform> rtAnimation; // the pointing hand
    Engine::Ref<Engine::RectTransform> rtTarget;    // where the hole goes after a press
    Engine::Ref<Engine::Button> btn;
    Engine::Ref<Engine::SceneObject> skeletonGraphic; // the portrait (not read)
    Engine::Ref<Engine::Button> btnDialog;
    Engine::Ref<Engine::Text> txtDialog;
    Engine::Ref<Engine::SceneObject> goNext;
    Engine::Ref<Engine::Text> txtTips;
    Engine::Ref<Engine::Image> imgTips;
    Engine::Ref<Engine::MaskHole> obviousUnmask;
    Engine::Ref<Engine::Button> btnObvious;
    Engine::Ref<Engine::RectTransform> rtObviousArrow;
    Engine::Ref<Engine::SceneObject> goRole;

    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("goClick", goClick);
        v.Ref("goDialog", goDialog);
        v.Ref("goTips", goTips);
        v.Ref("goObvious", goObvious);
        v.Ref("unmask", unmask);
        v.Ref("rtAnimation", rtAnimation);
        v.Ref("rtTarget", rtTarget);
        v.Ref("btn", btn);
        v.Ref("skeletonGraphic", skeletonGraphic);
        v.Ref("btnDialog", btnDialog);
        v.Ref("txtDialog", txtDialog);
        v.Ref("goNext", goNext);
        v.Ref("txtTips", txtTips);
        v.Ref("imgTips", imgTips);
        v.Ref("obviousUnmask", obviousUnmask);
        v.Ref("btnObvious", btnObvious);
        v.Ref("rtObviousArrow", rtObviousArrow);
        v.Ref("goRole", goRole);
    }
};

// Keeps a tip beside a target after every frame: below it, or above when below leaves the screen.
class UIGuideTipsPositionFit final : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "UIGuideTipsPositionFit";
    const char* TypeName() const override { return ClassName; }

    Engine::Ref<Engine::RectTransform> target;
    template <class V> void Fields(V& v) { v.Ref("target", target); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::RectTransform> _rt;
};

class UIGuideView final : public Lumo::UI::UIView {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"UIGuideView"};

    // The step on screen now (null between steps and once the group is over); for the scripted
    // player and tests.
    const cfg::GuideStep* CurrentStep() const { return _shownStep ? &*_shownStep : nullptr; }
    // The rectangle the current press or highlight step points at, once it is found.
    Engine::RectTransform* CurrentTarget() const { return _target.Get(); }
    UIGuideViewController* GuideController() const { return _controller; }

    // Where a tip or arrow goes beside `target`: just below it, or just above when below would
    // leave the screen. With `flip` an arrow that stays below is turned by 180 degrees to point up
    // at it. The answer is a local point of the rectangle's parent.
    static Engine::Vector2 GetSafePos(Engine::RectTransform& rect, const Engine::RectTransform& target,
                                      bool flip);
    static float GetYScale();
    static float GetScreenY(const Engine::RectTransform& rect);
    static bool CheckYIsInScreenRange(const Engine::RectTransform& rect, float y);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void OnClickBtnDialog();
    void OnNextBtnClick();
    void Next();
    Engine::Task<> StartNextGuide();
    void EndGuide();
    void HideGuideObjs();
    static void RunStepAction(const std::string& name);
    void SetDialogText(const std::string& content);
    Engine::Task<> SetClickTarget(cfg::GuideStep step, uint64_t generation);
    void SetTip(const cfg::GuideStep& step, Engine::RectTransform* target);
    Engine::Task<> SetObviousTarget(cfg::GuideStep step, uint64_t generation);
    void SetObviousArrow(Engine::RectTransform& arrow, const Engine::RectTransform& target);
    // The rectangle at the step's path below the safe area, once it exists and is active.
    Engine::Task<Engine::RectTransform*> FindTarget(std::string path, uint64_t generation);
    // After a forwarded press: waits for the step's extra condition, then the next step.
    Engine::Task<> AfterPress(std::string condition, uint64_t generation);
    // A step that could never end: reported, and the group goes on with the next one.
    bool IsPlayable(const cfg::GuideStep& step) const;

    UIGuideViewController* _controller = nullptr;
    std::deque<cfg::GuideStep> _guideSteps;
    UIGuideViewParam* _param = nullptr;
    std::optional<cfg::GuideStep> _lastGuideStep;
    std::optional<cfg::GuideStep> _shownStep;
    Engine::Ref<Engine::RectTransform> _tipRectTransform;
    Engine::Ref<Engine::RectTransform> _target;
    bool _ended = false;
    bool _forwarding = false; // a press is being handed to the real control
    uint64_t _generation = 0; // counts started steps; a wait of an older one gives up
};

} // namespace Lumo::Game::UI
