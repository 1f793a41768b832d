#pragma once
// The get-more popup of a currency or stamina: how much one rewarded ad gives, how many ads are
// left today, and the ad itself.
#include <cstdint>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ItemHelper.h"

namespace Game::Runtime {

struct CommonResouceAchivedViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "CommonResouceAchivedViewParam";
    int32_t itemID = 0;
    int64_t num = 0;   // what one ad gives
    int32_t times = 0; // ads left today
};

class CommonResouceAchivedViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "CommonResouceAchivedViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Image> ItemBg, ItemIcon;
    Engine::Ref<Engine::Text> Times, Title, NumText;
    Engine::Ref<Engine::Button> ADbtn, closeBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("ItemBg", ItemBg);
        v.Ref("ItemIcon", ItemIcon);
        v.Ref("Times", Times);
        v.Ref("Title", Title);
        v.Ref("NumText", NumText);
        v.Ref("ADbtn", ADbtn);
        v.Ref("closeBtn", closeBtn);
    }
};

class CommonResouceAchivedView final
    : public Lumo::UI::UIViewOf<CommonResouceAchivedViewController, CommonResouceAchivedViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CommonResouceAchivedView"};
    void ShowContent(const ItemCfg& row);
    // Asks the amount and the ads left again: none left closes with a toast, else runs the ad.
    void WatchAD();

protected:
    void OnCreate() override;
    void OnShow() override;
};

} // namespace Game::Runtime
