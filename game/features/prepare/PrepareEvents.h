/*
 * Plain payloads told apart by their C++ type: the empty ones say only that something happened,
 * the others carry values, or raw pointers that start null and are not owned.
 */
#pragma once
// The run's events on the architecture's bus: small records created per send.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/battle/BattleEvents.h"
#include "game/common/ItemHelper.h"
#include "game/features/prepare/TeamList.h"

namespace cfg {
struct GenItemCfg;
}

namespace Game::Runtime {

struct FetterItemData;

struct SaveTeamEvent {
    Game::Battle::LevelType LevelType = Game::Battle::LevelType::Normal;
    // The member shares its type's name, so the type is written in full; inside this struct the
    // plain name means the list.
    std::vector<Game::Runtime::CombatPrepareHero> CombatPrepareHero;
};
struct ClickCareerItemEvent {
    const FetterItemData* CareerData = nullptr;
};
struct NormalChapterOverEvent {
    int32_t CurChapter = 0;
};
struct EliteChapterOverEvent {
    int32_t OverChapterId = 0;
};
struct ShowFinalRewardViewEvent {
    std::vector<ItemExtend> list;
    // Empty unless the sender sets it, and calling an empty std::function throws, so test it
    // first.
    std::function<void()> OkAction;
    int32_t Level = 0;
    bool IsDone = false;
};
struct GetGenEvent {
    const cfg::GenItemCfg* GenCfg = nullptr;
};
struct FastPassLevel {};
struct ActiveHeroRecruitMask {
    bool IsActive = false;
};
struct ShowGenView {};
struct GuideChapterFetterEvent {};
struct RecruitTeamListRefreshEvent {};
struct RecruitHeroBuyRefreshEvent {};
struct ChapterChangeModelEvent {
    bool IsElite = false;
};
struct GenRefrenCloseEvent {};
struct GenSelectedEvent {};
struct GuideGenRefreshEvent {};

} // namespace Game::Runtime
