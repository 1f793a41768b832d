#pragma once
// The common popups of the game: the rewards just obtained as a grid (with the reward sound, the
// title animation and an action after the close), and the confirmation of an exchange of one item.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ItemHelper.h"

namespace Game::Runtime {

// One cell of the rewards grid.
class DecompositionRewardtemViewsHolder final : public Engine::ItemViewsHolder {
public:
    Engine::Ref<Engine::Image> Bg;
    Engine::Ref<Engine::Button> ShowInfoBtn;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Text> Num;
    Engine::Ref<Engine::SceneObject> SsrGlow;
    Engine::Ref<Engine::SceneObject> Star;
    Engine::Ref<Engine::Text> StarNum;
    ItemExtend Model;

    void UpdateItemInfo(const ItemExtend& entry);

protected:
    void CollectViews() override;
};

class RewardItemGridAdapter final
    : public Engine::RecyclingAdapter<ItemExtend, DecompositionRewardtemViewsHolder,
                                      Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "RewardItemGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(DecompositionRewardtemViewsHolder& holder, const ItemExtend& item) override {
        holder.UpdateItemInfo(item);
    }
};

struct RewardItemViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "RewardItemViewParam";
    std::vector<ItemExtend> Rewards;
    std::function<void()> CloseAction; // run once, after the close
};

class RewardItemViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "RewardItemViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<RewardItemGridAdapter> GridAdapter;
    Engine::Ref<Engine::SkeletonGraphic> TitleSpine;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("GridAdapter", GridAdapter);
        v.Ref("TitleSpine", TitleSpine);
    }
};

class RewardItemView final : public Lumo::UI::UIViewOf<RewardItemViewController, RewardItemViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"RewardItemView"};
    // Below this many entries the cells of a row are centred.
    static constexpr size_t kCentredBelow = 6;

    // Opens the popup on a list of granted items.
    static void Open(std::vector<ItemExtend> rewards, std::function<void()> closeAction = nullptr);

protected:
    void OnShow() override;
    void OnClose() override;
};

struct CommonExchangeItemViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "CommonExchangeItemViewParam";
    CommonExchangeItemViewParam();
    std::optional<std::string> Title;
    int32_t ItemId = 0;
    int32_t ItemNum = 0;
    std::optional<std::string> Desc;
    std::optional<std::string> CancelBtnDesc; // null hides the cancel button
    std::optional<std::string> ConfirmBtnDesc;
    std::function<void()> ConfirmAction;
};

class CommonExchangeItemViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "CommonExchangeItemViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Image> ItemBg, ItemIcon;
    Engine::Ref<Engine::Text> ItemNum, Desc;
    Engine::Ref<Engine::Button> CancelBtn;
    Engine::Ref<Engine::Text> CancelBtnDesc;
    Engine::Ref<Engine::Button> ConfirmBtn;
    Engine::Ref<Engine::Text> ConfirmBtnDesc;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Title", Title);
        v.Ref("ItemBg", ItemBg);
        v.Ref("ItemIcon", ItemIcon);
        v.Ref("ItemNum", ItemNum);
        v.Ref("Desc", Desc);
        v.Ref("CancelBtn", CancelBtn);
        v.Ref("CancelBtnDesc", CancelBtnDesc);
        v.Ref("ConfirmBtn", ConfirmBtn);
        v.Ref("ConfirmBtnDesc", ConfirmBtnDesc);
    }
};

class CommonExchangeItemView final
    : public Lumo::UI::UIViewOf<CommonExchangeItemViewController, CommonExchangeItemViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CommonExchangeItemView"};

protected:
    void OnCreate() override;
    void OnShow() override;
};

// The popups' components and views, and the common layer's way of showing granted items.
void RegisterRewardViews();

} // namespace Game::Runtime
