/*
 * Pairs the popup's scene references with the view that fills them. The controller exposes its
 * references by name through Fields, and the view keeps the piece's parameter between being shown
 * and the confirming click.
 */
#pragma once
// Confirms the decomposition of one piece: the piece, what decomposing it gives, and the rule.
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/equipment/gear/views/EquipViewParams.h"

namespace Game::Runtime {

class DecompositionViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "DecompositionViewController";
    const char* TypeName() const override { return ClassName; }
    // The badge root of the piece (its "Views" children).
    Engine::Ref<Engine::SceneObject> Badge;
    Engine::Ref<Engine::Image> EquipBg, EquipIcon;
    Engine::Ref<Engine::Text> EquipLevel;
    Engine::Ref<Engine::SceneObject> Star;
    Engine::Ref<Engine::Text> StarNum;
    // The gains are copies of DecompositionItem placed under this group; its existing children are
    // destroyed each time the view is drawn.
    Engine::Ref<Engine::Transform> DecompositionItemGroup;
    Engine::Ref<Engine::SceneObject> DecompositionItem;
    Engine::Ref<Engine::Text> Des;
    Engine::Ref<Engine::Button> DecompositionBtn, CloseBtn;
    Engine::Ref<Engine::RectTransform> Bg, Center;
    // Base fields first, then each reference under its member name; a new reference needs an entry
    // here to reach the visitor.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Badge", Badge);
        v.Ref("EquipBg", EquipBg);
        v.Ref("EquipIcon", EquipIcon);
        v.Ref("EquipLevel", EquipLevel);
        v.Ref("Star", Star);
        v.Ref("StarNum", StarNum);
        v.Ref("DecompositionItemGroup", DecompositionItemGroup);
        v.Ref("DecompositionItem", DecompositionItem);
        v.Ref("Des", Des);
        v.Ref("DecompositionBtn", DecompositionBtn);
        v.Ref("CloseBtn", CloseBtn);
        v.Ref("Bg", Bg);
        v.Ref("Center", Center);
    }
};

class DecompositionView final : public Lumo::UI::UIViewOf<DecompositionViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"DecompositionView"};

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void OnDecomposition();

    // Points into the object owned by keepParam_ and is null until the first successful OnShow, so
    // handlers test it.
    DecompositionViewParam* _param = nullptr;
    // Shares ownership of the parameter; the two members must be set together, or _param could
    // outlive its object.
    std::shared_ptr<Lumo::UI::UIViewParam> keepParam_;
};

} // namespace Game::Runtime
