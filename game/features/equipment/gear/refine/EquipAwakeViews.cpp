/*
 * Draws the three awakening screens of a piece and passes their clicks on to the equipment system.
 * In each view OnCreate binds the buttons, and OnShow then casts the opener's param and draws. The
 * awakening view and the picker redraw in full from the system, the model and the tables whenever
 * their refresh event arrives, so neither keeps a copy of the choice. The result view draws once
 * per show. Handlers hold the view weakly and look up the param or system at click time, since
 * they are bound before either is known.
 */
#include "game/features/equipment/gear/refine/EquipAwakeViews.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/equips/EquipTables.h"
#include "engine/core/Math.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipEvents.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipScreens.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/gear/refine/RefineKit.h"

namespace Game::Runtime {
namespace {

// Attribute type named on both rows of the awakening view, and on the result view when the piece
// has no secondary attributes.
constexpr int32_t kAwakening = static_cast<int32_t>(cfg::Role::AttrType::SecondaryAllAttrP);

// A row describes the step that leads to its level, so callers pass AwakenLevel + 1: a piece at
// level 2 reads row 3. The result is null without tables, and callers also take null to mean that
// there is no further step.
const cfg::EquipAwakenCfg* AwakenRow(int32_t level) {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->EquipAwaken ? t->EquipAwaken->GetOrDefault(level) : nullptr;
}

// The row count stands for the highest level, which holds as long as the rows are numbered from 1
// without gaps. Missing tables give 0.
int32_t AwakenLevels() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->EquipAwaken ? static_cast<int32_t>(t->EquipAwaken->DataList().size()) : 0;
}

// Without a config row the piece's own id is used as the item id, so callers have an id to look up
// in any case.
int32_t ItemOf(EquipSystem* system, const Equip& piece) {
    const cfg::Equipments::EquipCfg* row = system ? system->GetEquipCfg(piece.Id) : nullptr;
    return row ? row->ItemID : piece.Id;
}

void OpenTips(const EquipPtr& piece, EquipTipType type) {
    if (piece) EquipScreens::Get().OpenEquipTipsView(EquipTipsViewParam(piece, type));
}

// Fills one attribute row in one of two states: level 0 shows the "no entry" text and stops, any
// higher level shows icon, name and value. The type affects just the name; the value depends on
// the piece and the level.
void DrawAwakeAttr(EquipSystem* system, const AttrItemGo& row, const Equip& piece, int32_t type,
                   int32_t level) {
    if (level == 0) {
        ViewKit::SetActive(row.DesAttrGo, false);
        if (row.NoneAttrText) {
            ViewKit::SetActive(row.NoneAttrText->GetSceneObject(), true);
            ViewKit::SetText(row.NoneAttrText, "无词条");
        }
        return;
    }
    // Both halves are switched in each state because the same row is drawn again after an
    // awakening. Going from level 0 to 1 would otherwise leave the "no entry" text on screen.
    ViewKit::SetActive(row.DesAttrGo, true);
    if (row.NoneAttrText) ViewKit::SetActive(row.NoneAttrText->GetSceneObject(), false);
    RefineKit::SetSprite(row.QualityIcon, "Icon", RefineKit::SecondaryLevelIcon(level));
    ViewKit::SetText(row.AttrName, RefineKit::AttrName(type, piece.Quality));
    const float value = system ? system->GetAwakeAttrValue(piece, level) : 0.0f;
    ViewKit::SetText(row.AttrValue, "+" + std::to_string(RefineKit::Percent(value)) + "%");
}

} // namespace

