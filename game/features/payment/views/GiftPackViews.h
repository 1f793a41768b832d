#pragma once
// The gift-pack screens: the popup of a gift that just triggered (GiftTriggerView) and the list of
// every gift on offer (GiftShowView, from the home screen's gift-pack button). Both close after a
// gift purchase.
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Action.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/payment/views/GiftPackWidgets.h"

namespace cfg {
struct GiftRewardCfg;
}

namespace Game::Runtime {

struct GiftTriggerViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "GiftTriggerViewParam";
    const cfg::GiftRewardCfg* cfg = nullptr; // a row of the loaded tables
};

class GiftTriggerViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "GiftTriggerViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::SkeletonGraphic> SkeletonGraphic;
    Engine::Ref<GiftShowHelper> giftShowHelper;
    Engine::Ref<GiftTriggerTimeHelper> giftTriggerTimeHelper;
    Engine::Ref<Engine::Button> ButtonClose;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("SkeletonGraphic", SkeletonGraphic);
        v.Ref("giftShowHelper", giftShowHelper);
        v.Ref("giftTriggerTimeHelper", giftTriggerTimeHelper);
        v.Ref("ButtonClose", ButtonClose);
    }
};

class GiftTriggerView final : public Lumo::UI::UIViewOf<GiftTriggerViewController, GiftTriggerViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"GiftTriggerView"};
    static constexpr const char* kIdleSkeleton = "XianShiLiBao_SkeletonData";

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void OnIntroComplete(Engine::TrackEntry* entry);
    void StopListening();

    Engine::Action<Engine::TrackEntry*> _introListener{this, &GiftTriggerView::OnIntroComplete};
    bool _listening = false;
    // The gift on show: the param of a later open replaces the one it came with.
    const cfg::GiftRewardCfg* _shown = nullptr;
};

class GiftShowViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "GiftShowViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::SceneObject> GiftPre; // the card template
    Engine::Ref<Engine::Transform> ContentRoot;
    Engine::Ref<Engine::Button> ButtonClose;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("GiftPre", GiftPre);
        v.Ref("ContentRoot", ContentRoot);
        v.Ref("ButtonClose", ButtonClose);
    }
};

class GiftShowView final : public Lumo::UI::UIViewOf<GiftShowViewController, void> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"GiftShowView"};

protected:
    void OnCreate() override;
    void OnShow() override;
};

void RegisterGiftPackViews();

} // namespace Game::Runtime
