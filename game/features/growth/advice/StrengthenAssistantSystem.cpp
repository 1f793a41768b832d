/*
 * Compares the player's level in four fields of growth with the goals of the current chapter. Each
 * call finds the goals row, divides each value by its goal and sorts the results in ascending
 * order. The value, goal and ratio steps can also be called alone, so a screen can show the same
 * numbers that decided the order.
 */
#include "game/features/growth/advice/StrengthenAssistantSystem.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/manuals/CheatsSystem.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/growth/heroes/UpGradeModel.h"
#include "game/features/stages/ChapterModle.h"

namespace Game::Runtime {

namespace {
constexpr int32_t kEquipPieces = 6;
// The sort keeps this order among equal ratios, so moving an entry changes how ties come out.
constexpr StrengthenType kBuildOrder[] = {StrengthenType::Equip, StrengthenType::XiuWei,
                                          StrengthenType::Cheats, StrengthenType::Hero};
} // namespace

int32_t StrengthenAssistantSystem::CurrentChapter() const {
    const auto* chapters = GetModel<ChapterModle>();
    return chapters ? chapters->CurrentChapter() : 0;
}

const cfg::StrengthenAssistantCfg* StrengthenAssistantSystem::CurrentGoals() const {
    const cfg::Tables* t = ConfigManager::Tables();
    if (!t || !t->StrengthenAssistant) return nullptr;
    // Without a chapter model the lookup uses chapter 0.
    return t->StrengthenAssistant->GetOrDefault(CurrentChapter());
}

float StrengthenAssistantSystem::ValueOf(StrengthenType type) const {
    switch (type) {
    case StrengthenType::Equip:
        if (const auto* equip = GetSystem<EquipSystem>())
            return static_cast<float>(equip->GetMaxLevelNumPiecesEquipAveLevel(kEquipPieces));
        return 0;
    case StrengthenType::XiuWei:
        if (const auto* rank = GetModel<UpGradeModel>()) return static_cast<float>(rank->CurLevelId);
        return 0;
    case StrengthenType::Cheats:
        if (const auto* manuals = GetSystem<CheatsSystem>()) return manuals->GetAlreadyHaveCheatsAveLevel();
        return 0;
    case StrengthenType::Hero:
        if (const auto* heroes = GetSystem<HeroSystem>()) return heroes->GetAlreadyHaveHeroAveLevel();
        return 0;
    }
    return 0;
}

int32_t StrengthenAssistantSystem::GoalOf(const cfg::StrengthenAssistantCfg& row, StrengthenType type) {
    switch (type) {
    case StrengthenType::Equip:
        return row.EquipAveLevel;
    case StrengthenType::XiuWei:
        return row.XiuWeiLevel;
    case StrengthenType::Cheats:
        return row.CheatsAveLevel;
    case StrengthenType::Hero:
        return row.HeroAveLevel;
    }
    return 0;
}

float StrengthenAssistantSystem::Ratio(float value, int32_t goal) {
    // A value of 30 against a goal of 40 gives 0.75; a value above its goal gives more than 1, as
    // nothing is capped here.
    return goal > 0 ? value / static_cast<float>(goal) : 1.0f;
}

const char* StrengthenAssistantSystem::BarSprite(float progress) {
    if (progress <= 0.5f) return "Stronger_Bar_1_3";
    // The widening matters at the edge: 4 of 5 is 0.8 in single precision, which is slightly above
    // the double 0.8 and so gets the full bar.
    if (static_cast<double>(progress) <= 0.8) return "Stronger_Bar_1_2";
    return "Stronger_Bar_1_1";
}

std::optional<std::vector<StrengthenRatio>> StrengthenAssistantSystem::GetStrengthenDimensionsOrder() const {
    const cfg::StrengthenAssistantCfg* row = CurrentGoals();
    if (!row) return std::nullopt;
    std::vector<StrengthenRatio> order;
    for (StrengthenType type : kBuildOrder)
        order.emplace_back(type, Ratio(ValueOf(type), GoalOf(*row, type)));
    // With Equip 0.5, XiuWei 1, Cheats 0.5 and Hero 0.25 the result is Hero, Equip, Cheats,
    // XiuWei. A plain sort could swap Equip and Cheats.
    std::stable_sort(order.begin(), order.end(),
                     [](const StrengthenRatio& a, const StrengthenRatio& b) { return a.second < b.second; });
    return order;
}

} // namespace Game::Runtime
