/*
 * Shows the current resonance level beside the next one with its two conditions, and a second view
 * confirms an upgrade. The upgrade button sends a command; when ResonanceUpgradeEvent comes back,
 * the success view is opened and the levels are redrawn. Both views read the level from the
 * equipment model and look up its table row, so the model must already hold the new level when the
 * event is sent. The success view takes the level below it as the former one.
 */
#include "game/features/equipment/gear/refine/EquipResonanceViews.h"

#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/equips/EquipTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/ui/UIManager.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipCommands.h"
#include "game/features/equipment/gear/EquipEvents.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/gear/refine/RefineKit.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;

// Null when the tables are not loaded or the level has no row, so callers must check the result.
const cfg::Equipments::EquipResonanceCfg* Row(int32_t level) {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->EquipResonance ? t->EquipResonance->GetOrDefault(level) : nullptr;
}

std::string Wrapped(const char* hex, size_t key) {
    return std::string("<color=") + hex + ">" + ViewKit::Text(key) + "</color>";
}

// One condition of the next level: "{text} (have/need)", red without its tick while unmet.
bool DrawCondition(Engine::Text* text, Engine::SceneObject* tick, size_t key, int32_t have, int32_t need) {
    // The needed number goes into the condition's own text first, and the finished sentence is
    // then placed before the counts. With 5 of 8 it ends in "(5/8)" and stays red.
    const std::string desc = ViewKit::FormatIndexed(ViewKit::Text(key), {std::to_string(need)});
    ViewKit::SetText(
        text, ViewKit::FormatIndexed("{0} ({1}/{2})", {desc, std::to_string(have), std::to_string(need)}));
    // Reaching the number exactly counts as met.
    const bool met = have >= need;
    RefineKit::SetColor(text, met ? "#22925B" : "#FE4344");
    ViewKit::SetActive(tick, met);
    return met;
}

// Forces the layout at once instead of leaving it for a later pass; a null object or one without a
// RectTransform is ignored.
void Rebuild(Engine::SceneObject* o) {
    if (!o) return;
    if (auto* rt = o->GetComponent<Engine::RectTransform>())
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

} // namespace

// Used for the current and the next level alike, so the two lines differ just in the number.
std::string EquipResonanceView::BonusLine(const cfg::Equipments::EquipResonanceCfg& row) {
    return "1." + ViewKit::FormatIndexed(ViewKit::Text(CodeI18NCfg::EquipResonanceVDesc1_Index),
                                         {std::to_string(row.AdditionalAttrValue)});
}

void EquipResonanceView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<EquipResonanceView>(weak.lock()); };
    ViewKit::Bind(_controller->RuleBtn.Get(), [] {
        const cfg::Tables* t = ConfigManager::Tables();
        RefineKit::ShowRules(t && t->Vertical ? t->Vertical->Data().EquipResonanceRule : std::string());
    });
    ViewKit::BindClose(_controller->CloseBtn.Get(), weak);
    // Needs nothing from the view, so it captures nothing. The levels are not redrawn here but
    // when the event reports the upgrade.
    ViewKit::Bind(_controller->UpgradeBtn.Get(), [] {
        if (auto* a = ViewKit::Architecture()) a->SendCommand(EquipResonanceUpgradeCommand{});
    });
    // Opening the success view does not depend on this view being alive; the redraw does and is
    // guarded by the weak lookup.
    ViewKit::Listen<ResonanceUpgradeEvent>(_controller->GetSceneObject(),
                                           [self](const ResonanceUpgradeEvent&) {
                                               if (auto* ui = Lumo::UI::UIManager::Instance())
                                                   ui->OpenView<ResonanceUpgradeSuccessView>().Forget();
                                               if (auto v = self()) v->DrawLevels();
                                           });
}

void EquipResonanceView::OnShow() {
    UIViewOf::OnShow();
    const Engine::Ref<const Engine::Component> owner(_controller);
    // Two headings share this text, so it is fetched once.
    const std::string current = ViewKit::Text(CodeI18NCfg::EquipResonanceVDesc5_Index);
    LanguageManager::SafeSetText(owner, "Top/Title", ViewKit::Text(CodeI18NCfg::EquipResonanceVDesc4_Index));
    LanguageManager::SafeSetText(owner, "Center/Object1/Bg/TopTitle/Title", current);
    LanguageManager::SafeSetText(owner, "Center/Object2/Bg/TopTitle/Title", current);
    LanguageManager::SafeSetText(owner, "Center/Object3/Bg/TopTitle/Text",
                                 ViewKit::Text(CodeI18NCfg::UpGrade_Index) +
                                     ViewKit::Text(CodeI18NCfg::EquipResonanceVDesc6_Index));
    LanguageManager::SafeSetText(owner, "Center/Object3/ManJi/Text",
                                 ViewKit::Text(CodeI18NCfg::EquipResonanceVDesc7_Index));
    DrawLevels();
}