// The button sits on the root itself and the rest on named children. A null root gives a group of
// null pointers, which is why users test a member before they go through it.
EquipItemGo EquipItemGo::Of(Engine::SceneObject* root) {
    EquipItemGo go;
    if (!root) return go;
    go.Btn = root->GetComponent<Engine::Button>();
    go.Icon = RefineKit::At<Engine::Image>(root, "Icon");
    go.QualityIcon = RefineKit::At<Engine::Image>(root, "QualityIcon");
    go.SameAttrIcon = RefineKit::At<Engine::Image>(root, "SameAttrIcon");
    go.Level = RefineKit::At<Engine::Text>(root, "Level");
    go.StarNumText = RefineKit::At<Engine::Text>(root, "StarNumText");
    return go;
}

// The icon and both texts lie inside DesAttrGo, so hiding that object hides all three.
// NoneAttrText is its sibling and can therefore be shown in its place.
AttrItemGo AttrItemGo::Of(Engine::SceneObject* root) {
    AttrItemGo go;
    if (!root) return go;
    go.DesAttrGo = RefineKit::ObjectAt(root, "DesAttrGo");
    go.QualityIcon = RefineKit::At<Engine::Image>(root, "DesAttrGo/QualityIcon");
    go.AttrName = RefineKit::At<Engine::Text>(root, "DesAttrGo/AttrName");
    go.AttrValue = RefineKit::At<Engine::Text>(root, "DesAttrGo/AttrValue");
    go.NoneAttrText = RefineKit::At<Engine::Text>(root, "NoneAttrText");
    return go;
}

// ---- the awakening view -------------------------------------------------------------------------

void EquipAwakeView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Each handler locks the weak pointer anew and does nothing once the view is gone. Capturing a
    // strong pointer would let the view's own buttons keep it alive.
    auto self = [weak] { return std::dynamic_pointer_cast<EquipAwakeView>(weak.lock()); };
    ViewKit::Bind(_controller->NoticeBtn.Get(), [] {
        const cfg::Tables* t = ConfigManager::Tables();
        RefineKit::ShowRules(t && t->Vertical ? t->Vertical->Data().EquipAwakeRule : std::string());
    });
    ViewKit::Bind(EquipItemGo::Of(_controller->EquipItemFront.Get()).Btn, [self] {
        if (auto v = self(); v && v->_param) OpenTips(v->_param->Equip, EquipTipType::CommonGet);
    });
    ViewKit::BindMember(_controller->SelfSelectBtn.Get(), self, &EquipAwakeView::OpenSelection);
    // The awakening runs as a task that is not awaited, so this handler draws nothing itself.
    // Redrawing and closing are left to the two event listeners below.
    ViewKit::Bind(_controller->AwakeBtn.Get(), [self] {
        auto v = self();
        if (v && v->_system && v->_param && v->_param->Equip)
            v->_system->OnClickAwakeBtn(v->_param->Equip).Forget();
    });
    ViewKit::Bind(_controller->ResBtn.Get(), [self] {
        if (auto v = self(); v && v->_awakenCfg) ItemHelper::ShowTips(v->_awakenCfg->CostRes.Id);
    });
    // Leaving by this button calls ReSetAwakeValue before the view closes. The close event below
    // closes the view without that call.
    ViewKit::Bind(_controller->BackBtn.Get(), [self] {
        auto v = self();
        if (!v) return;
        if (v->_system) v->_system->ReSetAwakeValue();
        v->Close();
    });
    ViewKit::Listen<RefreshEquipAwakeUIEvent>(_controller->GetSceneObject(),
                                              [self](const RefreshEquipAwakeUIEvent&) {
                                                  if (auto v = self()) v->Redraw();
                                              });
    ViewKit::Listen<CloseAwakeEquipUIEvent>(_controller->GetSceneObject(),
                                            [self](const CloseAwakeEquipUIEvent&) {
                                                if (auto v = self()) v->Close();
                                            });
}

// A param of another type casts to null, and Redraw then returns before it draws. The system is
// fetched on each show, and handlers check it because they exist before the first one.
void EquipAwakeView::OnShow() {
    UIViewOf::OnShow();
    _param = std::dynamic_pointer_cast<const EquipAwakeViewParam>(Param);
    _system = RefineKit::System();
    Redraw();
}

