/*
 * Declares the popup as two halves: a controller that holds references to the scene parts, and a
 * view that holds the state and does the drawing. The controller lists its references by name in
 * Fields. The view keeps the param it was opened with and a pointer to the equipment system, and
 * its drawing is split into a step before and a step after loading. Because that drawing is a
 * coroutine, a generation number tells a running draw from a newer one. EquipView::OpenEquipTips
 * opens the popup with a piece and a tip type.
 */
#pragma once
// The detail popup of one equipment piece: its badge, name, level over cap, stars, main,
// secondary and awakening attributes, and (from the equipment screen) the buttons that act on it:
// wear or take off, intensify, one-key intensify, promote, baptize, decompose and lock. Which
// controls show depends on the tip type of its param.
#include <cstdint>
#include <memory>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/RectTransform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/equipment/gear/views/EquipViewParams.h"

namespace Game::Runtime {

// A forward declaration is enough because this header only stores a pointer; a source file that
// calls into the system has to include its full definition.
class EquipSystem;

// Holds no state of its own beyond these references. A reference can be empty, so code that uses
// one should test it first, as EquipView.cpp does with several of its own controller's references.
class EquipTipsViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "EquipTipsViewController";
    const char* TypeName() const override { return ClassName; }
    // The badge root (its "Views" children); the popup draws it as the equipment screen does.
    Engine::Ref<Engine::SceneObject> Badge;
    Engine::Ref<Engine::Image> EquipBg, EquipIcon;
    Engine::Ref<Engine::Text> EquipLevel;
    Engine::Ref<Engine::SceneObject> EquipLock, EquipUnLock, SameAttrIcon, Star;
    Engine::Ref<Engine::Text> StarNum, Name;
    Engine::Ref<Engine::Image> QualityBg, QualityIcon;
    Engine::Ref<Engine::SkeletonGraphic> QualitySpine;
    Engine::Ref<Engine::Text> IntensifyLevel;
    Engine::Ref<Engine::Transform> StarGroup;
    Engine::Ref<Engine::SceneObject> StarItem;
    Engine::Ref<Engine::Text> MainAttrName, MainAttrValue;
    Engine::Ref<Engine::SkeletonGraphic> IntensifySpine;
    Engine::Ref<Engine::SceneObject> SecondaryAttrTrans;
    Engine::Ref<Engine::Text> NotGetAttrDes;
    Engine::Ref<Engine::Transform> SecondaryAttrGroup;
    Engine::Ref<Engine::SceneObject> SecondaryAttrItem;
    Engine::Ref<Engine::SceneObject> AwakeSecondaryAttrGo;
    Engine::Ref<Engine::Image> AwakeSecondaryIcon;
    Engine::Ref<Engine::Text> AwakeSecondaryName, AwakeSecondaryValue;
    Engine::Ref<Engine::Transform> ResGroup;
    Engine::Ref<Engine::SceneObject> ResItem;
    Engine::Ref<Engine::Text> Dress;
    Engine::Ref<Engine::Button> DressBtn;
    Engine::Ref<Engine::SceneObject> IntersifyGo;
    Engine::Ref<Engine::Button> IntersifyBtn, OneKeyIntersifyBtn, PromoteBtn;
    Engine::Ref<Engine::Image> PromoteBtnIcon;
    Engine::Ref<Engine::SceneObject> PromoteLockTrans, PromoteUnlockTrans;
    Engine::Ref<Engine::Text> PromoteLockDesc, PromoteUnlockDesc;
    Engine::Ref<Engine::SceneObject> AlreadyUplimitBtn;
    Engine::Ref<Engine::Button> DecompositionBtn, BaptizeBtn, SelectBtn, LockBtn;
    Engine::Ref<Engine::SceneObject> LockIcon, UnLockIcon;
    Engine::Ref<Engine::Button> AwakeBtn;
    Engine::Ref<Engine::SceneObject> AwakeLockStatusGo;
    Engine::Ref<Engine::Text> AwakeLockStatusText, AwakeUnLockStatusText;
    Engine::Ref<Engine::RectTransform> ButtonGroup, Buttom, Bg, Top, Attrs, SecondaryAttrs;
    // Hands the visitor each reference together with its name, after the base class has handed
    // over its own. A new member needs a line here as well, or the visitor does not see it. The
    // string is the key the visitor receives, so the odd spellings "IntersifyGo" and "Buttom" are
    // part of that key, and renaming a member does not change it unless the string is edited too.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Badge", Badge);
        v.Ref("EquipBg", EquipBg);
        v.Ref("EquipIcon", EquipIcon);
        v.Ref("EquipLevel", EquipLevel);
        v.Ref("EquipLock", EquipLock);
        v.Ref("EquipUnLock", EquipUnLock);
        v.Ref("SameAttrIcon", SameAttrIcon);
        v.Ref("Star", Star);
        v.Ref("StarNum", StarNum);
        v.Ref("Name", Name);
        v.Ref("QualityBg", QualityBg);
        v.Ref("QualityIcon", QualityIcon);
        v.Ref("QualitySpine", QualitySpine);
        v.Ref("IntensifyLevel", IntensifyLevel);
        v.Ref("StarGroup", StarGroup);
        v.Ref("StarItem", StarItem);
        v.Ref("MainAttrName", MainAttrName);
        v.Ref("MainAttrValue", MainAttrValue);
        v.Ref("IntensifySpine", IntensifySpine);
        v.Ref("SecondaryAttrTrans", SecondaryAttrTrans);
        v.Ref("NotGetAttrDes", NotGetAttrDes);
        v.Ref("SecondaryAttrGroup", SecondaryAttrGroup);
        v.Ref("SecondaryAttrItem", SecondaryAttrItem);
        v.Ref("AwakeSecondaryAttrGo", AwakeSecondaryAttrGo);
        v.Ref("AwakeSecondaryIcon", AwakeSecondaryIcon);
        v.Ref("AwakeSecondaryName", AwakeSecondaryName);
        v.Ref("AwakeSecondaryValue", AwakeSecondaryValue);
        v.Ref("ResGroup", ResGroup);
        v.Ref("ResItem", ResItem);
        v.Ref("Dress", Dress);
        v.Ref("DressBtn", DressBtn);
        v.Ref("IntersifyGo", IntersifyGo);
        v.Ref("IntersifyBtn", IntersifyBtn);
        v.Ref("OneKeyIntersifyBtn", OneKeyIntersifyBtn);
        v.Ref("PromoteBtn", PromoteBtn);
        v.Ref("PromoteBtnIcon", PromoteBtnIcon);
        v.Ref("PromoteLockTrans", PromoteLockTrans);
        v.Ref("PromoteUnlockTrans", PromoteUnlockTrans);
        v.Ref("PromoteLockDesc", PromoteLockDesc);
        v.Ref("PromoteUnlockDesc", PromoteUnlockDesc);
        v.Ref("AlreadyUplimitBtn", AlreadyUplimitBtn);
        v.Ref("DecompositionBtn", DecompositionBtn);
        v.Ref("BaptizeBtn", BaptizeBtn);
        v.Ref("SelectBtn", SelectBtn);
        v.Ref("LockBtn", LockBtn);
        v.Ref("LockIcon", LockIcon);
        v.Ref("UnLockIcon", UnLockIcon);
        v.Ref("AwakeBtn", AwakeBtn);
        v.Ref("AwakeLockStatusGo", AwakeLockStatusGo);
        v.Ref("AwakeLockStatusText", AwakeLockStatusText);
        v.Ref("AwakeUnLockStatusText", AwakeUnLockStatusText);
        v.Ref("ButtonGroup", ButtonGroup);
        v.Ref("Buttom", Buttom);
        v.Ref("Bg", Bg);
        v.Ref("Top", Top);
        v.Ref("Attrs", Attrs);
        v.Ref("SecondaryAttrs", SecondaryAttrs);
    }
};