// Draws the current level and then one of two forms for the next: the maximum reached, or the
// conditions with the button in its matching look. Called on show and after an upgrade.
void EquipResonanceView::DrawLevels() {
    EquipModel* model = RefineKit::Model();
    EquipSystem* system = RefineKit::System();
    if (!model || !system) return;
    const int32_t level = model->ResonanceLevel;
    const cfg::Equipments::EquipResonanceCfg* current = Row(level);
    // Without a row for the current level nothing is drawn and the previous content stays.
    if (!current) return;
    ViewKit::SetText(_controller->CurrAdd, BonusLine(*current));
    ViewKit::SetText(_controller->CurrLevel, std::to_string(level));
    RefineKit::SetSprite(_controller->CurrLevelQuality.Get(), "Icon", current->QualityBg);

    // The limit is asked first, so no row is looked up beyond it. A missing next row is treated
    // like the maximum.
    const cfg::Equipments::EquipResonanceCfg* next =
        system->ResonanceLevelIsUpLimit() ? nullptr : Row(level + 1);
    if (!next) {
        // At the maximum the next side repeats the current level, so level, frame and bonus match
        // on both sides.
        ViewKit::SetText(_controller->NextLevel, std::to_string(level));
        RefineKit::SetSprite(_controller->NextLevelQuality.Get(), "Icon", current->QualityBg);
        ViewKit::SetText(_controller->NextAdd, BonusLine(*current));
        RefineKit::SetSprite(_controller->UpgradeBtnIcon.Get(), "Icon", "Common_Btn_1_2_n");
        ViewKit::SetText(_controller->UpgradeBtbDesc, Wrapped("#4B483F", CodeI18NCfg::HasManJi_Index));
        ViewKit::SetActive(_controller->Conditions, false);
        ViewKit::SetActive(_controller->UpLimit, true);
        return;
    }
    ViewKit::SetText(_controller->NextAdd, BonusLine(*next));
    ViewKit::SetText(_controller->NextLevel, std::to_string(level + 1));
    RefineKit::SetSprite(_controller->NextLevelQuality.Get(), "Icon", next->QualityBg);
    // Both switches are set in either form, so a redraw after an upgrade can change from one to
    // the other.
    ViewKit::SetActive(_controller->Conditions, true);
    ViewKit::SetActive(_controller->UpLimit, false);
    // The results are stored before they are combined. Joining the two calls directly with &&
    // would skip drawing the second condition whenever the first is unmet.
    const bool first = DrawCondition(_controller->Condition1.Get(), _controller->Select1.Get(),
                                     CodeI18NCfg::EquipResonanceVDesc2_Index,
                                     system->GetAllDressEquipSameSecAttrNum(), next->NeedSecAttrNum);
    const bool second = DrawCondition(_controller->Condition2.Get(), _controller->Select2.Get(),
                                      CodeI18NCfg::EquipResonanceVDesc3_Index,
                                      system->GetAllDressEquipStarNum(), next->NeedStarNum);
    const bool both = first && second;
    // The lit button needs both conditions; with one met it keeps the muted picture and text
    // colour. Just the look changes here.
    RefineKit::SetSprite(_controller->UpgradeBtnIcon.Get(), "Icon",
                         both ? "Common_Btn_1_1_n" : "Common_Btn_1_2_n");
    ViewKit::SetText(_controller->UpgradeBtbDesc,
                     Wrapped(both ? "#543D1A" : "#4B483F", CodeI18NCfg::UpGrade_Index));
}

void ResonanceUpgradeSuccessView::OnCreate() {
    UIViewOf::OnCreate();
    ViewKit::BindClose(_controller->ConfirmBtn.Get(), weak_from_this());
}

void ResonanceUpgradeSuccessView::OnShow() {
    UIViewOf::OnShow();
    // Started before the model is checked, so the title plays even if there are no values to show.
    StaticHelper::SkeletonGraphicPlayAnimationByName(_controller->Title.Get(), "Jinji", false);
    EquipModel* model = RefineKit::Model();
    if (!model) return;
    const int32_t level = model->ResonanceLevel;
    // The model holds the new level by now. At level 4 this reads row 3 for the left side and row
    // 4 for the right.
    const cfg::Equipments::EquipResonanceCfg* before = Row(level - 1);
    const cfg::Equipments::EquipResonanceCfg* after = Row(level);
    ViewKit::SetText(_controller->PreLevel, std::to_string(level - 1));
    ViewKit::SetText(_controller->AfterLevel, std::to_string(level));
    // A missing row skips its frame and value, but the level numbers above are written regardless.
    if (before) {
        RefineKit::SetSprite(_controller->UpgradePreQualityBg.Get(), "Icon", before->QualityBg);
        // The no-break space keeps the "1." on the same line as the words after it.
        ViewKit::SetText(_controller->UpgradePreValue,
                         "1.\u00A0所有装备的最终主属性属性提升<color=#51FA89>+" +
                             std::to_string(before->AdditionalAttrValue) + "%</color>");
    }
    if (after) {
        RefineKit::SetSprite(_controller->UpgradeAfterQualityBg.Get(), "Icon", after->QualityBg);
        ViewKit::SetText(_controller->UpgradeAfterValue,
                         "+" + std::to_string(after->AdditionalAttrValue) + "%");
    }
    // Done after the texts are set, since their new lengths can change the sizes the layout works
    // with.
    Rebuild(_controller->Bg.Get());
    Rebuild(_controller->UpgradeAfter.Get());
}

} // namespace Game::Runtime