// Shared by the select button and by the material slot while that slot still lacks pieces.
void EquipAwakeView::OpenSelection() {
    if (_system && _param && _param->Equip) _system->OnClickSelfSelectBtn(_param->Equip);
}

// Reads the param's piece without a check, so it may be called only behind the guard at the top of
// Redraw.
void EquipAwakeView::DrawAttr(const AttrItemGo& row, int32_t level) {
    DrawAwakeAttr(_system, row, *_param->Equip, kAwakening, level);
}

// Draws from top to bottom: the piece, its attribute now and next, then the price, the button and
// the material slot. It sets state in both directions where that can change, because it runs again
// on each refresh event.
void EquipAwakeView::Redraw() {
    EquipModel* model = RefineKit::Model();
    if (!_system || !model || !_param || !_param->Equip) return;
    const EquipPtr& piece = _param->Equip;
    const int32_t level = piece->AwakenLevel;
    const int32_t top = AwakenLevels();
    // The next step's row is kept in a field because the price button's handler reads it later. At
    // level 2 this is row 3 and the star text reads "×3".
    _awakenCfg = AwakenRow(level + 1);
    ViewKit::SetText(_controller->RedStarNumText, "×" + std::to_string(level + 1));

    const int32_t item = ItemOf(_system, *piece);
    const EquipItemGo front = EquipItemGo::Of(_controller->EquipItemFront.Get());
    RefineKit::SetCubeBg(front.QualityIcon, RefineKit::ItemQuality(item));
    RefineKit::SetItemIcon(front.Icon, item);
    if (front.Level) {
        ViewKit::SetActive(front.Level->GetSceneObject(), true);
        ViewKit::SetText(front.Level, "+" + std::to_string(piece->Level));
    }
    ViewKit::SetActive(_controller->SelectIconGo, true);
    ViewKit::SetText(front.StarNumText, std::to_string(piece->Star));
    // The icon marks repeated secondary attributes, so it is enabled from a count of 2 upwards.
    const int32_t same = _system->GetSameSecAttrMaxNum(*piece);
    if (front.SameAttrIcon) {
        front.SameAttrIcon->SetEnabled(same > 1);
        RefineKit::SetSameAttrSprite(front.SameAttrIcon, same);
    }
    DrawAttr(AttrItemGo::Of(_controller->AttrItemGoFront.Get()), level);
    // The second row is capped at the top level. With 5 levels, a piece at 2 shows 2 beside 3,
    // while a piece at 5 shows 5 twice.
    DrawAttr(AttrItemGo::Of(_controller->AttrItemGoAfter.Get()), level < top ? level + 1 : top);
    // The number of materials, the price and the slot all depend on the next step's row, so the
    // drawing ends here when there is none.
    if (!_awakenCfg) return;

    const int32_t need = _system->GetCostEquipFourAttrNum(*_awakenCfg, *piece);
    const auto chosen = static_cast<int32_t>(model->CurAwakeEwuipMaterials.size());
    const bool enough = ItemHelper::IsEnough(_awakenCfg->CostRes.Id, _awakenCfg->CostRes.Num);
    // Materials and price must both be met. With 2 pieces needed and 1 chosen the button stays
    // off, however much of the resource is owned.
    const bool allowed = chosen >= need && enough;
    if (_controller->AwakeBtn) _controller->AwakeBtn->SetInteractable(allowed);
    // The sprite follows the same flag as SetInteractable, so the look and the behaviour of the
    // button change together. A missing button passes a null image on.
    RefineKit::SetSprite(_controller->AwakeBtn
                             ? _controller->AwakeBtn->GetSceneObject()->GetComponent<Engine::Image>()
                             : nullptr,
                         "Icon", allowed ? "Common_Btn_1_1_n" : "Common_Btn_1_2_n");
    ViewKit::SetText(_controller->AwakeBtnText,
                     std::string("<color=") + (allowed ? "#61481E" : "#45423A") + ">觉醒</color>");

    const int32_t cost = _awakenCfg->CostRes.Id;
    RefineKit::SetItemIcon(_controller->ResIcon.Get(), cost);
    RefineKit::SetCubeBg(_controller->QualityIcon.Get(), RefineKit::ItemQuality(cost));
    ViewKit::SetText(_controller->ResNumText, std::string("<color=") + (enough ? "#31415A" : "#A6472E") +
                                                  ">" + std::to_string(_awakenCfg->CostRes.Num) + "</color>");

    // Background, icon, star number and attribute mark of the slot come from the piece being
    // awakened. Of the chosen material, just its level and its tips are used.
    const EquipItemGo slot = EquipItemGo::Of(_controller->EquipItemSelectGo.Get());
    RefineKit::SetCubeBg(slot.QualityIcon, RefineKit::ItemQuality(item));
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // The slot counts as filled once the whole number is chosen, not at the first piece: with 2
    // needed, 0 or 1 chosen still draws the empty slot.
    if (chosen < need) {
        ViewKit::SetActive(_controller->SelectSpine, false);
        ViewKit::SetActive(_controller->SelectIconGo, true);
        if (slot.Level) ViewKit::SetActive(slot.Level->GetSceneObject(), false);
        // This darkens the same image that later shows the item icon, so the filled branch has to
        // set it back to opaque white.
        if (slot.Icon) slot.Icon->SetColor(Engine::Color{0, 0, 0, 0.45f});
        RefineKit::SetSprite(slot.Icon, "IconEquipView", kSelectIcon);
        // The slot's button is bound on each redraw because its meaning changes: it opens the
        // picker while materials are short and the first material's tips once they are complete.
        // This needs Bind to put the new handler in place of the old one.
        ViewKit::Bind(slot.Btn, [weak] {
            if (auto v = std::dynamic_pointer_cast<EquipAwakeView>(weak.lock())) v->OpenSelection();
        });
    } else {
        EquipPtr first = _system->GetFirstMaterialEquip();
        if (!first) return;
        ViewKit::SetActive(_controller->SelectIconGo, false);
        if (slot.Level) {
            ViewKit::SetActive(slot.Level->GetSceneObject(), true);
            ViewKit::SetText(slot.Level, "+" + std::to_string(first->Level));
        }
        if (slot.Icon) slot.Icon->SetColor(Engine::Color{1, 1, 1, 1});
        RefineKit::SetItemIcon(slot.Icon, item);
        ViewKit::SetActive(_controller->SelectSpine, true);
        // The handler holds the material found by this redraw, so a changed choice reaches the
        // click through the next redraw.
        ViewKit::Bind(slot.Btn, [first] { OpenTips(first, EquipTipType::CommonGet); });
    }
    ViewKit::SetText(slot.StarNumText, std::to_string(piece->Star));
    if (slot.SameAttrIcon) {
        slot.SameAttrIcon->SetEnabled(true);
        // This is the count that the picker's text states as the requirement for a material,
        // whereas the front item shows the piece's own largest count of equal attributes.
        RefineKit::SetSameAttrSprite(slot.SameAttrIcon, _system->GetShowAttrCount(*piece));
    }
    // The number is the amount needed, not the amount chosen. Progress shows in the colour alone,
    // which changes once enough pieces are chosen.
    ViewKit::SetText(_controller->EquipItemSelectNumText, std::string("<color=") +
                                                              (chosen < need ? "#A6472E" : "#31415A") + ">" +
                                                              std::to_string(need) + "</color>");
}

