#pragma once
// The seven-day celebration screen: seven day tabs (days after the current one locked), a tab each
// for the chosen day's tasks and gift bags over two recycling lists, the progress bar of finished
// tasks with its node rewards, the artifact's animation and the remaining time. The rules are the
// celebration system's; the screen writes only the chosen day.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/records/Rewards.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/base/Action.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ShowAdapter.h"

namespace cfg {
struct CelebrationGiftBag;
namespace Items {
struct ItemCfg;
}
} // namespace cfg

namespace Game::Runtime {

// One task row; its parts are found by path under the row.
class CelTaskItem final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "CelTaskItem"; }
    template <class V> void Fields(V&) {}

    Engine::Ref<Engine::Image> RewardBg, RewardIcon, Progress, ProgressIcon, ReceiveRewardBtnIcon;
    Engine::Ref<Engine::Text> RewardNum, Des, TargetValue, CelGetBtnText;
    Engine::Ref<Engine::Button> ReceiveRewardBtn, ShowTipsBtn;
    Engine::Ref<Engine::SceneObject> Check, SpineSSR;
    // The bound task by id: the model rebuilds its tasks whenever it re-sorts them.
    int32_t TaskId = 0;
    const cfg::Items::ItemCfg* _itemCfg = nullptr;

    void UpdateTaskStatus(int32_t taskId);

private:
    void CollectViews();
    bool collected_ = false;
};

// One gift bag row: its contents, the old and current price (items or money) and the buy button.
class CelGiftItem final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "CelGiftItem"; }
    template <class V> void Fields(V&) {}

    Engine::Ref<Engine::SceneObject> PreItem, OldPriceCommon, BuyCommon, HaveBuyText;
    Engine::Ref<Engine::Transform> ContenRoot;
    Engine::Ref<Engine::Image> OldPriceCoinIcon, BuyBtnIcon, CurPriceCoinIcon;
    Engine::Ref<Engine::Text> OldPriceText, OldPricePayText, CurPriceText, BuyPayText;
    Engine::Ref<Engine::Button> BuyBtn;
    const cfg::CelebrationGiftBag* _giftBag = nullptr;
    std::vector<cfg::item::Simple> _items;

    void UpdateTaskStatus(const cfg::CelebrationGiftBag* bag);

private:
    void CollectViews();
    bool collected_ = false;
};

// Items are task ids, in the model's display order.
class CelTaskListAdapter final : public ShowAdapter<int32_t, CelTaskItem, Engine::RecyclingListView> {
public:
    const char* TypeName() const override { return "CelTaskListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void Draw(CelTaskItem& show, const int32_t& item, int) override { show.UpdateTaskStatus(item); }
};

class CelGiftListAdapter final
    : public ShowAdapter<const cfg::CelebrationGiftBag*, CelGiftItem, Engine::RecyclingListView> {
public:
    const char* TypeName() const override { return "CelGiftListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void Draw(CelGiftItem& show, const cfg::CelebrationGiftBag* const& item, int) override {
        show.UpdateTaskStatus(item);
    }
};

class SevenDayCelebrationViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "SevenDayCelebrationViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<::Game::Runtime::CelTaskListAdapter> CelTaskListAdapter;
    Engine::Ref<::Game::Runtime::CelGiftListAdapter> CelGiftListAdapter;
    // Its children are the content tabs' toggles: index 0 tasks, 1 gift bags.
    Engine::Ref<Engine::Transform> ToggleGroup;
    // Its children are the seven day tabs in day order.
    Engine::Ref<Engine::Transform> AllDayGo;
    Engine::Ref<Engine::Button> BackBtn;
    Engine::Ref<Engine::Image> ProcessIcon;
    Engine::Ref<Engine::RectTransform> ProcessBack;
    Engine::Ref<Engine::Text> ProcessText;
    Engine::Ref<Engine::Text> RemainTimeText;
    Engine::Ref<Engine::Transform> RootContent;
    Engine::Ref<Engine::SceneObject> NodeRewardItem;
    Engine::Ref<Engine::SkeletonGraphic> SBSpine;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("CelTaskListAdapter", CelTaskListAdapter);
        v.Ref("CelGiftListAdapter", CelGiftListAdapter);
        v.Ref("ToggleGroup", ToggleGroup);
        v.Ref("AllDayGo", AllDayGo);
        v.Ref("BackBtn", BackBtn);
        v.Ref("ProcessIcon", ProcessIcon);
        v.Ref("ProcessBack", ProcessBack);
        v.Ref("ProcessText", ProcessText);
        v.Ref("RemainTimeText", RemainTimeText);
        v.Ref("RootContent", RootContent);
        v.Ref("NodeRewardItem", NodeRewardItem);
        v.Ref("SBSpine", SBSpine);
    }
    std::vector<Engine::Toggle*> ContentToggles() const;
    std::vector<Engine::SceneObject*> DayTabs() const;
};

class SevenDayCelebrationView final : public Lumo::UI::UIViewOf<SevenDayCelebrationViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"SevenDayCelebrationView"};
    ~SevenDayCelebrationView() override { RemoveCountdown(); }

    int32_t TaskType() const { return _taskType; }
    int32_t DayValue() const { return _dayValue; }
    void ShowUI();
    void RefreshContent();

protected:
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void OnDayChange();
    void OnTaskTypeChange();
    void OnCountdown();
    void OnBack();
    void RemoveCountdown();
    void DrawNodeRewards();

    int32_t _taskType = 0;
    int32_t _dayValue = 0;
    double _lastTime = 0; // engine time of the last countdown refresh
    Lumo::Action<> _countdown;
    bool _counting = false;
    std::optional<std::string> _spineName;
};

} // namespace Game::Runtime