// The base template ties this view to its controller type, so the two classes change together: a
// control used by the view must exist as a member of the controller above.
class EquipTipsView final : public Lumo::UI::UIViewOf<EquipTipsViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"EquipTipsView"};
    static constexpr const char* _ssrSkeletonAssetName = "PGFX_202_SkeletonData";
    static constexpr const char* _ssrAniName = "animation";
    static constexpr const char* _urSkeletonAssetName = "PGFX_307_SkeletonData";
    static constexpr const char* _urAniName = "PGFX_307";

    // Returns a pointer that the caller does not own. It is null until a param has been taken, so
    // test it before use.
    const EquipTipsViewParam* CurrentParam() const { return _param; }
    // Drawings of the piece that ran to their end (a newer one supersedes an older one mid-way).
    int32_t CompletedDraws() const { return completedDraws_; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void DrawLockMarks();
    void Redraw();
    // Static, with a weak reference in place of this, because a coroutine can resume after the
    // popup is gone. It has to lock the reference again after each suspension. The generation is
    // passed by value, so a draw keeps the number it started with and can compare it with
    // generation_, which may have moved on meanwhile.
    static Engine::Task<> DrawEquip(std::weak_ptr<Lumo::UI::UIView> weak, int32_t generation);
    // This step and DrawAfterLoad take the piece by reference and do not share in owning it, so
    // the caller must keep the piece alive for the length of the call.
    void DrawBeforeLoad(const Equip& piece);
    void DrawAfterLoad(const Equip& piece);
    void DrawButtons(const Equip& piece);
    void RebuildLayouts();
    void PlayIntensifyEffect();

    void OnDressBtn();
    // The flag separates the one-key action from the plain one, so both can go through a single
    // handler.
    void OnIntersifyBtn(bool oneKey);
    void OnPromoteBtn();
    void OnBaptizeBtn();
    void OnDecompositionBtn();
    void OnLockBtn();
    void OnSelectBtn();

    // Typed pointer for direct access, without ownership. It must not outlive the object that
    // keepParam_ holds, so replace both together.
    EquipTipsViewParam* _param = nullptr;
    // Owns the param through its base type, which is what keeps a raw pointer to it valid while
    // the popup uses it.
    std::shared_ptr<Lumo::UI::UIViewParam> keepParam_;
    EquipSystem* _system = nullptr;
    // Number of the newest draw. With 3 stored here, a draw that was started as 2 has been
    // superseded.
    int32_t generation_ = 0;
    int32_t completedDraws_ = 0;
};

} // namespace Game::Runtime
