/*
 * Declares the inherit view and its scene references. The view keeps no state of its own between
 * shows: model, system and tables are fetched when it is shown.
 */
#pragma once
// The player's inherit level and the pieces it comes from; it only reads the equipment.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace Game::Runtime {

class EquipInheritViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "EquipInheritViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> CloseBtn;
    Engine::Ref<Engine::SceneObject> EquipItem, Equips;
    Engine::Ref<Engine::Text> Rule, InheritLevel, NotCanInheritDesc;
    // EquipItem is the template that is copied and Equips the container that is emptied and
    // refilled, so the template must not be a child of that container.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("CloseBtn", CloseBtn);
        v.Ref("EquipItem", EquipItem);
        v.Ref("Equips", Equips);
        v.Ref("Rule", Rule);
        v.Ref("InheritLevel", InheritLevel);
        v.Ref("NotCanInheritDesc", NotCanInheritDesc);
    }
};

class EquipInheritView final : public Lumo::UI::UIViewOf<EquipInheritViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"EquipInheritView"};

protected:
    void OnCreate() override;
    void OnShow() override;
};

} // namespace Game::Runtime
