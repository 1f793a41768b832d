#pragma once
// Awakening of a piece: the awakening view (the piece, its awakening attribute now and next, the
// material slot and the cost), the material picker over the pieces allowed as material, and the
// result. The choice itself lives in the equipment model; these views only draw it.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ShowAdapter.h"
#include "game/features/equipment/gear/views/EquipViewParams.h"

namespace cfg {
struct EquipAwakenCfg;
}

namespace Game::Runtime {

class EquipSystem;

// One piece drawn as a group of its children ("Icon", "QualityIcon", "SameAttrIcon", "Level",
// "StarNumText"); the group's own button opens what the view binds.
struct EquipItemGo {
    Engine::Button* Btn = nullptr;
    Engine::Image *Icon = nullptr, *QualityIcon = nullptr, *SameAttrIcon = nullptr;
    Engine::Text *Level = nullptr, *StarNumText = nullptr;
    static EquipItemGo Of(Engine::SceneObject* root);
};

// One awakening attribute row: "DesAttrGo" with "QualityIcon", "AttrName" and "AttrValue", and
// "NoneAttrText" in its place at level 0.
struct AttrItemGo {
    Engine::SceneObject* DesAttrGo = nullptr;
    Engine::Image* QualityIcon = nullptr;
    Engine::Text *AttrName = nullptr, *AttrValue = nullptr, *NoneAttrText = nullptr;
    static AttrItemGo Of(Engine::SceneObject* root);
};

class EquipAwakeViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "EquipAwakeViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::SceneObject> EquipItemFront, EquipItemSelectGo, AttrItemGoFront, AttrItemGoAfter;
    Engine::Ref<Engine::Text> RedStarNumText;
    Engine::Ref<Engine::SkeletonGraphic> SelectSpine;
    Engine::Ref<Engine::SceneObject> SelectIconGo;
    Engine::Ref<Engine::Text> EquipItemSelectNumText;
    Engine::Ref<Engine::Button> AwakeBtn;
    Engine::Ref<Engine::Text> AwakeBtnText;
    Engine::Ref<Engine::Button> BackBtn, SelfSelectBtn, NoticeBtn;
    Engine::Ref<Engine::Image> ResIcon, QualityIcon;
    Engine::Ref<Engine::Text> ResNumText;
    Engine::Ref<Engine::Button> ResBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("EquipItemFront", EquipItemFront);
        v.Ref("EquipItemSelectGo", EquipItemSelectGo);
        v.Ref("AttrItemGoFront", AttrItemGoFront);
        v.Ref("AttrItemGoAfter", AttrItemGoAfter);
        v.Ref("RedStarNumText", RedStarNumText);
        v.Ref("SelectSpine", SelectSpine);
        v.Ref("SelectIconGo", SelectIconGo);
        v.Ref("EquipItemSelectNumText", EquipItemSelectNumText);
        v.Ref("AwakeBtn", AwakeBtn);
        v.Ref("AwakeBtnText", AwakeBtnText);
        v.Ref("BackBtn", BackBtn);
        v.Ref("SelfSelectBtn", SelfSelectBtn);
        v.Ref("NoticeBtn", NoticeBtn);
        v.Ref("ResIcon", ResIcon);
        v.Ref("QualityIcon", QualityIcon);
        v.Ref("ResNumText", ResNumText);
        v.Ref("ResBtn", ResBtn);
    }
};

class EquipAwakeView final : public Lumo::UI::UIViewOf<EquipAwakeViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"EquipAwakeView"};
    // The empty material slot.
    static constexpr const char* kSelectIcon = "Zhuangbei_Icon_1_6";

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // The opener's param, held while the view shows it; null when it gave none.
    std::shared_ptr<const EquipAwakeViewParam> _param;
    void Redraw();
    void OpenSelection();
    void DrawAttr(const AttrItemGo& row, int32_t level);

    EquipSystem* _system = nullptr;
    const cfg::EquipAwakenCfg* _awakenCfg = nullptr;
};

