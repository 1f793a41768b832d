#pragma once
// The cultivation rank screens: UpGradeView compares the current rank with the next and lists the
// next rank's conditions; UpGreadeSuccessView is the confirmation popup of its promote button,
// whose confirm raises the rank.
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace cfg::UpGrade {
struct UpGradeCfg;
}

namespace Game::Runtime {

// The rank changed: the rank screen redraws.
struct RefreshUpGradeViewEvent {};

// The current rank (front) and the next (back), as both rank screens draw them.
struct RankPanels {
    Engine::Ref<Engine::Image> IconGradeFront, NameIconFront, IconGradeBack, NameIconBack;
    Engine::Ref<Engine::Text> LevelFront, TextNotUseDataFront, TextBaseDataFront, LevelBack,
        TextNotUseDataBack, TextBaseDataBack;
    template <class V> void Fields(V& v) {
        v.Ref("IconGradeFront", IconGradeFront);
        v.Ref("LevelFront", LevelFront);
        v.Ref("NameIconFront", NameIconFront);
        v.Ref("TextNotUseDataFront", TextNotUseDataFront);
        v.Ref("TextBaseDataFront", TextBaseDataFront);
        v.Ref("IconGradeBack", IconGradeBack);
        v.Ref("LevelBack", LevelBack);
        v.Ref("NameIconBack", NameIconBack);
        v.Ref("TextNotUseDataBack", TextNotUseDataBack);
        v.Ref("TextBaseDataBack", TextBaseDataBack);
    }
    // The rows of the current and the next rank (the current one again at the last rank); false,
    // drawing nothing, when one is missing.
    bool Fill(const cfg::UpGrade::UpGradeCfg*& cur, const cfg::UpGrade::UpGradeCfg*& next);
};

class UpGradeViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "UpGradeViewController";
    const char* TypeName() const override { return ClassName; }
    RankPanels Panels;
    Engine::Ref<Engine::Button> UpGradeBtn, BackBtn;
    Engine::Ref<Engine::Transform> DescRoot;
    Engine::Ref<Engine::SceneObject> ContentItem, ManJi;
    Engine::Ref<Engine::RectTransform> FrontDesRect1, FrontDesRect2, BackDesRect1, BackDesRect2;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        Panels.Fields(v);
        v.Ref("UpGradeBtn", UpGradeBtn);
        v.Ref("BackBtn", BackBtn);
        v.Ref("DescRoot", DescRoot);
        v.Ref("ContentItem", ContentItem);
        v.Ref("ManJi", ManJi);
        v.Ref("FrontDesRect1", FrontDesRect1);
        v.Ref("FrontDesRect2", FrontDesRect2);
        v.Ref("BackDesRect1", BackDesRect1);
        v.Ref("BackDesRect2", BackDesRect2);
    }
};

class UpGradeView final : public Lumo::UI::UIViewOf<UpGradeViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"UpGradeView"};

    void OnClickUpGrade();
    bool IsCanUpGrade() const { return _isCanUpGrade; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void Redraw();

    bool _isCanUpGrade = false;
};

class UpGreadeSuccessViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "UpGreadeSuccessViewController";
    const char* TypeName() const override { return ClassName; }
    RankPanels Panels;
    Engine::Ref<Engine::Button> ConfirmBtn;
    Engine::Ref<Engine::RectTransform> FrontRect, BackRect, DataFront, BackDataFront, DataBack, BackDataBack,
        Bg1, Bg2;
    Engine::Ref<Engine::SkeletonGraphic> Animation;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        Panels.Fields(v);
        v.Ref("ConfirmBtn", ConfirmBtn);
        v.Ref("FrontRect", FrontRect);
        v.Ref("BackRect", BackRect);
        v.Ref("DataFront", DataFront);
        v.Ref("BackDataFront", BackDataFront);
        v.Ref("DataBack", DataBack);
        v.Ref("BackDataBack", BackDataBack);
        v.Ref("Bg1", Bg1);
        v.Ref("Bg2", Bg2);
        v.Ref("Animation", Animation);
    }
};

class UpGreadeSuccessView final : public Lumo::UI::UIViewOf<UpGreadeSuccessViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"UpGreadeSuccessView"};

    void OnClickConfirm();

protected:
    void OnCreate() override;
    void OnShow() override;
};

} // namespace Game::Runtime
