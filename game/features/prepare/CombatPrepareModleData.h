/*
 * Holds one run as plain data and walks it with Fields, which hands each member and its archive
 * name to a visitor. Members go in by reference, so the same walk can serve reading and writing. A
 * member left out of Fields would not reach the archive, so the declarations and the walk must
 * change together.
 */
#pragma once
// The run's saved form in the archive ("Game.Runtime.Model.CombatPrepareModleData"): members in
// this order under these names, -1 for an offer already taken, the gen map keyed by the gen id in
// decimal. Version 1 is the only form a restart resumes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>
#include <vector>

#include "game/features/prepare/TeamList.h"

namespace Game::Runtime {

struct GenItemData {
    int32_t ID = 0;
    int32_t Star = 0;
    int32_t CashExp = 0;
    int32_t Exp = 0;
    int32_t NextExp = 0;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Star", Star);
        v("CashExp", CashExp);
        v("Exp", Exp);
        v("NextExp", NextExp);
    }
};

struct CombatPrepareModleData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.CombatPrepareModleData";

    bool IsBattling = false;
    int32_t CurLevel = 0;
    int32_t RefreshJHLNum = 0;
    int32_t WeiXiaoBaoThreeStarSkillAboutNum = 0;
    bool IsGenAchived = false;
    // The type is written with its full namespace because the member has the same name and would
    // otherwise hide it.
    Game::Runtime::TeamList TeamList;
    std::vector<int32_t> TempHeroList;
    std::vector<int32_t> TempGenList;
    std::vector<int32_t> GenIDListPool;
    // Walks in insertion order, so the gens keep the order in which they were put in.
    tsl::ordered_map<int32_t, GenItemData> OwnGenItemDic;
    int64_t LastLoginTime = 0;
    int32_t CurFreeReviveEveryDay = 0;
    int32_t CurChapter = 0;
    int32_t FastChallengeStatus = 0;
    std::string LastFreeReviveTime = "0001-01-01T00:00:00"; // the archive's date form
    // An absent list is a different state from an empty one.
    std::optional<std::vector<int32_t>> HasTriggerGuideCareerIDList;
    // Kept as a plain integer; CombatPrepareSystem::RecoverChallenge casts it back to the enum to
    // choose the battle flow.
    int32_t LevelType = 0;
    bool IsElite = false;
    int32_t Version = 0;

    template <class V> void Fields(V& v) {
        v("IsBattling", IsBattling);
        v("CurLevel", CurLevel);
        v("RefreshJHLNum", RefreshJHLNum);
        v("WeiXiaoBaoThreeStarSkillAboutNum", WeiXiaoBaoThreeStarSkillAboutNum);
        v("IsGenAchived", IsGenAchived);
        v("TeamList", TeamList);
        v("TempHeroList", TempHeroList);
        v("TempGenList", TempGenList);
        v("GenIDListPool", GenIDListPool);
        v("OwnGenItemDic", OwnGenItemDic);
        v("LastLoginTime", LastLoginTime);
        v("CurFreeReviveEveryDay", CurFreeReviveEveryDay);
        v("CurChapter", CurChapter);
        v("FastChallengeStatus", FastChallengeStatus);
        v("LastFreeReviveTime", LastFreeReviveTime);
        v("HasTriggerGuideCareerIDList", HasTriggerGuideCareerIDList);
        v("LevelType", LevelType);
        v("IsElite", IsElite);
        v("Version", Version);
    }
};

} // namespace Game::Runtime
