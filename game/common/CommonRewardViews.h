#pragma once
// The popups that show what the player has just received. The caller grants first and passes the
// granted items; the doubling popup grants once more, after a rewarded ad, the currency and token
// kinds of the list.
#include <functional>
#include <vector>

#include "engine/ui/Button.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/CommonItemGrid.h"
#include "game/common/ItemHelper.h"

namespace Game::Runtime {

struct CommonFinalAchiveRewardViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "CommonFinalAchiveRewardViewParam";
    std::vector<ItemExtend> RewardList;
    std::function<void()> MiddleAction;
    std::function<void()> FinalOkAction;
};

class CommonFinalAchiveRewardViewController : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "CommonFinalAchiveRewardViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<CommonItemGridAdapter> Adapter;
    Engine::Ref<Engine::Button> OKBtn, DoubleBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Adapter", Adapter);
        v.Ref("OKBtn", OKBtn);
        v.Ref("DoubleBtn", DoubleBtn);
    }
};

class CommonFinalAchiveRewardView
    : public Lumo::UI::UIViewOf<CommonFinalAchiveRewardViewController, CommonFinalAchiveRewardViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CommonFinalAchiveRewardView"};
    void ShowList();

protected:
    void OnCreate() override;
    void OnShow() override;
    void PlayRewardSound();
};

class CommonAchiveRewardView : public CommonFinalAchiveRewardView {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CommonAchiveRewardView"};
    void GetDouble();
    // Grants again every entry above kind 80 that is not a first reward, then leaves.
    void DoGetDoubleReward();
    void ShowCurLanguage();

protected:
    void OnCreate() override;
    void OnShow() override;
};

} // namespace Game::Runtime