// ---- the material picker ------------------------------------------------------------------------

std::string_view EquipSelectViewsHolder::FrameLoop(int32_t quality) {
    if (quality >= 10) return "3";
    if (quality >= 7) return "2";
    if (quality >= 4) return "1";
    return {};
}

// Called by the grid adapter for the item a holder is to show. Holders are reused for other items,
// so the marks, star and frame are set in both directions instead of being switched on alone.
void EquipSelectViewsHolder::Show(const EquipPtr& piece) {
    EquipSystem* system = RefineKit::System();
    if (!piece || !system) return;
    RefineKit::SetCubeBg(EquipBg.Get(), piece->Quality);
    RefineKit::SetItemIcon(Icon.Get(), ItemOf(system, *piece));
    // The mark is read from the system at draw time, so a change in the choice becomes visible
    // when the holder is drawn again.
    ViewKit::SetActive(SelectIcon, system->IsContainAwakwMaterial(*piece));
    ViewKit::SetActive(Level, true);
    ViewKit::SetText(Level, "+" + std::to_string(piece->Level));
    ViewKit::SetText(StarNum, std::to_string(piece->Star));
    // The star group appears from quality 4, the same bound at which FrameLoop first names an
    // animation. Quality 3 therefore shows neither star nor frame.
    ViewKit::SetActive(Star, piece->Quality > 3);
    const std::string_view loop = FrameLoop(piece->Quality);
    ViewKit::SetActive(FrameSpine, !loop.empty());
    if (!loop.empty())
        StaticHelper::SkeletonGraphicPlayAnimationByName(FrameSpine.Get(), std::string(loop), true);
    RefineKit::ShowSameAttr(SameAttrIcon.Get(), system->GetSameSecAttrMaxNum(*piece));
    // The handler captures the piece by value, since a reference to the parameter would dangle
    // after this call. A reused holder must be bound again, or a click would open the tips of its
    // former item.
    ViewKit::Bind(OpenTipsBtn.Get(), [piece] { OpenTips(piece, EquipTipType::ShowSelect); });
}

