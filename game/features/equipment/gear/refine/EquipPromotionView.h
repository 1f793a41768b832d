#pragma once
// The result of a promotion: the piece is first drawn as it was, then its star roll is replayed
// star by star (2 s each) up to the stars the passed chapters allow, and the red piece with its
// attributes is shown at the end.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/equipment/gear/views/EquipViewParams.h"

namespace Game::Runtime {

class EquipSystem;

class EquipPromotionViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "EquipPromotionViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Image> EquipBg, EquipIcon;
    Engine::Ref<Engine::Text> Level;
    Engine::Ref<Engine::SceneObject> Star;
    Engine::Ref<Engine::Text> StarNum;
    Engine::Ref<Engine::SceneObject> StarGroup, StarItem;
    Engine::Ref<Engine::SceneObject> PromoteDescsTrans;
    Engine::Ref<Engine::Text> MaxStarDesc, PassChapterDesc;
    Engine::Ref<Engine::SceneObject> Attrs;
    Engine::Ref<Engine::Text> MainAttrName, MainAttrValue;
    Engine::Ref<Engine::SceneObject> SecondaryAttrGroup, SecondaryAttrItem;
    Engine::Ref<Engine::SceneObject> Title;
    Engine::Ref<Engine::SkeletonGraphic> Success, RoundStarSpine;
    Engine::Ref<Engine::Button> CloseBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("EquipBg", EquipBg);
        v.Ref("EquipIcon", EquipIcon);
        v.Ref("Level", Level);
        v.Ref("Star", Star);
        v.Ref("StarNum", StarNum);
        v.Ref("StarGroup", StarGroup);
        v.Ref("StarItem", StarItem);
        v.Ref("PromoteDescsTrans", PromoteDescsTrans);
        v.Ref("MaxStarDesc", MaxStarDesc);
        v.Ref("PassChapterDesc", PassChapterDesc);
        v.Ref("Attrs", Attrs);
        v.Ref("MainAttrName", MainAttrName);
        v.Ref("MainAttrValue", MainAttrValue);
        v.Ref("SecondaryAttrGroup", SecondaryAttrGroup);
        v.Ref("SecondaryAttrItem", SecondaryAttrItem);
        v.Ref("Title", Title);
        v.Ref("Success", Success);
        v.Ref("RoundStarSpine", RoundStarSpine);
        v.Ref("CloseBtn", CloseBtn);
    }
};

class EquipPromotionView final : public Lumo::UI::UIViewOf<EquipPromotionViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"EquipPromotionView"};
    // Seconds each replayed star waits.
    static constexpr double kStarSeconds = 2.0;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    // The opener's param, held while the view shows it; null when it gave none.
    std::shared_ptr<const EquipPromotionViewParam> _param;
    void SetLabels();
    void DrawBefore(int32_t allowed, int32_t levels);
    void DrawAttrs();
    void DrawResult(int32_t allowed, int32_t levels);
    Engine::Task<> Replay(uint32_t run);
    // False once the view closed or a newer show started its own replay.
    bool Current(uint32_t run) const;

    EquipSystem* _system = nullptr;
    std::vector<Engine::SceneObject*> _stars;
    uint32_t _run = 0;
};

} // namespace Game::Runtime
