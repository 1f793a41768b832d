/*
 * Turns the battle's per-hero damage records into rows under a content transform. Showing the view
 * reads the records from the active battle system and passes them to the fill step, which grows
 * the set of rows to fit, binds each row through named child paths and hides the surplus. With no
 * active battle, or no records, the rows stay as they were last left.
 */
#include "game/battle/hud/DamageStatisticsView.h"

#include <cmath>
#include <cstdio>

#include "config/items/ItemTables.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleSystem.h"
#include "game/common/StaticHelper.h"

namespace Game::Battle {

// Works in whole tenths of a per cent, so cutting happens once: 0.1239 gives 123.9, cut to 123,
// shown as "12.3%".
std::string DamageStatisticsView::PercentText(double hurtPer) {
    const double tenths = std::trunc(hurtPer * 1000.0);
    const double percent = tenths / 10.0;
    char text[32];
    // True when the tenths digit is zero: 500 equals 50 * 10 and prints "50%", while 123 differs
    // from 120 and keeps its decimal.
    if (tenths == std::trunc(tenths / 10.0) * 10.0)
        std::snprintf(text, sizeof text, "%.0f%%", percent);
    else
        std::snprintf(text, sizeof text, "%.1f%%", percent);
    return text;
}

void DamageStatisticsView::OnCreate() {
    UIViewOf::OnCreate();
    if (Engine::Button* b = _controller->ConfirmBtn.Get()) {
        // Clearing first leaves Close as the single listener added from code, even if this runs
        // again on the same button.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(Lumo::Action<>([this] { Close(); }));
    }
}

void DamageStatisticsView::OnShow() {
    UIViewOf::OnShow();
    BattleSystem* system = BattleSystem::Active();
    if (!system) return;
    const std::optional<std::vector<HeroHurtInfo>> list = system->GetHeroHurtInfo();
    if (list) Fill(*list);
}

void DamageStatisticsView::Fill(const std::vector<HeroHurtInfo>& list) {
    Engine::Transform* content = _controller ? _controller->Content.Get() : nullptr;
    Engine::SceneObject* item = _controller ? _controller->DamageItem.Get() : nullptr;
    if (!content || !item || list.empty()) return;
    // Children already under the content count as rows, so 3 children and 5 records make two
    // copies. The loop ends only because each copy becomes a child of the content.
    while (static_cast<size_t>(content->ChildCount()) < list.size())
        Engine::SceneObject::Instantiate(item, content);
    for (int i = 0; i < content->ChildCount(); ++i) {
        Engine::Transform* row = content->GetChild(i);
        if (static_cast<size_t>(i) >= list.size()) {
            row->GetSceneObject()->SetActive(false);
            continue;
        }
        const HeroHurtInfo& info = list[static_cast<size_t>(i)];
        // A shorter list may have hidden this row earlier, so it has to be switched on again.
        row->GetSceneObject()->SetActive(true);
        // Null when the record has no config or its item reference is empty; the quality and icon
        // images are then left untouched and the name is set to an empty string.
        const cfg::Items::ItemCfg* itemRow = info.Cfg ? info.Cfg->ItemID_Ref.Get() : nullptr;
        if (Engine::Transform* bg = row->Find("QualityBg"))
            if (itemRow)
                Game::Runtime::StaticHelper::SetQualityImage(bg->GetComponent<Engine::Image>(),
                                                             itemRow->Quality, "Icon");
        if (Engine::Transform* icon = row->Find("QualityBg/Icon"))
            if (itemRow)
                Game::Runtime::StaticHelper::SetImageSpriteByRes(icon->GetComponent<Engine::Image>(),
                                                                 itemRow->AltasName, itemRow->Icon);
        // Star 3 turns on children 0 to 2 and turns off the rest.
        if (Engine::Transform* stars = row->Find("QualityBg/StarGroup"))
            for (int s = 0; s < stars->ChildCount(); ++s)
                stars->GetChild(s)->GetSceneObject()->SetActive(s < info.Star);
        if (Engine::Transform* name = row->Find("Name"))
            if (auto* text = name->GetComponent<Engine::Text>())
                text->SetText(itemRow ? itemRow->Name : std::string());
        if (Engine::Transform* bar = row->Find("ProgressBg"))
            if (auto* slider = bar->GetComponent<Engine::Slider>())
                slider->SetValueWithoutNotify(static_cast<float>(info.HurtPer));
        if (Engine::Transform* num = row->Find("ProgressBg/Num"))
            if (auto* text = num->GetComponent<Engine::Text>()) text->SetText(PercentText(info.HurtPer));
    }
}

} // namespace Game::Battle
