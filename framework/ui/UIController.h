#pragma once
// The component on the root of every view template: the view's settings and, in the per-view
// subclasses (named after the view with "Controller" appended), its references to the template's
// widgets. All of them are declared once in Fields and read from the template.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIDefines.h"

namespace Lumo::UI {

class UIController : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "UIController";
    const char* TypeName() const override { return ClassName; }

    // The view's own canvas and canvas group, got or added when the component is created.
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    UILayer sortingLayer = UILayer::UIDefault;
    UIMask mask = UIMask::None;
    bool alwaysShow = false;                 // never hidden by a full-screen view above it
    bool hideOtherViewWhenThisOnTop = false; // full-screen: the views below are hidden
    bool cacheWhenClosed = false;            // kept for reuse instead of destroyed after destroyDelay
    float destroyDelay = 5;                  // seconds of real time; 0 or less destroys at once
    bool useOpenAnimation = false;
    bool useCloseAnimation = false;
    bool ignoreThisView = false; // never the top view, hides nothing, gets no focus or blur
    bool onlyOneSubviewDisplayed = false;
    bool showCurrencyBar = false;
    std::vector<CurrencyType> currencyTypes;

    template <class V> void Fields(V& v) {
        v("sortingLayer", sortingLayer);
        v("mask", mask);
        v("alwaysShow", alwaysShow);
        v("hideOtherViewWhenThisOnTop", hideOtherViewWhenThisOnTop);
        v("cacheWhenClosed", cacheWhenClosed);
        v("destroyDelay", destroyDelay);
        v("useOpenAnimation", useOpenAnimation);
        v("useCloseAnimation", useCloseAnimation);
        v("ignoreThisView", ignoreThisView);
        v("onlyOneSubviewDisplayed", onlyOneSubviewDisplayed);
        v("showCurrencyBar", showCurrencyBar);
        v("currencyTypes", currencyTypes);
    }

protected:
    void Awake() override;
};

// Base of small components bound to a part of a template.
class UISubController : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "UISubController"; }
};

} // namespace Lumo::UI
