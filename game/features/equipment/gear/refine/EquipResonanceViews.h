/*
 * Each controller here is a bag of scene references, and its Fields method hands them by name to a
 * visitor, so the strings in Fields are the contract between the C++ members and whatever fills or
 * reads them. Each view is typed on its controller through UIViewOf and reaches the scene through
 * those references. The two pairs share no state: the level screen has its own drawing step, while
 * the success popup has just the two lifecycle overrides.
 */
#pragma once
// Equipment resonance: the current and next level with their bonus, the two conditions of the
// next level against the pieces worn now, the raise button, and the popup after a raise.
#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace cfg::Equipments {
// A forward declaration is enough because BonusLine takes the row by reference; code that reads
// the row's members needs the full table header.
struct EquipResonanceCfg;
}

namespace Game::Runtime {

class EquipResonanceViewController final : public Lumo::UI::UIController {
public:
    // TypeName returns this same constant, so the name is available both without an instance and
    // through a base pointer, and the two can't drift apart.
    static constexpr const char* ClassName = "EquipResonanceViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> RuleBtn, CloseBtn, UpgradeBtn;
    Engine::Ref<Engine::Text> CurrLevel;
    Engine::Ref<Engine::Image> CurrLevelQuality;
    Engine::Ref<Engine::Text> CurrAdd, NextLevel;
    Engine::Ref<Engine::Image> NextLevelQuality;
    Engine::Ref<Engine::Text> NextAdd;
    Engine::Ref<Engine::SceneObject> Conditions, UpLimit;
    Engine::Ref<Engine::Text> Condition1;
    Engine::Ref<Engine::SceneObject> Select1;
    Engine::Ref<Engine::Text> Condition2;
    Engine::Ref<Engine::SceneObject> Select2;
    Engine::Ref<Engine::Image> UpgradeBtnIcon;
    Engine::Ref<Engine::Text> UpgradeBtbDesc;
    // Works with any visitor that has a matching Ref(name, reference). The base fields go first. A
    // reference added to the class must be listed here as well, or the visitor never sees it.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("RuleBtn", RuleBtn);
        v.Ref("CloseBtn", CloseBtn);
        v.Ref("UpgradeBtn", UpgradeBtn);
        v.Ref("CurrLevel", CurrLevel);
        v.Ref("CurrLevelQuality", CurrLevelQuality);
        v.Ref("CurrAdd", CurrAdd);
        v.Ref("NextLevel", NextLevel);
        v.Ref("NextLevelQuality", NextLevelQuality);
        v.Ref("NextAdd", NextAdd);
        v.Ref("Conditions", Conditions);
        v.Ref("UpLimit", UpLimit);
        v.Ref("Condition1", Condition1);
        v.Ref("Select1", Select1);
        v.Ref("Condition2", Condition2);
        v.Ref("Select2", Select2);
        v.Ref("UpgradeBtnIcon", UpgradeBtnIcon);
        // The string repeats the member's spelling exactly. It is the name the visitor receives,
        // so it can't be changed on its own without changing what the visitor looks up.
        v.Ref("UpgradeBtbDesc", UpgradeBtbDesc);
    }
};

class EquipResonanceView final : public Lumo::UI::UIViewOf<EquipResonanceViewController> {
public:
    // Being static inline, the object has one definition for the whole program even though several
    // sources include this header.
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"EquipResonanceView"};
    // "1." and the row's bonus in the text of its key.
    static std::string BonusLine(const cfg::Equipments::EquipResonanceCfg& row);

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void DrawLevels();
};

class ResonanceUpgradeSuccessViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ResonanceUpgradeSuccessViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::SkeletonGraphic> Title;
    Engine::Ref<Engine::Text> PreLevel, AfterLevel;
    Engine::Ref<Engine::Image> UpgradePreQualityBg, UpgradeAfterQualityBg;
    Engine::Ref<Engine::Text> UpgradePreValue, UpgradeAfterValue;
    Engine::Ref<Engine::SceneObject> Bg, UpgradeAfter;
    Engine::Ref<Engine::Button> ConfirmBtn;
    // Follows the same pattern as the other controller: base fields first, then one entry per
    // reference, each under the member's own name.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Title", Title);
        v.Ref("PreLevel", PreLevel);
        v.Ref("AfterLevel", AfterLevel);
        v.Ref("UpgradePreQualityBg", UpgradePreQualityBg);
        v.Ref("UpgradeAfterQualityBg", UpgradeAfterQualityBg);
        v.Ref("UpgradePreValue", UpgradePreValue);
        v.Ref("UpgradeAfterValue", UpgradeAfterValue);
        v.Ref("Bg", Bg);
        v.Ref("UpgradeAfter", UpgradeAfter);
        v.Ref("ConfirmBtn", ConfirmBtn);
    }
};

class ResonanceUpgradeSuccessView final : public Lumo::UI::UIViewOf<ResonanceUpgradeSuccessViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ResonanceUpgradeSuccessView"};

protected:
    void OnCreate() override;
    void OnShow() override;
};

} // namespace Game::Runtime
