/*
 * Splits a popup into a controller, which holds references to the scene's widgets, and a view,
 * which works on them. The view is typed on both the controller and a RoleTipsViewParam, so
 * opening it takes a parameter object rather than loose arguments. Its private drawing is cut into
 * separate steps for base info, stars and level, values, passives and buttons. The outcome of an
 * upgrade arrives as a SuccessUpgradeEvent and not as a result of the click method, which returns
 * nothing.
 */
#pragma once
// The hero details popup: portrait, quality, careers, level or run stars, the three main values
// (with their values after the next upgrade in the hero list's use), the passive skills and one
// action button whose meaning depends on where the popup was opened from.
#include <cstdint>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EasyEvent.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/growth/heroes/HeroScreens.h"

namespace Game::Runtime {

// Forward declarations are enough because this header uses these types only through pointers and
// references; code that reaches into them needs their full headers.
class HeroSystem;
class HeroModel;
class ChapterModle;
struct SuccessUpgradeEvent;

class RoleTipsViewController final : public Lumo::UI::UIController {
public:
    // TypeName returns this same constant, so the static name and the runtime name cannot drift
    // apart.
    static constexpr const char* ClassName = "RoleTipsViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::RectTransform> Bg, Attrs, PassiveSkillRect, SkillContentRect, DescRect, Res;
    Engine::Ref<Engine::Image> RoleBg, RoleIcon, Progress, QualityBg, QualityIcon, UpgradeBtnIcon, ResIcon,
        SelectBtnIcon;
    Engine::Ref<Engine::SkeletonGraphic> UpgradeAnim, QualityAnim;
    Engine::Ref<Engine::Text> Level, RoleNum, Name, PreAttack, PreDef, PreHp, AfterAttack, AfterDef, AfterHp,
        Desc, ThreeStarDesc, BtnDesc, ResNum, SelectBtnDesc;
    Engine::Ref<Engine::Transform> StarGroup, CareerGroup;
    Engine::Ref<Engine::SceneObject> StarItem, StarFullItem, CareerItem, Arrows, AfterUpgrade, SkillItem;
    Engine::Ref<Engine::Button> UpgradeBtn, SelectBtn;
    // Visits the base fields first, then hands each reference to the visitor under a string key. A
    // widget added above must also be added here, or the visitor never sees it. The keys are plain
    // strings, so renaming a member does not rename its key.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Bg", Bg);
        v.Ref("RoleBg", RoleBg);
        v.Ref("RoleIcon", RoleIcon);
        v.Ref("UpgradeAnim", UpgradeAnim);
        v.Ref("Level", Level);
        v.Ref("StarGroup", StarGroup);
        v.Ref("StarItem", StarItem);
        v.Ref("StarFullItem", StarFullItem);
        v.Ref("Progress", Progress);
        v.Ref("RoleNum", RoleNum);
        v.Ref("Name", Name);
        v.Ref("QualityBg", QualityBg);
        v.Ref("QualityIcon", QualityIcon);
        v.Ref("QualityAnim", QualityAnim);
        v.Ref("CareerGroup", CareerGroup);
        v.Ref("CareerItem", CareerItem);
        v.Ref("Attrs", Attrs);
        v.Ref("Arrows", Arrows);
        v.Ref("AfterUpgrade", AfterUpgrade);
        v.Ref("PreAttack", PreAttack);
        v.Ref("PreDef", PreDef);
        v.Ref("PreHp", PreHp);
        v.Ref("AfterAttack", AfterAttack);
        v.Ref("AfterDef", AfterDef);
        v.Ref("AfterHp", AfterHp);
        v.Ref("Desc", Desc);
        v.Ref("ThreeStarDesc", ThreeStarDesc);
        v.Ref("UpgradeBtn", UpgradeBtn);
        v.Ref("UpgradeBtnIcon", UpgradeBtnIcon);
        v.Ref("BtnDesc", BtnDesc);
        v.Ref("Res", Res);
        v.Ref("ResNum", ResNum);
        v.Ref("ResIcon", ResIcon);
        v.Ref("SelectBtn", SelectBtn);
        v.Ref("SelectBtnIcon", SelectBtnIcon);
        v.Ref("SelectBtnDesc", SelectBtnDesc);
        v.Ref("SkillItem", SkillItem);
        v.Ref("PassiveSkillRect", PassiveSkillRect);
        v.Ref("SkillContentRect", SkillContentRect);
        v.Ref("DescRect", DescRect);
    }
};

class RoleTipsView final : public Lumo::UI::UIViewOf<RoleTipsViewController, RoleTipsViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"RoleTipsView"};

    void OnClickUpgrade();
    void OnClickSell();
    void OnClickSelect();
    // Returns the view's own parameter pointer without a copy or a null check; callers can read
    // through it but not change it.
    const RoleTipsViewParam* Shown() const { return _param; }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void ShowBaseInfo();
    void ShowStarsAndLevel();
    void ShowValues();
    // The flag separates a plain redraw of the passives from one that also plays the unlock.
    void ShowPassiveSkills(bool animateUnlock);
    void ShowButtons();
    void OnSuccessUpgrade(const SuccessUpgradeEvent& e);
    // Returns a task, unlike the Show steps, so the rebuild can finish after the call that started
    // it has returned.
    Engine::Task<> RebuildLayouts();
    bool AtLevelCap() const;

    // These three start as null and must be set before any step reads them.
    HeroSystem* _heroSystem = nullptr;
    HeroModel* _heroModel = nullptr;
    ChapterModle* _chapterModle = nullptr;
    // The passive that just unlocked: its place in the hero's list and its id; -1 for none.
    int32_t _unlockIndex = -1;
    // The empty mark is -1 and not 0, because 0 is a valid place in a list.
    int32_t _unlockSkillId = -1;
    // Held as a member so the subscription can be ended in a different method from the one that
    // made it.
    Lumo::Event::UnregisterPtr _successUpgrade;
};

} // namespace Game::Runtime
