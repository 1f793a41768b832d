#pragma once
// The growth fund's screen: one track at a time, a recycling list of its levels (chapter badge,
// progress bar to the next level, one free and two paid reward cells), the track's title,
// background and description, the buy button of the package offered now, and the two tabs.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/payment/GrowthUpModel.h"

namespace Game::Runtime {

class GrowthUpItemHelper;
class GrowthUpSystem;

// One level.
class GrowthUpItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    Engine::Text* Des = nullptr;
    Engine::Text* ChapterNum = nullptr;
    Engine::Image* ChapterIcon = nullptr;
    Engine::Text* ChapterNumText = nullptr;
    Engine::Image* Process = nullptr;
    Engine::Image* ProcessBg = nullptr;
    GrowthUpItemHelper* NoPayItem = nullptr;
    GrowthUpItemHelper* PayItemOne = nullptr;
    GrowthUpItemHelper* PayItemTwo = nullptr;

    void UpdateItemSlot(const cfg::GrowthUpCfg& level);
    void SetProcess(const cfg::GrowthUpCfg& level, int32_t passed);

protected:
    void CollectViews() override;
};

class GrowthListAdapter final
    : public Engine::RecyclingAdapter<const cfg::GrowthUpCfg*, GrowthUpItemViewsHolder,
                                      Engine::RecyclingListView> {
public:
    const char* TypeName() const override { return "GrowthListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(GrowthUpItemViewsHolder& holder, const cfg::GrowthUpCfg* const& item) override {
        if (item) holder.UpdateItemSlot(*item);
    }
};

// One tab: its button and rectangle, its selected and unselected looks and its label.
struct BottomItem {
    Engine::Button* Btn = nullptr;
    Engine::RectTransform* Trans = nullptr;
    Engine::SceneObject* UpIcon = nullptr;
    Engine::SceneObject* DownIcon = nullptr;
    Engine::Text* NameDes = nullptr;
};

// The two tabs switching the shown track; each tab object has the children UpIcon, DownIcon and
// NameDes.
class GrowthUpBottomController final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "GrowthUpBottomController"; }
    Engine::Ref<Engine::SceneObject> HolyFireTokenBottomItem, EliteTokenBottomItem;
    template <class V> void Fields(V& v) {
        v.Ref("HolyFireTokenBottomItem", HolyFireTokenBottomItem);
        v.Ref("EliteTokenBottomItem", EliteTokenBottomItem);
    }
    // Wires the tabs and shows them only while elite chapters are unlocked.
    void Setup();
    void ChangeGUOrderType(cfg::GUOrderType type);

private:
    BottomItem Item(cfg::GUOrderType type) const;
    void Draw(cfg::GUOrderType type, bool selected) const;

    GrowthUpModel* _model = nullptr;
    std::string _selectColor = "#FFFFFF";
    std::string _notSelectColor = "#DAC892";
    static constexpr float _posSelected = 109.5f;
    static constexpr float _pos = 96.f;
};

class GrowthUpViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "GrowthUpViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<GrowthListAdapter> growthListAdapter;
    Engine::Ref<Engine::Button> ButtonClose, ActiveBtn;
    Engine::Ref<Engine::Text> ActiveBtnText, TitleDes;
    Engine::Ref<Engine::Image> BtpBgIcon;
    Engine::Ref<GrowthUpBottomController> GrowthUpBottomControllerRef;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("growthListAdapter", growthListAdapter);
        v.Ref("ButtonClose", ButtonClose);
        v.Ref("ActiveBtn", ActiveBtn);
        v.Ref("ActiveBtnText", ActiveBtnText);
        v.Ref("TitleDes", TitleDes);
        v.Ref("BtpBgIcon", BtpBgIcon);
        v.Ref("GrowthUpBottomController", GrowthUpBottomControllerRef);
    }
};

class GrowthUpView final : public Lumo::UI::UIViewOf<GrowthUpViewController, void> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"GrowthUpView"};

    void ShowUI();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    GrowthUpSystem* _system = nullptr;
    GrowthUpModel* _model = nullptr;
    const cfg::GrowthUpBuyCfg* _growthUpBuyCfg = nullptr;
};

void RegisterGrowthUpView();

} // namespace Game::Runtime
