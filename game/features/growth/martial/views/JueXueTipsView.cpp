/*
 * Draws the book detail popup and carries out its buttons. Draw runs on show and on
 * RefreshTipsEvent: it first replaces the book in the view's input by its live state, then fills
 * the upper part, and leaves the buttons and the cost to DrawBottom unless the book is a store
 * good. The press handlers look the live book up again through LiveBook before they act, so they
 * do not rely on the last drawing. MartialScreens, at the end, is the way in for callers who only
 * hold the interface.
 */
#include "game/features/growth/martial/views/JueXueTipsView.h"

#include <string>

#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/studies/StudyTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/ui/UIManager.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/martial/ExcellentLearnEvents.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/ExcellentLearnSystem.h"
#include "game/features/growth/martial/views/ExcellentLearnEquipView.h"
#include "game/features/growth/martial/views/MartialViewKit.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
namespace Kit = MartialViewKit;

namespace {

// The book as it is now where it lives (a level-up shows at once); the shown copy for a store good
// or a book that is gone.
JueXueItem LiveBook(const JueXueTipsViewParam& param) {
    // Returns a copy, so the result stays valid when the model's lists change afterwards.
    ExcellentLearnModel* model = Kit::Model();
    const JueXueItem& shown = param.JueXueItem;
    // An OnlyId of 0 marks a book without an entry of its own to look up, so the shown copy is all
    // there is.
    if (!model || shown.OnlyId == 0) return shown;
    const JueXueItem* live = nullptr;
    switch (param.ElEquipType) {
    case ElEquipType::Study:
        live = model->GetGainBookListOnlyId(shown.OnlyId);
        break;
    // The slots are searched first and the package only if they do not hold the book, so a book
    // that was put on or taken off while the popup is open is still found.
    case ElEquipType::JueXue:
        live = model->GetEquipSlotOnlyId(shown.OnlyId);
        if (!live) live = model->GetPackageOnlyId(shown.OnlyId);
        break;
    case ElEquipType::Store:
        break;
    }
    return live ? *live : shown;
}

// Forces the layout at once instead of waiting for the next pass; an unset reference is skipped.
void Rebuild(const Engine::Ref<Engine::RectTransform>& rect) {
    if (rect) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

} // namespace

void JueXueTipsView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Turns the weak reference into a strong one for the length of a call, so handlers neither
    // keep the popup alive nor run on one that is gone.
    auto self = [weak] { return std::dynamic_pointer_cast<JueXueTipsView>(weak.lock()); };
    ViewKit::BindMember(_controller->UpGradeBtn.Get(), self, &JueXueTipsView::OnClickUpGradeBtn);
    ViewKit::BindMember(_controller->DecompositionBtn.Get(), self, &JueXueTipsView::OnClickDecompositionBtn);
    ViewKit::BindMember(_controller->OtherBtn.Get(), self, &JueXueTipsView::OnClickOtherBtn);
    // Redraws the open popup in place, which is how a changed level becomes visible without
    // opening it again.
    ViewKit::Listen<RefreshTipsEvent>(_controller->GetSceneObject(), [self](const RefreshTipsEvent&) {
        if (auto v = self()) v->Draw();
    });
}

void JueXueTipsView::OnShow() {
    UIViewOf::OnShow();
    Draw();
}

