#pragma once
// The artifact screen: the row of slots (dressed artifacts, empty slots, locked slots with what
// opens them), a grid of every artifact (owned ones first, then the rest greyed), the attack and
// HP totals and the debris count. Slots and cells open the artifact tips; this screen only hears
// the results and redraws.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ItemHelper.h"

namespace cfg::Artifacts {
struct ArtifactCfg;
}

namespace Game::Runtime {

// One slot of the row; slot numbers start at 1, artifact id -1 is an empty slot.
class ArtifactSlot final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "ArtifactSlot"; }
    Engine::Ref<Engine::Transform> UnlockedTrans, LockTrans;
    Engine::Ref<Engine::Text> UnlockCondition;
    Engine::Ref<Engine::SkeletonGraphic> ArtifactSpine;
    Engine::Ref<Engine::SceneObject> LevelBg;
    Engine::Ref<Engine::Text> Level;
    Engine::Ref<Engine::Transform> StarGroup;
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Button> ShowTipsBtn;
    Engine::Ref<Engine::SceneObject> RedDot;
    template <class V> void Fields(V& v) {
        v.Ref("UnlockedTrans", UnlockedTrans);
        v.Ref("LockTrans", LockTrans);
        v.Ref("UnlockCondition", UnlockCondition);
        v.Ref("ArtifactSpine", ArtifactSpine);
        v.Ref("LevelBg", LevelBg);
        v.Ref("Level", Level);
        v.Ref("StarGroup", StarGroup);
        v.Ref("Name", Name);
        v.Ref("ShowTipsBtn", ShowTipsBtn);
        v.Ref("RedDot", RedDot);
    }

    void SetSlotAndArtifactId(int32_t slotId, int32_t artifactId);
    // The artifact's animation arrives after this returns.
    void RefreshSlotInfo();
    void OnShowTipsClick();
    int32_t SlotId() const { return slotId_; }
    int32_t ArtifactId() const { return artifactId_; }

protected:
    void Awake() override;

private:
    int32_t slotId_ = 0;
    int32_t artifactId_ = -1;
};

// One grid cell: its parts by child path under the cell, and the row it shows.
class ArtifactItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    Engine::Text* Level = nullptr;
    Engine::SkeletonGraphic* ArtifactSpine = nullptr;
    Engine::Button* ShowTipsBtn = nullptr;
    Engine::Text* Name = nullptr;
    Engine::Transform* RedDot = nullptr;
    Engine::Transform* StarGroup = nullptr;
    Engine::Transform* NotGetDesc = nullptr;
    const cfg::Artifacts::ArtifactCfg* Cfg = nullptr;

    // The animation arrives after this returns.
    void UpdateArtifactInfo(const cfg::Artifacts::ArtifactCfg& row);
    void OnShowArtifactTips() const;

protected:
    void CollectViews() override;
};

class ArtifactGridAdapter final
    : public Engine::RecyclingAdapter<const cfg::Artifacts::ArtifactCfg*, ArtifactItemViewsHolder,
                                      Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "ArtifactGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(ArtifactItemViewsHolder& holder, const cfg::Artifacts::ArtifactCfg* const& row) override {
        if (row) holder.UpdateArtifactInfo(*row);
    }
};

class ArtifactViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ArtifactViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Text> DressedArtifactNum, ResNum;
    Engine::Ref<Engine::SceneObject> SlotItem;
    Engine::Ref<Engine::Transform> SlotsContent;
    Engine::Ref<Engine::ScrollRect> SlotsScroll;
    Engine::Ref<ArtifactGridAdapter> ArtifactGrid;
    Engine::Ref<Engine::Button> BackBtn;
    Engine::Ref<Engine::Text> AttackValue, HpValue;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("DressedArtifactNum", DressedArtifactNum);
        v.Ref("ResNum", ResNum);
        v.Ref("SlotItem", SlotItem);
        v.Ref("SlotsContent", SlotsContent);
        v.Ref("SlotsScroll", SlotsScroll);
        v.Ref("ArtifactGrid", ArtifactGrid);
        v.Ref("BackBtn", BackBtn);
        v.Ref("AttackValue", AttackValue);
        v.Ref("HpValue", HpValue);
    }
};

// Waits, a frame at a time, until `remaining` is below 1 or `frameBound` frames have passed;
// true when every load had called back.
[[nodiscard]] Engine::Task<bool> WaitForPreload(std::shared_ptr<const int32_t> remaining, int frameBound);

class ArtifactView final : public Lumo::UI::UIViewOf<ArtifactViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ArtifactView"};
    // Frames the preload waits for its callbacks at most: a loader that never answers must not
    // keep the screen shut.
    static constexpr int kPreloadFrameBound = 120;

    ArtifactView();

    void RefreshSlot();
    void RefreshArtifactGrid();
    void RefreshAttr();
    void OnArtifactChange(int64_t num);
    // The keys the preload asked for, in table order.
    const std::vector<std::string>& AnimationAssets() const { return animationAssets_; }

protected:
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    // Loads still to call back; shared with their callbacks, which may outlive the view.
    std::shared_ptr<int32_t> loadAniCount_;
    std::vector<std::string> animationAssets_;
    ItemHasEvent::Callback debrisChanged_;
    bool debrisHooked_ = false;
};

} // namespace Game::Runtime
