/*
 * Gives two views their scene references and parameters through UIViewOf. The type in the
 * star-rise parameter decides at each refresh and click whether the star table or the quench table
 * is used, so one screen serves both kinds of rise. That view keeps state between calls: the
 * config rows last drawn and a silver callback, which is registered in OnCreate and removed in
 * OnDestroy. The popup adds no state of its own and draws from its parameter, the model and the
 * system.
 */
#pragma once
// The two screens past intensifying: the star-rise screen (the next star or, at full star, the
// next quench: its effect, the item it costs and the spare copies it takes) and the result popup
// the artifact system opens, which shows the state before the change is applied.
#include <cstdint>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ItemHelper.h"
#include "game/features/growth/artifacts/ArtifactServices.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"

namespace Game::Runtime {

struct ArtifactStarRiseViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "ArtifactStarRiseViewParam";
    // The caller picks the type: the tips view passes StartUp while the artifact is below the star
    // limit and QuenChing after that. The screen doesn't change it later.
    explicit ArtifactStarRiseViewParam(int32_t id = 0, ArtifactUpType type = ArtifactUpType::StartUp)
        : Id(id), Type(type) {}
    int32_t Id = 0;
    ArtifactUpType Type = ArtifactUpType::StartUp;
};

class ArtifactStarRiseViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ArtifactStarRiseViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::SkeletonGraphic> ArtifactSpine, StarRiseSpine;
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Transform> StarGroup;
    Engine::Ref<Engine::Text> StarRiseAPreTitle, StarRisePreDesc, StarRiseAfterTitle, StarRiseAfterDesc,
        TitleDes, Des;
    Engine::Ref<Engine::Image> ResQualityBg, ResIcon;
    Engine::Ref<Engine::Text> ResNum;
    Engine::Ref<Engine::Image> CostArtifactQualityBg, CostArtifactIcon;
    Engine::Ref<Engine::Text> CostArtifactNum;
    Engine::Ref<Engine::Button> StarRiseBtn;
    Engine::Ref<Engine::Image> StarRiseBtnIcon;
    Engine::Ref<Engine::Text> StarRiseBtnDesc;
    Engine::Ref<Engine::Button> ShowResBtn, ShowArtifactBtn, BackBtn;
    Engine::Ref<Engine::SceneObject> SiliverTopGo, YuanBaoTopGo;
    // The base class's fields go first, then each reference under its own member name. A new
    // reference must be added here as well, or the visitor won't see it.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("ArtifactSpine", ArtifactSpine);
        v.Ref("StarRiseSpine", StarRiseSpine);
        v.Ref("Name", Name);
        v.Ref("StarGroup", StarGroup);
        v.Ref("StarRiseAPreTitle", StarRiseAPreTitle);
        v.Ref("StarRisePreDesc", StarRisePreDesc);
        v.Ref("StarRiseAfterTitle", StarRiseAfterTitle);
        v.Ref("StarRiseAfterDesc", StarRiseAfterDesc);
        v.Ref("TitleDes", TitleDes);
        v.Ref("Des", Des);
        v.Ref("ResQualityBg", ResQualityBg);
        v.Ref("ResIcon", ResIcon);
        v.Ref("ResNum", ResNum);
        v.Ref("CostArtifactQualityBg", CostArtifactQualityBg);
        v.Ref("CostArtifactIcon", CostArtifactIcon);
        v.Ref("CostArtifactNum", CostArtifactNum);
        v.Ref("StarRiseBtn", StarRiseBtn);
        v.Ref("StarRiseBtnIcon", StarRiseBtnIcon);
        v.Ref("StarRiseBtnDesc", StarRiseBtnDesc);
        v.Ref("ShowResBtn", ShowResBtn);
        v.Ref("ShowArtifactBtn", ShowArtifactBtn);
        v.Ref("BackBtn", BackBtn);
        v.Ref("SiliverTopGo", SiliverTopGo);
        v.Ref("YuanBaoTopGo", YuanBaoTopGo);
    }
};

class ArtifactStarRiseView final
    : public Lumo::UI::UIViewOf<ArtifactStarRiseViewController, ArtifactStarRiseViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ArtifactStarRiseView"};
    // Played once on StarRiseSpine when the success event arrives, not when the screen opens.
    static constexpr const char* SuccessAnimation = "ShenQi_up";

    void RefreshBaseInfo();
    void RefreshArtifactInfo();
    // Besides drawing the cost, this stores the row that OnShowResClick needs.
    void RefreshRes();
    void OnStarRiseClick();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    // Here cur is the present star or quench value, max is the table's row count and costOrigin is
    // the number of copies needed. The label is taken by value because it is moved on to the
    // button.
    void SetInfo(const cfg::item::Simple& cost, int32_t cur, int32_t max, const Artifact& artifact,
                 int32_t costOrigin, std::string label);
    void OnShowResClick();
    void OnShowArtifactClick();
    // The amount has no name because it isn't used; the call only says that the silver count has
    // changed.
    void OnSilverChanged(int64_t);

    // The rows of the last RefreshRes, for the item buttons.
    const cfg::Artifacts::ArtifactPromoteStarCfg* artifactPromoteStarCfg_ = nullptr;
    // Borrowed from the config table, never freed here, and null until RefreshRes finds a row.
    // Only the pointer that matches the parameter's type is filled.
    const cfg::Artifacts::ArtifactQuenChingCfg* artifactQuenChingCfg_ = nullptr;
    // The same object is passed when registering and when removing, so it has to live as long as
    // the view.
    ItemHasEvent::Callback silverChanged_;
    // True from the registration in OnCreate until the removal in OnDestroy.
    bool hooked_ = false;
};

class ArtifactStarRiseSuccessViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ArtifactStarRiseSuccessViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::SkeletonGraphic> ArtifactSpine;
    // At most one of these is active, chosen from the parameter's type on each show.
    Engine::Ref<Engine::SceneObject> StarUpSuccessSpineGo, QuenChingSuccessSpineGo;
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Transform> StarGroup;
    Engine::Ref<Engine::Text> StarRisePreDesc, StarRiseAfterDesc;
    Engine::Ref<Engine::Button> ConfirmBtn;
    // Same rule as for the star-rise controller: base fields first, then one entry for each
    // reference above.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("ArtifactSpine", ArtifactSpine);
        v.Ref("StarUpSuccessSpineGo", StarUpSuccessSpineGo);
        v.Ref("QuenChingSuccessSpineGo", QuenChingSuccessSpineGo);
        v.Ref("Name", Name);
        v.Ref("StarGroup", StarGroup);
        v.Ref("StarRisePreDesc", StarRisePreDesc);
        v.Ref("StarRiseAfterDesc", StarRiseAfterDesc);
        v.Ref("ConfirmBtn", ConfirmBtn);
    }
};

class ArtifactStarRiseSuccessView final
    : public Lumo::UI::UIViewOf<ArtifactStarRiseSuccessViewController, ArtifactStarRiseSuccessViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ArtifactStarRiseSuccessView"};

    void RefreshArtifactInfo();
    // Closing is all the button does; the star or quench itself is not applied from here.
    void OnConfirmBtnClick() { Close(); }

protected:
    void OnCreate() override;
    void OnShow() override;
};

} // namespace Game::Runtime
