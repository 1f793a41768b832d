/*
 * Draws the comparison of two neighbouring ranks and carries a promotion from the button press to
 * the confirmed level. Both views fill their panels through RankPanels::Fill, which takes the
 * level from the model and the rows from the table. Redraw also checks the next rank's conditions
 * and keeps the outcome in _isCanUpGrade, which OnClickUpGrade reads before it opens the popup.
 * The popup's confirm has UpGradeSystem raise the level first and sends the refresh events after
 * that, so the rank screen redraws from the new level.
 */
#include "game/features/growth/heroes/views/UpGradeView.h"

#include <memory>
#include <string>
#include <utility>

#include "config/ConfigManager.h"
#include "config/tables/ranks/RankTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/UIManager.h"
#include "game/common/NumberText.h"
#include "game/common/StaticHelper.h"
#include "game/features/equipment/manuals/CheatsEvents.h"
#include "game/features/growth/heroes/UpGradeModel.h"
#include "game/features/growth/heroes/UpGradeSystem.h"
#include "game/features/growth/heroes/views/HeroViewKit.h"
#include "game/features/home/HomeNeighbours.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
using namespace HeroViewKit;

namespace {

// Null when the table is not loaded or has no row for the level, so callers must check the result.
const cfg::UpGrade::UpGradeCfg* RankRow(int32_t level) {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->UpGrad ? t->UpGrad->GetOrDefault(level) : nullptr;
}

// The row count stands in for the highest level, which holds only while the levels run from 1
// without a gap: 10 rows make level 10 the last. Without the table it is 0, and a level of 0 or
// more then counts as the last.
int32_t LastRank() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->UpGrad ? static_cast<int32_t>(t->UpGrad->DataList().size()) : 0;
}

int32_t CurRank() {
    const UpGradeModel* model = Model<UpGradeModel>();
    return model ? model->CurLevelId : UpGradeModel::s_MinLevelId;
}

// A lift held as a fraction, shown in whole percents by the seven-digit rule (0.15 shows "15%").
std::string Percent(float lift) {
    return Lumo::Game::FloatText(lift * 100.0f) + "%";
}

// The two Text parameters at the end have the same type, so swapping them would compile and show
// the percentages under the wrong labels.
void FillPanel(const cfg::UpGrade::UpGradeCfg& row, Engine::Image* grade, Engine::Text* level,
               Engine::Image* name, Engine::Text* notUse, Engine::Text* use) {
    SetIconSprite(grade, row.QualityIcon);
    ViewKit::SetText(level, std::to_string(row.Level));
    StaticHelper::SetImageSpriteByRes(name, row.AltasName, row.Icon);
    ViewKit::SetText(notUse, Percent(row.NotUseCheatsUpAttr));
    ViewKit::SetText(use, Percent(row.UseCheatsUpAttr));
}

// These labels are found by their path below the controller and not through a bound reference, so
// the paths must follow the object names in the scene.
void SetFixedLabel(Lumo::UI::UIController* controller, std::string_view path, std::string text) {
    LanguageManager::SafeSetText(Engine::Ref<const Engine::Component>(controller), path, std::move(text));
}

} // namespace

bool RankPanels::Fill(const cfg::UpGrade::UpGradeCfg*& cur, const cfg::UpGrade::UpGradeCfg*& next) {
    const int32_t level = CurRank();
    cur = RankRow(level);
    // With 10 rows, level 9 pairs row 9 with row 10, while level 10 pairs row 10 with itself.
    // Redraw recognises the last rank by that repeated pointer.
    next = RankRow(level >= LastRank() ? level : level + 1);
    // Both out pointers are already written here and one of them may be null, so callers must test
    // the result before they use either.
    if (!cur || !next) return false;
    FillPanel(*cur, IconGradeFront.Get(), LevelFront.Get(), NameIconFront.Get(), TextNotUseDataFront.Get(),
              TextBaseDataFront.Get());
    FillPanel(*next, IconGradeBack.Get(), LevelBack.Get(), NameIconBack.Get(), TextNotUseDataBack.Get(),
              TextBaseDataBack.Get());
    return true;
}

// ---- the rank screen ----------------------------------------------------------------------------

void UpGradeView::OnCreate() {
    UIViewOf::OnCreate();
    // The handlers hold only a weak reference, so they do not keep the view alive; once it is gone
    // the lock gives null and the refresh event does nothing.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<UpGradeView>(weak.lock()); };
    ViewKit::BindMember(_controller->UpGradeBtn.Get(), self, &UpGradeView::OnClickUpGrade);
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    ViewKit::Listen<RefreshUpGradeViewEvent>(_controller->GetSceneObject(),
                                             [self](const RefreshUpGradeViewEvent&) {
                                                 if (auto v = self()) v->Redraw();
                                             });
}

void UpGradeView::OnShow() {
    UIViewOf::OnShow();
    Redraw();
}

