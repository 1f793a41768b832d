#pragma once
// The add-to-desktop reward popup: the reward items, and either the add button (asks the host to
// put a shortcut on the phone's desktop) or, once the host reports the shortcut, the get button.
// The reward is taken once: after that the get button stays hidden.
#include <vector>

#include "engine/ui/Button.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ItemHelper.h"
#include "game/features/shop/views/RewardItemView.h"

namespace Game::Runtime {

struct AddDeskRewardViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "AddDeskRewardViewParam";
    std::vector<ItemExtend> Rewards;
};

class AddDeskRewardViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "AddDeskRewardViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<RewardItemGridAdapter> GridAdapter;
    Engine::Ref<Engine::Button> CloseButton, AddButton, GetButton;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("GridAdapter", GridAdapter);
        v.Ref("CloseButton", CloseButton);
        v.Ref("AddButton", AddButton);
        v.Ref("GetButton", GetButton);
    }
};

class AddDeskRewardView final
    : public Lumo::UI::UIViewOf<AddDeskRewardViewController, AddDeskRewardViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"AddDeskRewardView"};

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void OnCanGet(bool canGet);
};

} // namespace Game::Runtime