void EquipAwakeSelectView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<EquipAwakeSelectView>(weak.lock()); };
    // Confirm and cancel differ just in the system call that settles the choice. In both, that
    // call comes before the view closes.
    ViewKit::Bind(_controller->ConFirmBtn.Get(), [self] {
        auto v = self();
        if (!v) return;
        if (EquipSystem* system = RefineKit::System()) system->AwakeMaterialsSelectComfirm();
        v->Close();
    });
    ViewKit::Bind(_controller->CanCelBtn.Get(), [self] {
        auto v = self();
        if (!v) return;
        if (EquipSystem* system = RefineKit::System()) system->AwakeMaterialsSelectCancel();
        v->Close();
    });
    ViewKit::Listen<RefreshEAwakeSelectViewEvent>(_controller->GetSceneObject(),
                                                  [self](const RefreshEAwakeSelectViewEvent&) {
                                                      if (auto v = self()) v->Redraw();
                                                  });
}

void EquipAwakeSelectView::OnShow() {
    UIViewOf::OnShow();
    _param = std::dynamic_pointer_cast<const EquipAwakeSelectViewParam>(Param);
    Redraw();
}

// The candidates are fetched anew on each call, so the list follows the system's current state.
// Without a row for the next level the method returns before it touches any element.
void EquipAwakeSelectView::Redraw() {
    EquipSystem* system = RefineKit::System();
    if (!system || !_param || !_param->Equip) return;
    const EquipPtr& piece = _param->Equip;
    const cfg::EquipAwakenCfg* row = AwakenRow(piece->AwakenLevel + 1);
    if (!row) return;
    const int32_t need = system->GetCostEquipFourAttrNum(*row, *piece);
    std::vector<EquipPtr> candidates = system->GetSeftSelectEquip(piece);
    // The number of pieces and the count of matching attributes are computed, but the nine stars
    // are fixed text. A change to the star requirement needs an edit here too.
    ViewKit::SetText(_controller->Des,
                     "请选择" + std::to_string(need) + "件<color=#A6472E>9星且" +
                         std::to_string(system->GetShowAttrCount(*piece)) +
                         "条副属性相同的装备</color>作为觉醒材料\n已穿戴与已锁定的装备不会出现在下方列表中");
    EquipAwakeSelectGridAdapter* grid = _controller->EquipAwakeSelectGridAdapter.Get();
    // The grid and the "nothing fits" text take turns, depending on whether there are candidates.
    // An empty list is not handed to the grid, which is hidden instead.
    if (grid) ViewKit::SetActive(grid->GetSceneObject(), !candidates.empty());
    ViewKit::SetActive(_controller->NoneConditionEquipText, candidates.empty());
    // SetItems takes the list by move, so this must remain the last use of the candidates; the
    // emptiness tests above have to run first.
    if (grid && !candidates.empty()) grid->SetItems(std::move(candidates));
}