// Works in two stages: the captions need only the controller, while everything below the row
// checks needs the config. Without an input of the right type nothing is drawn.
void JueXueTipsView::Draw() {
    JueXueTipsViewParam* param = Input();
    if (!param) return;
    // Written back into the input, so if the book disappears later, LiveBook falls back to the
    // last state seen and not to the one the popup was opened with.
    param->JueXueItem = LiveBook(*param);
    const JueXueItem& book = param->JueXueItem;

    const Engine::Ref<const Engine::Component> owner(_controller);
    LanguageManager::SafeSetText(owner, "Bg/Bottom/Content/FenJieBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::Decomposition_Index));
    LanguageManager::SafeSetText(owner, "Bg/Bottom/UpLevel/CanupLevel/Text",
                                 ViewKit::Text(CodeI18NCfg::UpGrade_Index));
    LanguageManager::SafeSetText(owner, "Bottom/UpLevel/ManJi/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::ManJiUpGrade_Index));
    LanguageManager::SafeSetText(owner, "Bg/Center/AttrPre/Title",
                                 ViewKit::Text(CodeI18NCfg::JXUpGradeFront_Index));
    LanguageManager::SafeSetText(owner, "Bg/Center/AttrAft/Title",
                                 ViewKit::Text(CodeI18NCfg::JXUpGradeAfter_Index));

    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::ExcellentLearnCfg* row = Kit::Book(book.Id);
    const ItemCfg* item = Kit::BookItem(book.Id);
    // All rows are checked before the first book-specific part is touched, so a missing row never
    // leaves a mix of two books on screen.
    if (!t || !row || !item || !t->ExcellentLearnTypeDes) return;
    const cfg::ExcellentLearnGainCfg* gain = Kit::Gain(item->Quality);
    const cfg::RankToResCfg* rank = ViewKit::RankRes(item->Quality);
    const cfg::ExcellentLearnTypeDesCfg* typeDes = t->ExcellentLearnTypeDes->GetOrDefault(row->Type);
    if (!gain || !rank || !typeDes) return;

    Kit::ShowItemIcon(_controller->JueXueIcon.Get(), item);
    Kit::ShowItemName(_controller->JueXueName.Get(), item);
    // The value is wrapped in a colour tag of its own, so only the number is tinted: level 3 gives
    // the caption, the colon and a coloured 3.
    ViewKit::SetText(_controller->JueXueLevel, ViewKit::Text(CodeI18NCfg::JXLevel_Index) +
                                                   "：<color=#23925B>" + std::to_string(book.Level) +
                                                   "</color>");
    ViewKit::SetText(_controller->JueXueType, ViewKit::Text(CodeI18NCfg::JXType_Index) + "：<color=#A7472E>" +
                                                  typeDes->TypeName + "</color>");
    StaticHelper::SetImageSpriteByRes(_controller->QualityBg.Get(), "Icon", rank->RankBgKey);
    StaticHelper::SetImageSpriteByRes(_controller->QualityIcon.Get(), "Icon", rank->RankKey);
    // Both texts come from the same call on the same book; only the last argument differs, false
    // for the present level and true for the one after the level-up.
    ViewKit::SetText(_controller->AttrPreDes, ExcellentLearnSystem::GetAttrDes(*typeDes, *row, book, false));
    ViewKit::SetText(_controller->AttrAftDes, ExcellentLearnSystem::GetAttrDes(*typeDes, *row, book, true));

    // A store good is not owned yet, so the whole bottom part is hidden. The background is then
    // laid out again to fit the smaller content.
    if (param->ElEquipType == ElEquipType::Store) {
        ViewKit::SetActive(_controller->BottomRect, false);
        Rebuild(_controller->BgRect);
    } else {
        DrawBottom(book);
    }

    // Tests the widget before asking for its scene object, so a popup without one of the two
    // effects still draws.
    auto play = [](const Engine::Ref<Engine::SkeletonGraphic>& widget, const std::string& key,
                   const std::string& animation) {
        if (widget) Kit::PlayQualityEffect(widget->GetSceneObject(), key, animation);
    };
    play(_controller->QualitySpine, gain->QualitySkeletonRes, gain->QualitySkeletonName);
    play(_controller->JueXueSpine, gain->SkeletonRes, gain->SkeletonName);
}

// Relies on Draw having checked Input, which is used here without a test. It must not be called
// for a store good, since it switches the bottom part on.
void JueXueTipsView::DrawBottom(const JueXueItem& book) {
    const ElEquipType where = Input()->ElEquipType;
    const bool full = ExcellentLearnSystem::IsFullLevel(book.Level);
    ViewKit::SetActive(_controller->UpGradeBtn, where == ElEquipType::JueXue);
    // Exactly one of the two objects is shown: the full-level note or the level-up cost.
    ViewKit::SetActive(_controller->ManJiGo, full);
    ViewKit::SetActive(_controller->UpLevelGo, !full);
    StaticHelper::SetImageSpriteByRes(_controller->UpGradeBtnIcon.Get(), "Icon",
                                      full ? "Common_Btn_1_2_n" : "Common_Btn_1_1_n");
    // A full level has no further cost to look up. When no cost is found, the icon and the number
    // stay as they were.
    if (!full)
        if (const cfg::item::Simple* cost =
                ExcellentLearnSystem::GetConsumSimple(book.Id, book.Level, true)) {
            Kit::ShowItemIcon(_controller->ConsumIcon.Get(), ItemHelper::GetItemCfg(cost->Id));
            ViewKit::SetText(_controller->ConsumNumText, std::to_string(cost->Num));
            Kit::SetColor(_controller->ConsumNumText.Get(),
                          ItemHelper::IsEnough(cost->Id, cost->Num) ? EnoughColor : NotEnoughColor);
        }
    ExcellentLearnModel* model = Kit::Model();
    // The caption follows where the book lives. A study book keeps the collect text; a JueXue book
    // gets the take-off text while it sits in a slot and the wear text otherwise, also when there
    // is no model.
    size_t action = CodeI18NCfg::AquireDes_Index;
    if (where == ElEquipType::JueXue)
        action = model && model->IsContainTargetInSlots(book.OnlyId) ? CodeI18NCfg::Disboard_Index
                                                                     : CodeI18NCfg::Equip_Index;
    ViewKit::SetText(_controller->OtherBtnText, ViewKit::Text(action));
    // Switched on again because a store good shown earlier may have hidden it.
    ViewKit::SetActive(_controller->BottomRect, true);
    // The order matters: the bottom part lies inside the background, so its new size has to be
    // settled before the background is measured.
    Rebuild(_controller->BottomRect);
    Rebuild(_controller->BgRect);
}

// The popup stays open here, unlike with the other two buttons, so that the player can go on
// levelling.
void JueXueTipsView::OnClickUpGradeBtn() {
    JueXueTipsViewParam* param = Input();
    ExcellentLearnSystem* system = Kit::System();
    if (param && system) system->OnClickUpGradeBtn(LiveBook(*param));
}

void JueXueTipsView::OnClickDecompositionBtn() {
    JueXueTipsViewParam* param = Input();
    if (!param) return;
    // The dialog gets an input of its own with a copy of the live book, so it does not depend on
    // this popup, which closes right after.
    auto next = std::make_shared<ExcellentLearnDecompositionViewParam>();
    next->ElEquipType = param->ElEquipType;
    next->JueXueItem = LiveBook(*param);
    if (auto* ui = Lumo::UI::UIManager::Instance())
        ui->OpenView<ExcellentLearnDecompositionView>(next).Forget();
    Close();
}

// Passes on the place together with the book, since the same button collects, wears or takes off.
// The popup closes even when there is no system to act.
void JueXueTipsView::OnClickOtherBtn() {
    JueXueTipsViewParam* param = Input();
    ExcellentLearnSystem* system = Kit::System();
    if (param && system) system->OnClickOtherBtn(param->ElEquipType, LiveBook(*param));
    Close();
}

// Finishes when the opening task does. Without a UIManager it ends at once and nothing is shown.
Engine::Task<> MartialScreens::OpenJueXueTipsView(std::shared_ptr<JueXueTipsViewParam> param) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) co_return;
    auto open = ui->OpenView<JueXueTipsView>(std::move(param));
    co_await open;
}

} // namespace Game::Runtime