// One candidate of the picker.
class EquipSelectViewsHolder final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "EquipSelectViewsHolder"; }
    Engine::Ref<Engine::Image> EquipBg;
    Engine::Ref<Engine::Button> OpenTipsBtn;
    Engine::Ref<Engine::Image> Icon, SelectIcon;
    Engine::Ref<Engine::Text> Level;
    Engine::Ref<Engine::SceneObject> Star;
    Engine::Ref<Engine::Text> StarNum;
    Engine::Ref<Engine::SkeletonGraphic> FrameSpine;
    Engine::Ref<Engine::Image> SameAttrIcon;
    template <class V> void Fields(V& v) {
        v.Ref("EquipBg", EquipBg);
        v.Ref("OpenTipsBtn", OpenTipsBtn);
        v.Ref("Icon", Icon);
        v.Ref("SelectIcon", SelectIcon);
        v.Ref("Level", Level);
        v.Ref("Star", Star);
        v.Ref("StarNum", StarNum);
        v.Ref("FrameSpine", FrameSpine);
        v.Ref("SameAttrIcon", SameAttrIcon);
    }
    void Show(const EquipPtr& piece);
    // The frame loop of a quality: "1" for 4 to 6, "2" for 7 to 9, "3" from 10; none below.
    static std::string_view FrameLoop(int32_t quality);
};

class EquipAwakeSelectGridAdapter final
    : public ShowAdapter<EquipPtr, EquipSelectViewsHolder, Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "EquipAwakeSelectGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void Draw(EquipSelectViewsHolder& show, const EquipPtr& item, int) override { show.Show(item); }
};

class EquipAwakeSelectViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "EquipAwakeSelectViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> CanCelBtn, ConFirmBtn;
    Engine::Ref<Engine::Text> Des;
    Engine::Ref<Engine::SceneObject> NoneConditionEquipText;
    Engine::Ref<::Game::Runtime::EquipAwakeSelectGridAdapter> EquipAwakeSelectGridAdapter;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("CanCelBtn", CanCelBtn);
        v.Ref("ConFirmBtn", ConFirmBtn);
        v.Ref("Des", Des);
        v.Ref("NoneConditionEquipText", NoneConditionEquipText);
        v.Ref("EquipAwakeSelectGridAdapter", EquipAwakeSelectGridAdapter);
    }
};

class EquipAwakeSelectView final : public Lumo::UI::UIViewOf<EquipAwakeSelectViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"EquipAwakeSelectView"};

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // The opener's param, held while the view shows it; null when it gave none.
    std::shared_ptr<const EquipAwakeSelectViewParam> _param;
    void Redraw();
};

class EquipAwakeSuccessViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "EquipAwakeSuccessViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> ItemBtn;
    Engine::Ref<Engine::Image> Icon, QualityIcon;
    Engine::Ref<Engine::Text> LevelText, StartNumText;
    Engine::Ref<Engine::SceneObject> StarItem, StarContent, AttrItemGo;
    Engine::Ref<Engine::Button> ButtonConfirm;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("ItemBtn", ItemBtn);
        v.Ref("Icon", Icon);
        v.Ref("QualityIcon", QualityIcon);
        v.Ref("LevelText", LevelText);
        v.Ref("StartNumText", StartNumText);
        v.Ref("StarItem", StarItem);
        v.Ref("StarContent", StarContent);
        v.Ref("AttrItemGo", AttrItemGo);
        v.Ref("ButtonConfirm", ButtonConfirm);
    }
};

class EquipAwakeSuccessView final : public Lumo::UI::UIViewOf<EquipAwakeSuccessViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"EquipAwakeSuccessView"};

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // The opener's param, held while the view shows it; null when it gave none.
    std::shared_ptr<const EquipAwakeSuccessViewParam> _param;
};

} // namespace Game::Runtime
