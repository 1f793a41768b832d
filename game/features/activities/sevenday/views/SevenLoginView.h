/*
 * Declares the login popup in two parts: a controller holding references to the scene's widgets,
 * and a view that draws through them and reacts to clicks. ShowUI may be called again whenever the
 * model changes, since it redraws from the current state.
 */
#pragma once
// The seven-day login popup: the seven day cells (the last one large), the current day marked, and
// one button. Closing the popup, by its button or any other way, claims an unclaimed day.
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace Game::Runtime {

class SevenLoginController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "SevenLoginController";
    const char* TypeName() const override { return ClassName; }
    // Parent of the small day cells; ShowUI destroys its children on a redraw, so nothing lasting
    // should be placed under it.
    Engine::Ref<Engine::Transform> Root;
    Engine::Ref<Engine::SceneObject> Item;
    Engine::Ref<Engine::Button> GetBtn;
    Engine::Ref<Engine::Text> BtnText;
    Engine::Ref<Engine::Text> DayText;
    Engine::Ref<Engine::Image> SevenDayQualityIcon;
    Engine::Ref<Engine::Image> SevenDayIcon;
    Engine::Ref<Engine::SceneObject> SevenDaySelect;
    Engine::Ref<Engine::Text> SevenDayDesc;
    // Despite its plain name, this belongs to the large last-day cell, like the SevenDay fields.
    Engine::Ref<Engine::SceneObject> Mask;
    Engine::Ref<Engine::SkeletonGraphic> SevenDaySpine;
    // Hands the visitor a name and a reference for the widgets. A new field must be added here
    // too, or visitors won't see it.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Root", Root);
        v.Ref("Item", Item);
        v.Ref("GetBtn", GetBtn);
        v.Ref("BtnText", BtnText);
        v.Ref("DayText", DayText);
        v.Ref("SevenDayQualityIcon", SevenDayQualityIcon);
        v.Ref("SevenDayIcon", SevenDayIcon);
        v.Ref("SevenDaySelect", SevenDaySelect);
        v.Ref("SevenDayDesc", SevenDayDesc);
        v.Ref("Mask", Mask);
        v.Ref("SevenDaySpine", SevenDaySpine);
    }
};

class SevenLoginView final : public Lumo::UI::UIViewOf<SevenLoginController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"SevenLoginView"};
    void ShowUI();
    void OnClickGetBtn();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
};

} // namespace Game::Runtime