// ---- the result ---------------------------------------------------------------------------------

void EquipAwakeSuccessView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // The locked pointer keeps the view alive through its own Close, and ShowChangeAttr is called
    // after that. Closing needs no more than the base type, so there is no cast here, unlike the
    // handler below.
    ViewKit::Bind(_controller->ButtonConfirm.Get(), [weak] {
        auto v = weak.lock();
        if (!v) return;
        v->Close();
        if (EquipSystem* system = RefineKit::System()) system->ShowChangeAttr();
    });
    ViewKit::Bind(_controller->ItemBtn.Get(), [weak] {
        auto v = std::dynamic_pointer_cast<EquipAwakeSuccessView>(weak.lock());
        if (v && v->_param) OpenTips(v->_param->Equip, EquipTipType::CommonGet);
    });
}

void EquipAwakeSuccessView::OnShow() {
    UIViewOf::OnShow();
    _param = std::dynamic_pointer_cast<const EquipAwakeSuccessViewParam>(Param);
    EquipSystem* system = RefineKit::System();
    const cfg::Tables* t = ConfigManager::Tables();
    if (!system || !_param || !_param->Equip || !t || !t->RedStarRate) return;
    const Equip& piece = *_param->Equip;
    // This is the level the piece holds now, drawn as the level reached, so the awakening must be
    // applied to the piece before this view is shown.
    const int32_t level = piece.AwakenLevel;
    const int32_t item = ItemOf(system, piece);
    RefineKit::SetItemIcon(_controller->Icon.Get(), item);
    RefineKit::SetCubeBg(_controller->QualityIcon.Get(), RefineKit::ItemQuality(item));
    ViewKit::SetText(_controller->LevelText, "+" + std::to_string(piece.Level));
    ViewKit::SetText(_controller->StartNumText, std::to_string(level));
    // Stars from an earlier show are removed first; otherwise each show would add another full
    // set.
    RefineKit::DestroyChildren(_controller->StarContent.Get());
    // The number of stars is the row count of RedStarRate, not of the awakening table. With 5 rows
    // and level 2, stars 0 and 1 get the reached sprite and 2 to 4 the other one.
    const auto stars = static_cast<int32_t>(t->RedStarRate->DataList().size());
    for (int32_t i = 0; i < stars; ++i)
        if (Engine::SceneObject* star =
                RefineKit::Copy(_controller->StarItem.Get(), _controller->StarContent.Get()))
            RefineKit::SetSprite(star->GetComponent<Engine::Image>(), "Icon",
                                 i < level ? "Common_Icon_Star_1_2" : "Common_Icon_Star_1_1");
    // The last secondary attribute is taken as the awakened one, so its name is right only while
    // that entry stays at the end of the list. The value shown does not depend on this choice.
    const int32_t type = piece.SecondaryAttrs && !piece.SecondaryAttrs->empty()
                             ? piece.SecondaryAttrs->back().Type
                             : kAwakening;
    DrawAwakeAttr(system, AttrItemGo::Of(_controller->AttrItemGo.Get()), piece, type, level);
}

} // namespace Game::Runtime
