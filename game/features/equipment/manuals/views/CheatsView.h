/*
 * Declares the manual screen and its grid. CheatsView takes the shown manual from the model,
 * writes its details through the controller's references and passes the full list to the adapter,
 * which lets each cell draw itself through Show. Selection travels the other way: a cell stores
 * its manual in the model and calls the view's Redraw. The cached manual, model and system are
 * shared by the drawing helpers and the button handlers, so OnShow and Redraw have to come first.
 */
#pragma once
// The manual screen: the shown manual in detail (level, books, attributes now and at the next
// level, its skill slots) above a grid of every manual, with the use, level-up and one-key
// level-up buttons. Closing it hands the shown manual back to the one in use.
#include <cstdint>
#include <memory>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ShowAdapter.h"
#include "game/features/equipment/manuals/CheatsModel.h"

namespace Game::Runtime {

// A declaration is enough for the pointer held below; code that calls into the system includes
// CheatsSystem.h.
class CheatsSystem;

// One manual of the grid; its parts are found under the cell by their paths.
class CheatsGridItemViewsHolder final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "CheatsGridItemViewsHolder"; }
    // The screen's bar and the cell's: min(books, level) / level of their full width.
    static constexpr float kScreenBarWidth = 267, kScreenBarHeight = 19;
    static constexpr float kCellBarWidth = 167, kCellBarHeight = 17;
    static float BarWidth(int32_t books, int32_t level, float full);

    // Lists no fields, because the parts are found by Collect and not handed in from outside.
    template <class V> void Fields(V&) {}
    // Can be called again with another manual as the cell is reused; a null manual or one without
    // a config row draws nothing.
    void Show(const std::shared_ptr<CheatsAtr>& manual);

private:
    void Collect();
    bool collected_ = false;
    // These pointers own nothing. They stay null until Collect has run, and Show runs it first.
    Engine::Image *QualityIcon = nullptr, *CheatsIcon = nullptr, *UpLevelIcon = nullptr;
    Engine::Text* LevelText = nullptr;
    Engine::SceneObject* Process = nullptr;
    Engine::Image* JinDuFg = nullptr;
    Engine::Text *JinDuText = nullptr, *NotGetText = nullptr;
    Engine::Image *SelectBg = nullptr, *Mask = nullptr, *PresentUseIcon = nullptr;
    Engine::Button* Btn = nullptr;
};

// Passes each record on to its cell. The index is ignored, since a cell learns from the model
// whether its manual is selected or in use.
class CheatsGridAdapter final
    : public ShowAdapter<std::shared_ptr<CheatsAtr>, CheatsGridItemViewsHolder, Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "CheatsGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void Draw(CheatsGridItemViewsHolder& show, const std::shared_ptr<CheatsAtr>& item, int) override {
        show.Show(item);
    }
};

class CheatsViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "CheatsViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Image> TitleQualityBgIcon, TitleQualityIcon;
    Engine::Ref<Engine::Text> TitleNameText;
    Engine::Ref<Engine::Image> MiJiQualityIcon, MiJiIcon;
    Engine::Ref<Engine::Text> LevelText, ProcessText;
    Engine::Ref<Engine::Image> ProgressFg;
    Engine::Ref<Engine::SkeletonGraphic> SSRSpine;
    // Its children are the skill slots, matched by index with the manual's SkillItemList.
    Engine::Ref<Engine::SceneObject> SkillList;
    Engine::Ref<Engine::Text> FrontAttkText, FrontHpText, FrontShieldText;
    Engine::Ref<Engine::Text> BackAttkText, BackHpText, BackShieldText;
    Engine::Ref<Engine::Text> EffectNumText;
    Engine::Ref<Engine::Button> UseBtn;
    Engine::Ref<Engine::Text> UseBtnText;
    Engine::Ref<Engine::Button> UpBtn;
    Engine::Ref<Engine::Text> UpBtnText;
    Engine::Ref<Engine::Image> ConsumIcon;
    Engine::Ref<Engine::SceneObject> LevelUpGo, LevelManJi;
    Engine::Ref<Engine::SkeletonGraphic> UpEffectSpine;
    Engine::Ref<Engine::Button> OneKeyUpBtn, BackBtn;
    Engine::Ref<CheatsGridAdapter> cheatsGridAdapter;
    // The string is the key the visitor gets for each reference, separate from the member's name,
    // so a renamed member can keep its key. The base class's fields go first.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("TitleQualityBgIcon", TitleQualityBgIcon);
        v.Ref("TitleQualityIcon", TitleQualityIcon);
        v.Ref("TitleNameText", TitleNameText);
        v.Ref("MiJiQualityIcon", MiJiQualityIcon);
        v.Ref("MiJiIcon", MiJiIcon);
        v.Ref("LevelText", LevelText);
        v.Ref("ProcessText", ProcessText);
        v.Ref("ProgressFg", ProgressFg);
        v.Ref("SSRSpine", SSRSpine);
        v.Ref("SkillList", SkillList);
        v.Ref("FrontAttkText", FrontAttkText);
        v.Ref("FrontHpText", FrontHpText);
        v.Ref("FrontShieldText", FrontShieldText);
        v.Ref("BackAttkText", BackAttkText);
        v.Ref("BackHpText", BackHpText);
        v.Ref("BackShieldText", BackShieldText);
        v.Ref("EffectNumText", EffectNumText);
        v.Ref("UseBtn", UseBtn);
        v.Ref("UseBtnText", UseBtnText);
        v.Ref("UpBtn", UpBtn);
        v.Ref("UpBtnText", UpBtnText);
        v.Ref("ConsumIcon", ConsumIcon);
        v.Ref("LevelUpGo", LevelUpGo);
        v.Ref("LevelManJi", LevelManJi);
        v.Ref("UpEffectSpine", UpEffectSpine);
        v.Ref("OneKeyUpBtn", OneKeyUpBtn);
        v.Ref("BackBtn", BackBtn);
        v.Ref("cheatsGridAdapter", cheatsGridAdapter);
    }
};

class CheatsView final : public Lumo::UI::UIViewOf<CheatsViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CheatsView"};
    // The skill icons' atlas, kept loaded while the screen exists.
    static constexpr const char* kSelfUseResKey = "IconCheatsSkill";

    // Public because the grid cell's click handler calls it after changing the shown manual.
    void Redraw();
    void OnUse();
    void OnUpLevel();
    void OnOneKeyUp();

protected:
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    // These helpers use the cached manual, model or system without checking them; Redraw and OnUse
    // test what is needed before calling.
    void DrawSkills(int32_t level);
    void DrawLevelUp(bool top);
    void DrawUse();
    void RefillGrid();

    // The manual taken over by the last Redraw, null before that; the use and level-up buttons act
    // on this one.
    std::shared_ptr<CheatsAtr> _cheatsAttr;
    // Borrowed pointers, set in OnShow and not released here.
    CheatsModel* _cheatsModel = nullptr;
    CheatsSystem* _system = nullptr;
    // Raised by CheatsLevelChangeEvent and lowered by DrawSkills once it turns to the unlock
    // effects.
    bool _isCheatsLevelChange = false;
    // Set in OnPreload, so that OnDestroy releases the atlas only after a successful load.
    bool _atlasLoaded = false;
};

} // namespace Game::Runtime
