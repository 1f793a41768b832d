#pragma once
// The personalisation screens: the hub (IndividuationView) with the player's head portrait, name
// and skin, and the rename popup (RenameView). Both change the profile only through its commands
// and learn of changes through its events. Names are drawn as plain text, markup and all.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace cfg::Individuation {
struct SkinCfg;
}

namespace Game::Runtime::GameLogic::Player {

class PlayerModel;

// The preview of a skin on a head sprite or a head and a tail skeleton. A load that arrives
// after the target shows another skin is dropped.
struct SkinPreview {
    Engine::Ref<Engine::Image> head;
    Engine::Ref<Engine::SkeletonGraphic> headSkeleton, tailSkeleton;
    // The skin row the preview shows now; late loads compare against it.
    std::shared_ptr<int32_t> showing = std::make_shared<int32_t>(0);

    void Show(const cfg::Individuation::SkinCfg& row);
};

class IndividuationViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "IndividuationViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> CloseBtn, ChangeHeadPortraitBtn, RenameBtn, ChangeSkinBtn;
    Engine::Ref<Engine::Image> HeadPortraitBg, HeadPortrait, SkinBg, QualityBg, Quality, SkinHead;
    Engine::Ref<Engine::Text> Name, SkinName;
    Engine::Ref<Engine::SkeletonGraphic> SkeletonHead, SkeletonTail;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("CloseBtn", CloseBtn);
        v.Ref("HeadPortraitBg", HeadPortraitBg);
        v.Ref("HeadPortrait", HeadPortrait);
        v.Ref("ChangeHeadPortraitBtn", ChangeHeadPortraitBtn);
        v.Ref("Name", Name);
        v.Ref("RenameBtn", RenameBtn);
        v.Ref("SkinBg", SkinBg);
        v.Ref("QualityBg", QualityBg);
        v.Ref("Quality", Quality);
        v.Ref("SkinName", SkinName);
        v.Ref("ChangeSkinBtn", ChangeSkinBtn);
        v.Ref("SkinHead", SkinHead);
        v.Ref("SkeletonHead", SkeletonHead);
        v.Ref("SkeletonTail", SkeletonTail);
    }
};

class IndividuationView final : public Lumo::UI::UIViewOf<IndividuationViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"IndividuationView"};

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshHeadPortrait();
    void RefreshName();
    void RefreshSkin();

    PlayerModel* playerModel_ = nullptr;
    const cfg::Individuation::SkinCfg* skinCfg_ = nullptr;
    SkinPreview preview_;
};

class RenameViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "RenameViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> CloseBtn, ConfirmBtn;
    Engine::Ref<Engine::InputField> InputField;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("CloseBtn", CloseBtn);
        v.Ref("InputField", InputField);
        v.Ref("ConfirmBtn", ConfirmBtn);
    }
};

class RenameView final : public Lumo::UI::UIViewOf<RenameViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"RenameView"};

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void OnInputChanged(const std::string& text);
    void OnConfirm();

    PlayerModel* playerModel_ = nullptr;
    int nameLengthLimit_ = 14;
};

} // namespace Game::Runtime::GameLogic::Player
