/*
 * Gives the martial-study pages their lookups, drawing helpers and dialog openers. The models and
 * the system are looked up on every call and come back null when there is no architecture to ask.
 * The helpers that draw an item do nothing when it is null, so the result of BookItem can go
 * straight into them. The dialog openers fill a parameter object, hand it to the UI manager and
 * return without waiting for the view to open.
 */
#include "game/features/growth/martial/views/MartialViewKit.h"

#include <memory>

#include "config/ConfigManager.h"
#include "config/tables/studies/StudyTables.h"
#include "config/text/CodeI18N.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/ColorUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "framework/ui/views/UIMessageView.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/ExcellentLearnSystem.h"
#include "game/features/growth/martial/views/RapidDecompositionView.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/stages/chapters/EliteChapterModel.h"

namespace Game::Runtime::MartialViewKit {

// Null without an architecture. Model, Shop and Elite follow the same pattern, so callers check
// the result before using it.
ExcellentLearnSystem* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<ExcellentLearnSystem>() : nullptr;
}
ExcellentLearnModel* Model() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<ExcellentLearnModel>() : nullptr;
}
ShopModel* Shop() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<ShopModel>() : nullptr;
}
EliteChapterModel* Elite() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<EliteChapterModel>() : nullptr;
}

const cfg::ExcellentLearnGainCfg* Gain(cfg::TypeQuality quality) {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->ExcellentLearnGain ? t->ExcellentLearnGain->GetOrDefault(quality) : nullptr;
}
const cfg::ExcellentLearnCfg* Book(int32_t id) {
    return ExcellentLearnModel::GetExcellentLearnCfg(id);
}
// Two links can fail here: the id may have no book row, or the row's item reference may be unset.
const ItemCfg* BookItem(int32_t id) {
    const cfg::ExcellentLearnCfg* row = Book(id);
    return row && row->ItemID_Ref ? row->ItemID_Ref.Get() : nullptr;
}

// A string that does not parse as a colour leaves the graphic's present colour in place.
void SetColor(Engine::Graphic* graphic, std::string_view hex) {
    if (!graphic) return;
    if (auto c = Engine::ColorUtility::TryParseHtmlString(hex)) graphic->SetColor(*c);
}
void ShowItemIcon(Engine::Image* image, const ItemCfg* item) {
    if (item) StaticHelper::SetImageSpriteByRes(image, item->AltasName, item->Icon);
}
void ShowItemName(Engine::Text* text, const ItemCfg* item) {
    if (!text || !item) return;
    text->SetText(item->Name);
    text->SetColor(StaticHelper::GetColorByQuality(item->Quality));
}
std::string LevelText(int32_t level) {
    return "Lv." + std::to_string(level);
}

void PlayQualityEffect(Engine::SceneObject* holder, const std::string& key, const std::string& animation) {
    if (!holder) return;
    if (key.empty()) {
        holder->SetActive(false);
        return;
    }
    // Needed because an earlier call with an empty key may have hidden the same holder.
    holder->SetActive(true);
    auto* widget = holder->GetComponent<Engine::SkeletonGraphic>();
    // The holder's own widget wins; its children are searched only when it has none.
    if (!widget) widget = holder->GetComponentInChildren<Engine::SkeletonGraphic>(true);
    StaticHelper::SetSkeletonDataAssetAndPlay(widget, key, animation, true);
}

void ShowFill(Engine::Text* text, const std::string& label, int64_t count, int64_t capacity,
              std::string_view belowHex) {
    if (!text) return;
    text->SetText(label + "：" + std::to_string(count) + "/" + std::to_string(capacity));
    // Reaching the capacity already counts as full: 99/100 takes belowHex, while 100/100 and
    // 101/100 take the fixed colour.
    SetColor(text, count < capacity ? belowHex : std::string_view("#FE4343"));
}

void OpenRule(const std::string& content) {
    auto param = std::make_shared<Lumo::Game::UI::UIMessageViewParam>();
    param->title = ViewKit::Text(cfg::CodeI18NCfg::RuleDesc_Index);
    param->content = content;
    if (auto* ui = Lumo::UI::UIManager::Instance())
        Lumo::Game::UI::UIManagerExtension::ShowMessage(ui, param).Forget();
}

void OpenRapidDecomposition(std::function<void()> decompose) {
    auto param = std::make_shared<RapidDecompositionViewParam>();
    // The system is looked up when the callback runs, not captured; without one, a quality reads
    // as unticked and setting a tick does nothing.
    param->GetCheckStatusByQualityFunc = [](int32_t q) {
        ExcellentLearnSystem* s = System();
        return s && s->GetCheckStatusByQuality(q);
    };
    param->SetQualityStatusAct = [](int32_t q) {
        if (ExcellentLearnSystem* s = System()) s->SetQualityStatus(q);
    };
    param->GetColorAndDesByQualityFunc = [](int32_t q) {
        return ExcellentLearnSystem::GetColorAndDesByQuality(q);
    };
    param->OnRapidDecompositionAct = std::move(decompose);
    // Has to be set, since the parameter defaults to the equipment list, which would add a UR9
    // row.
    param->RapidDecomposType = RapidDecomposType::JueXueRapidDecom;
    if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<RapidDecompositionView>(param).Forget();
}

} // namespace Game::Runtime::MartialViewKit
