#pragma once
// The view that stays open under the feature screens outside battles, carrying the bottom tab bar:
// heroes, equipment, the home screen, challenges and the shop. A tab press closes the previous
// tab's screen, highlights the new tab and opens its screen; presses while one opens are ignored.
// Screens that are not part of this build yet are skipped with a warning.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/IUnregister.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/CanLockBtn.h"

namespace Game::Runtime {

enum class ViewType : int32_t { XiaKe = 0, Equip = 1, Challenge = 2, Shop = 3, Main = 4 };

// The chapter progress changed (architecture bus).
struct RefreshMainViewChapterEvent {};
// Another feature switched the screen itself; the bar follows (architecture bus).
struct JumpToTargetViewEvent {
    ViewType Type = ViewType::Main;
};

class CommenButtomView final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "CommenButtomView"; }

    Engine::Ref<CanShadowed> XiaKe, Equip, Challenge, Shop, Star;
    Engine::Ref<Engine::RectTransform> XiaKeTrans, EquipTrans, MainTrans, ChallengeTrans, ShopTrans;
    Engine::Ref<Engine::Image> XiaKeIcon, EquipIcon, MainIcon, ChallengeIcon, ShopIcon;
    Engine::Ref<Engine::Text> XiaKeTitle, EquipTitle, MainTitle, ChallengeTitle, ShopTitle;
    Engine::Ref<Engine::Image> ImgBg;
    Engine::Color SelectColor{1, 1, 1, 1};
    Engine::Color NotSelectColor{1, 1, 1, 1};
    ViewType CurrViewType = ViewType::Main;

    template <class V> void Fields(V& v) {
        v.Ref("XiaKe", XiaKe);
        v.Ref("Equip", Equip);
        v.Ref("Challenge", Challenge);
        v.Ref("Shop", Shop);
        v.Ref("Star", Star);
        v.Ref("XiaKeTrans", XiaKeTrans);
        v.Ref("EquipTrans", EquipTrans);
        v.Ref("MainTrans", MainTrans);
        v.Ref("ChallengeTrans", ChallengeTrans);
        v.Ref("ShopTrans", ShopTrans);
        v.Ref("XiaKeIcon", XiaKeIcon);
        v.Ref("EquipIcon", EquipIcon);
        v.Ref("MainIcon", MainIcon);
        v.Ref("ChallengeIcon", ChallengeIcon);
        v.Ref("ShopIcon", ShopIcon);
        v.Ref("XiaKeTitle", XiaKeTitle);
        v.Ref("EquipTitle", EquipTitle);
        v.Ref("MainTitle", MainTitle);
        v.Ref("ChallengeTitle", ChallengeTitle);
        v.Ref("ShopTitle", ShopTitle);
        v.Ref("ImgBg", ImgBg);
    }

    // Binds the tabs and the events; the view calls it once, when it is created.
    void Setup();
    void ChangeView(ViewType selectView);
    void ChangeButtomIconStatus(ViewType selectView);
    void SetViewSelectStatus(ViewType type, bool isSelect);
    void OnClickChallengeBtn();
    // Each lockable tab asks its lock row again (at creation and whenever the chapter moves on).
    void UnlockTabs();
    bool IsOpeningView() const { return isOpeningView_; }

    // The screen a tab opens, by view class name.
    static std::string_view ScreenOf(ViewType type);

protected:
    void OnDestroy() override;

private:
    Engine::Task<> OpeningView(ViewType view);

    Engine::Vector2 pos_;
    bool isOpeningView_ = false;
    bool setUp_ = false;
    std::vector<Lumo::Event::UnregisterPtr> registrations_;
};

class CommonViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "CommonViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<CommenButtomView> CommenButtom;
    Engine::Ref<Engine::Image> imgBg;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("CommenButtomView", CommenButtom);
        v.Ref("imgBg", imgBg);
    }
};

class CommonView final : public Lumo::UI::UIViewOf<CommonViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CommonView"};
    void SetTemplateText();

protected:
    void OnCreate() override;
    void OnShow() override;
};

} // namespace Game::Runtime
