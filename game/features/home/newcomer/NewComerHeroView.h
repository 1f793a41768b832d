/*
 * Declares the parts that make up the popup and the param that opens it. The view drives the popup
 * and reaches its scene objects through the controller's references; the controller also refers to
 * the helper, a component with its own Update. View and helper share one piece of state,
 * IsShowTime: the helper sets and clears it, and the view refuses a confirmation while it is true.
 */
#pragma once
// The newcomer help popup: a title, the prompt's picture and a confirm button that stays locked,
// with a countdown, until the unlock moment of the game clock has passed.
#include <string>

#include "config/tables/tasks/TaskTables.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "framework/utils/DateTime.h"

namespace Game::Runtime {

// Filled by NewComerHeroSystem; comerType picks the picture and decides what confirming does.
struct NewComerHeroViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "NewComerHeroViewParam";
    std::string Title;
    cfg::ComerType comerType = cfg::ComerType::ComerBattle;
};

// The confirm button's countdown, on the game clock.
class NewComerTimeHelper final : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "NewComerTimeHelper";
    const char* TypeName() const override { return ClassName; }

    // True from Init until the unlock moment has passed; stays false when there is nothing to wait
    // for.
    bool IsShowTime = false;
    Lumo::Utils::DateTime OnClickTime;
    // Shown one at a time: the waiting text during the countdown, the confirm text after it.
    Engine::Ref<Engine::SceneObject> AwaitTextGo, ConfirmTextGo;
    Engine::Ref<Engine::Text> AwaitText;
    Engine::Ref<Engine::Button> ComfirmBtn;
    // Recomputed each frame while counting, so it is stale once the countdown has ended.
    Lumo::Utils::TimeSpan interval;

    template <class V> void Fields(V& v) {
        v.Ref("AwaitTextGo", AwaitTextGo);
        v.Ref("ConfirmTextGo", ConfirmTextGo);
        v.Ref("AwaitText", AwaitText);
        v.Ref("ComfirmBtn", ComfirmBtn);
    }

    // Starts the countdown when the unlock moment is still ahead.
    void Init();

protected:
    // Does nothing until Init has set IsShowTime.
    void Update() override;

private:
    void SetButtonLook(const char* sprite);
};

class NewComerHeroViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "NewComerHeroViewController";
    const char* TypeName() const override { return ClassName; }

    Engine::Ref<Engine::Text> TitleText;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::SceneObject> Root;
    Engine::Ref<Engine::RectTransform> GoRect, BgRect;
    Engine::Ref<NewComerTimeHelper> newComerTimeHelper;

    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("TitleText", TitleText);
        v.Ref("Icon", Icon);
        v.Ref("Root", Root);
        v.Ref("GoRect", GoRect);
        v.Ref("BgRect", BgRect);
        v.Ref("newComerTimeHelper", newComerTimeHelper);
    }
};

class NewComerHeroView final : public Lumo::UI::UIViewOf<NewComerHeroViewController, NewComerHeroViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"NewComerHeroView"};

protected:
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void OnCickComfirmBtn();

    // Null until OnPreload finds a row, and again after OnDestroy; the row belongs to the config
    // tables.
    const cfg::NewComerIconPathCfg* _newComerIconPathCfg = nullptr;
};

} // namespace Game::Runtime