void UpGradeView::Redraw() {
    UpGradeViewController& c = *_controller;
    SetFixedLabel(&c, "MiddleTop/Text", ViewKit::Text(CodeI18NCfg::UpGradeTitle_Index));
    SetFixedLabel(&c, "MiddleBottom/Object3/TopTitle/Text",
                  ViewKit::Text(CodeI18NCfg::PromotedConditon_Index));
    SetFixedLabel(&c, "Middle/MiddleBottom/Btn/Text", ViewKit::Text(CodeI18NCfg::Promoted_Index));
    const std::string des1 = "1." + ViewKit::Text(CodeI18NCfg::UpGradeDes1_Index);
    const std::string des2 = "2." + ViewKit::Text(CodeI18NCfg::UpGradeDes2_Index);
    for (const char* object : {"Object1", "Object2"}) {
        const std::string desc = std::string("Middle/MiddleCenter/") + object + "/Desc/";
        SetFixedLabel(&c, desc + "Des1/Text1", des1);
        SetFixedLabel(&c, desc + "Des2/Text2", des2);
    }
    const cfg::UpGrade::UpGradeCfg* cur = nullptr;
    const cfg::UpGrade::UpGradeCfg* next = nullptr;
    // With a row missing, the fixed labels are already set but _isCanUpGrade and the button stay
    // as they were.
    if (!c.Panels.Fill(cur, next)) return;
    const bool last = cur == next;
    ViewKit::SetActive(c.ManJi, last);
    ViewKit::SetActive(c.DescRoot, !last);
    // Starts as true below the last rank and is then combined with each condition, so one unmet
    // condition is enough to clear it and a rank without conditions can be promoted to at once.
    _isCanUpGrade = !last;
    if (!last) {
        // Redraw runs on each show and each refresh event; without this the condition rows would
        // pile up.
        DestroyChildren(c.DescRoot.Get());
        const UpGradeSystem* rank = System<UpGradeSystem>();
        // Without the system each condition counts as unmet and has an empty text.
        for (const auto& condition : next->UpGradeConType) {
            const auto [text, met] = rank ? rank->CheackUpGradeConditionInfo(condition.get())
                                          : std::pair<std::string, bool>{std::string(), false};
            if (c.ContentItem && c.DescRoot) {
                Engine::SceneObject* row =
                    Engine::SceneObject::Instantiate(c.ContentItem.Get(), c.DescRoot.Get());
                row->SetActive(true);
                auto* label = ViewKit::Child<Engine::Text>(row, "Text");
                ViewKit::SetText(label, text);
                SetColor(label, met ? "#22925B" : "#FE4443");
                ViewKit::SetActive(ViewKit::Child(row, "Select"), met);
            }
            // Stands outside the drawing branch, so a condition counts even when the template or
            // its parent is missing.
            _isCanUpGrade = _isCanUpGrade && met;
        }
    }
    if (Engine::Button* button = c.UpGradeBtn.Get()) {
        // Unmet conditions change only the button's sprite and text colour; it stays clickable,
        // and OnClickUpGrade turns the press away. Only the last rank disables it.
        button->SetInteractable(!last);
        SetIconSprite(button->GetSceneObject()->GetComponent<Engine::Image>(),
                      _isCanUpGrade ? "Common_Btn_1_1_n" : "Common_Btn_1_2_n");
        SetColor(ViewKit::Child<Engine::Text>(button->GetSceneObject(), "Text"),
                 _isCanUpGrade ? "#5B431D" : "#4B483F");
    }
    for (Engine::RectTransform* rect :
         {c.FrontDesRect1.Get(), c.FrontDesRect2.Get(), c.BackDesRect1.Get(), c.BackDesRect2.Get()})
        Rebuild(rect);
}

void UpGradeView::OnClickUpGrade() {
    // Relies on the flag from the last Redraw; the conditions are not evaluated again here.
    if (!_isCanUpGrade) return;
    if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<UpGreadeSuccessView>().Forget();
}

// ---- the confirmation popup ---------------------------------------------------------------------

void UpGreadeSuccessView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::BindMember(
        _controller->ConfirmBtn.Get(),
        [weak] { return std::dynamic_pointer_cast<UpGreadeSuccessView>(weak.lock()); },
        &UpGreadeSuccessView::OnClickConfirm);
}

void UpGreadeSuccessView::OnShow() {
    UIViewOf::OnShow();
    UpGreadeSuccessViewController& c = *_controller;
    SetFixedLabel(&c, "Content/Bottom/Bg/Text", "1." + ViewKit::Text(CodeI18NCfg::UpGradeDes1_Index));
    SetFixedLabel(&c, "Content/Bottom/Bg (1)/Text", "2." + ViewKit::Text(CodeI18NCfg::UpGradeDes2_Index));
    SetFixedLabel(&c, "ComfirmBtn/Text", ViewKit::Text(CodeI18NCfg::SureDesc_Index));
    const cfg::UpGrade::UpGradeCfg* cur = nullptr;
    const cfg::UpGrade::UpGradeCfg* next = nullptr;
    // The popup opens before the level is raised, so the front panel shows the rank still held and
    // the back panel the one to come.
    if (!c.Panels.Fill(cur, next)) return;
    for (Engine::RectTransform* rect : {c.DataFront.Get(), c.BackDataFront.Get(), c.DataBack.Get(),
                                        c.BackDataBack.Get(), c.Bg1.Get(), c.Bg2.Get()})
        Rebuild(rect);
    StaticHelper::SkeletonGraphicPlayAnimationByName(c.Animation.Get(), "Jinji", false);
}

void UpGreadeSuccessView::OnClickConfirm() {
    // Must come before the events: the rank screen reads the current level again when it redraws.
    if (auto* rank = System<UpGradeSystem>()) rank->LevelUpConfirm();
    ViewKit::Send(RefreshUpGradeViewEvent{});
    ViewKit::Send(RefreshUpGradeNameIconEvent{});
    ViewKit::Send(RefreshCheatsAttrEvent{});
    Close();
}

} // namespace Game::Runtime
