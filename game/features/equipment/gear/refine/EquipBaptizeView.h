/*
 * Declares the re-roll view and the controller that holds its scene references. The view draws
 * through the controller and reads the piece from its parameter, while the system supplies derived
 * values such as lock counts and costs. Its listening state spans OnCreate to OnDestroy, whereas
 * the parameter and system are taken anew on every show.
 */
#pragma once
// Re-rolls the unlocked secondary attributes of a piece: the piece at the top, one pre-placed row
// per secondary attribute with its lock, the price that grows with every lock and the costs.
#include <cstdint>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/base/Action.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/equipment/gear/views/EquipViewParams.h"

namespace Game::Runtime {

class EquipSystem;

// Holds references and no behaviour. Fields passes them to a visitor by name, after the base class
// has passed its own, so a new reference needs an entry there too.
class EquipBaptizeViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "EquipBaptizeViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Image> QualityBg, EquipIcon;
    Engine::Ref<Engine::Text> Level;
    Engine::Ref<Engine::SceneObject> Star;
    Engine::Ref<Engine::Text> StarNum;
    Engine::Ref<Engine::SceneObject> StarGroup;
    Engine::Ref<Engine::Image> SameAttrIcon;
    Engine::Ref<Engine::Text> MainAttrName, MainAttrValue;
    Engine::Ref<Engine::SceneObject> SecAttrs;
    Engine::Ref<Engine::Text> Price;
    Engine::Ref<Engine::SceneObject> Costs, CostItem;
    Engine::Ref<Engine::Button> BaptizeBtn, CloseBtn, RuleBtn;
    Engine::Ref<Engine::SceneObject> CanBaptize, NotCanBaptize;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("QualityBg", QualityBg);
        v.Ref("EquipIcon", EquipIcon);
        v.Ref("Level", Level);
        v.Ref("Star", Star);
        v.Ref("StarNum", StarNum);
        v.Ref("StarGroup", StarGroup);
        v.Ref("SameAttrIcon", SameAttrIcon);
        v.Ref("MainAttrName", MainAttrName);
        v.Ref("MainAttrValue", MainAttrValue);
        v.Ref("SecAttrs", SecAttrs);
        v.Ref("Price", Price);
        v.Ref("Costs", Costs);
        v.Ref("CostItem", CostItem);
        v.Ref("BaptizeBtn", BaptizeBtn);
        v.Ref("CloseBtn", CloseBtn);
        v.Ref("RuleBtn", RuleBtn);
        v.Ref("CanBaptize", CanBaptize);
        v.Ref("NotCanBaptize", NotCanBaptize);
    }
};

// Must be owned by a shared pointer, because its callbacks are built from weak_from_this.
class EquipBaptizeView final : public Lumo::UI::UIViewOf<EquipBaptizeViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"EquipBaptizeView"};
    ~EquipBaptizeView() override;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    // The opener's param, held while the view shows it; null when it gave none.
    std::shared_ptr<const EquipBaptizeViewParam> _param;
    void SetLabels();
    void DrawTop();
    void DrawAttrs();
    void OnBaptize();
    void OnCountChanged(int64_t);
    void StopListening();

    // Not owned; null until the first show and whenever no system is available, which the draw
    // methods check.
    EquipSystem* _system = nullptr;
    // Registered for each count flag and kept so that the very same action can be unregistered.
    Lumo::Action<int64_t> _countChanged;
    // True between registering and unregistering the count callbacks; it makes StopListening
    // harmless to repeat.
    bool _listening = false;
};

} // namespace Game::Runtime
