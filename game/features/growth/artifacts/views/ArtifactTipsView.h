/*
 * Splits the detail panel into a controller that holds only widget references and a view that owns
 * the state and the handlers. The slots and grid cells of the artifact screen open it with an
 * artifact id and a tip type, packed in ArtifactTipsViewParam. The view keeps one artifact by
 * value beside two upper limits, and outside code can read that artifact only through Shown.
 */
#pragma once
// The detail panel of one artifact kind: icon, name, quality, stars, level against its cap, the
// attribute of its level and the skill of its star; for an owned one opened with its buttons,
// dress or take off, star rise (or quench at full star) and intensify.
#include <cstdint>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/growth/artifacts/ArtifactModel.h"
#include "game/features/growth/artifacts/ArtifactServices.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"

namespace Game::Runtime {

class ArtifactTipsViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ArtifactTipsViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Image> QualityBg, Icon;
    Engine::Ref<Engine::Text> Level, StarNum, Name, IntensifyLevel;
    Engine::Ref<Engine::Transform> StarGroup;
    Engine::Ref<Engine::Text> BaseAttrDesc, SkillDesc;
    Engine::Ref<Engine::Transform> ButtonGroup;
    Engine::Ref<Engine::Button> IntensifyBtn, StarRiseBtn, DressOrTakeOffBtn;
    Engine::Ref<Engine::Image> IntensifyBtnIcon, StarRiseBtnIcon;
    Engine::Ref<Engine::Text> IntensifyBtnDesc, StarRiseBtnDesc, DressOrTakeOffBtnDesc;
    Engine::Ref<Engine::Transform> StarRiseRedDot;
    Engine::Ref<Engine::RectTransform> Bg;
    Engine::Ref<Engine::Image> SpineQualityBg, SpineQualityIcon;
    Engine::Ref<Engine::SkeletonGraphic> QualitySpine;
    // Hands each reference to the visitor under a literal name, base class fields first. Renaming
    // a member does not change its string, so the two must be kept in step by hand.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("QualityBg", QualityBg);
        v.Ref("Icon", Icon);
        v.Ref("Level", Level);
        v.Ref("StarNum", StarNum);
        v.Ref("Name", Name);
        v.Ref("IntensifyLevel", IntensifyLevel);
        v.Ref("StarGroup", StarGroup);
        v.Ref("BaseAttrDesc", BaseAttrDesc);
        v.Ref("SkillDesc", SkillDesc);
        v.Ref("ButtonGroup", ButtonGroup);
        v.Ref("IntensifyBtn", IntensifyBtn);
        v.Ref("StarRiseBtn", StarRiseBtn);
        v.Ref("DressOrTakeOffBtn", DressOrTakeOffBtn);
        v.Ref("IntensifyBtnIcon", IntensifyBtnIcon);
        v.Ref("StarRiseBtnIcon", StarRiseBtnIcon);
        v.Ref("IntensifyBtnDesc", IntensifyBtnDesc);
        v.Ref("StarRiseBtnDesc", StarRiseBtnDesc);
        v.Ref("DressOrTakeOffBtnDesc", DressOrTakeOffBtnDesc);
        v.Ref("StarRiseRedDot", StarRiseRedDot);
        v.Ref("Bg", Bg);
        v.Ref("SpineQualityBg", SpineQualityBg);
        v.Ref("SpineQualityIcon", SpineQualityIcon);
        v.Ref("QualitySpine", QualitySpine);
    }
};

class ArtifactTipsView final : public Lumo::UI::UIViewOf<ArtifactTipsViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ArtifactTipsView"};
    // Asset and animation names go in pairs: the two skeletons name their animation differently,
    // so one's animation name must not be played on the other's data.
    static constexpr const char* SsrSkeletonAssetName = "PGFX_202_SkeletonData";
    static constexpr const char* UrSkeletonAssetName = "PGFX_307_SkeletonData";
    static constexpr const char* SsrAniName = "animation";
    static constexpr const char* UrAniName = "PGFX_307";

    // The artifact shown: the owned one, or for a kind not owned level 0 with one star.
    const Artifact& Shown() const { return artifact_; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void Refresh();
    void CloseSoon();
    void OnDressOrTakeOffClick();
    void OnStarClick();
    void OnIntensifyClick();
    void OpenStarRise(ArtifactUpType type);

    // Not owned here and null until it is set, so it has to be checked or set before use.
    const ArtifactTipsViewParam* param_ = nullptr;
    DressOrTakeOffArtifactCommand dressOrTakeOffArtifactCommand_;
    // A copy, not a pointer into the model: a later change in the model does not show here until
    // the copy is taken again. Shown returns a reference to this member, so that reference is good
    // only as long as the view lives.
    Artifact artifact_;
    int32_t starUpLimit_ = 0;
    int32_t quenChingUpLimit_ = 0;
};

} // namespace Game::Runtime
