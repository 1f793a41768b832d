/*
 * Joins three types into one screen: a parameter that carries the artifact's id, a controller that
 * holds the scene references, and a view built on both through UIViewOf. The tips view opens it
 * with the id of the artifact it is showing, then closes itself. The controller has no game logic
 * and only hands its references out by name. Beyond what its base gives it, the view keeps just an
 * item-count callback and a flag.
 */
#pragma once
// The screen that raises one owned artifact's intensify level: its animation and name, the level
// against its current cap, the attribute now and after the next level, what the next level costs
// and whether it can be paid, and the button that asks the artifact system for the level.
#include <cstdint>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ItemHelper.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"

namespace Game::Runtime {

struct ArtifactIntensifyViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "ArtifactIntensifyViewParam";
    // The default id lets the parameter be built without arguments, and explicit keeps a bare
    // integer from turning into a parameter unnoticed.
    explicit ArtifactIntensifyViewParam(int32_t id = 0) : Id(id) {}
    int32_t Id = 0;
};

class ArtifactIntensifyViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ArtifactIntensifyViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::SkeletonGraphic> ArtifactSpine, IntensifySpine;
    Engine::Ref<Engine::Text> Name, Level, PreNameAndLevel, PreAttr, AfterTitle, AfterNameAndLevel, AfterAttr;
    Engine::Ref<Engine::SceneObject> ResItem;
    Engine::Ref<Engine::Transform> ResGroup;
    Engine::Ref<Engine::Button> IntensifyBtn;
    Engine::Ref<Engine::Image> IntensifyBtnIcon;
    Engine::Ref<Engine::Text> IntensifyBtnDesc;
    Engine::Ref<Engine::Button> BackBtn;
    Engine::Ref<Engine::RectTransform> NotUpLimit;
    Engine::Ref<Engine::Transform> UpLimit;
    Engine::Ref<Engine::SceneObject> SiliverTopGo, YuanBaoTopGo;
    // Hands the visitor the base class's fields first, then each reference with a string key equal
    // to its member name. A reference declared above but not listed here never reaches the
    // visitor, so both lists must change together.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("ArtifactSpine", ArtifactSpine);
        v.Ref("IntensifySpine", IntensifySpine);
        v.Ref("Name", Name);
        v.Ref("Level", Level);
        v.Ref("PreNameAndLevel", PreNameAndLevel);
        v.Ref("PreAttr", PreAttr);
        v.Ref("AfterTitle", AfterTitle);
        v.Ref("AfterNameAndLevel", AfterNameAndLevel);
        v.Ref("AfterAttr", AfterAttr);
        v.Ref("ResItem", ResItem);
        v.Ref("ResGroup", ResGroup);
        v.Ref("IntensifyBtn", IntensifyBtn);
        v.Ref("IntensifyBtnIcon", IntensifyBtnIcon);
        v.Ref("IntensifyBtnDesc", IntensifyBtnDesc);
        v.Ref("BackBtn", BackBtn);
        v.Ref("NotUpLimit", NotUpLimit);
        v.Ref("UpLimit", UpLimit);
        v.Ref("SiliverTopGo", SiliverTopGo);
        v.Ref("YuanBaoTopGo", YuanBaoTopGo);
    }
};

class ArtifactIntensifyView final
    : public Lumo::UI::UIViewOf<ArtifactIntensifyViewController, ArtifactIntensifyViewParam> {
public:
    // Inline, so each source file that includes this header shares the same object.
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ArtifactIntensifyView"};

    void RefreshBaseInfo();
    void RefreshArtifactInfo();
    void RefreshRes();
    void OnIntensifyClick();
    // Static: it depends only on the attribute type and can be called without an open view.
    static std::string GetDescByAttrType(cfg::Role::AttrType type);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void OnCountChanged(int64_t);

    // A member, not a local, so the same callback object stays at hand for the view's whole life.
    ItemHasEvent::Callback countChanged_;
    bool hooked_ = false;
};

} // namespace Game::Runtime
