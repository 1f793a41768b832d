#pragma once
// The revive dialog of a fallen team: a free revive while today's free ones last (main chapters
// only), else a paid one, or give up.
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace Game::Runtime {

struct UIAlertDeathViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "UIAlertDeathViewParam";
    std::function<void()> btnConfirmCallback; // may be empty
    std::function<void()> btnCancelCallback;  // may be empty
};

class UIAlertDeathViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "UIAlertDeathViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> BtnFreeFuhuo, BtnCostFuhuo, BtnGiveUp;
    Engine::Ref<Engine::Text> freeNumber, costNumber;
    Engine::Ref<Engine::Image> JinghulingIcon;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("BtnFreeFuhuo", BtnFreeFuhuo);
        v.Ref("BtnCostFuhuo", BtnCostFuhuo);
        v.Ref("BtnGiveUp", BtnGiveUp);
        v.Ref("freeNumber", freeNumber);
        v.Ref("costNumber", costNumber);
        v.Ref("JinghulingIcon", JinghulingIcon);
    }
};

class UIAlertDeathView final : public Lumo::UI::UIViewOf<UIAlertDeathViewController, UIAlertDeathViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"UIAlertDeathView"};

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void Confirm();
};

} // namespace Game::Runtime
