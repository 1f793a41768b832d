#pragma once
// The ten places of a run's hero team, in a fixed order: filled places first, then empty unlocked
// places (ID -1), then locked places (ID -2, Star = the place number). Buying a hero already in
// the team adds spare copies, and enough copies merge into the next star. Dungeon teams and the
// competition use the same type.
#include <cstdint>
#include <functional>
#include <vector>

namespace Game::Runtime {

inline constexpr int32_t kEmptyPlace = -1;
inline constexpr int32_t kLockedPlace = -2;
inline constexpr int32_t kTeamPlaces = 10;
// The star that brings a hero's third out-of-battle skill. A hero is fully starred only at
// HeroHighestStar(), which the star table decides.
inline constexpr int32_t kFullStar = 3;

struct CombatPrepareHero {
    int32_t StayNum = 1; // spare copies toward the next star
    int32_t Star = 1;    // from 1; the place number (1 to 10) for a locked place
    int32_t ID = kEmptyPlace;
    bool isUp = false; // rose a star since copies were last added

    CombatPrepareHero() = default;
    CombatPrepareHero(int32_t id, int32_t place) : Star(id == kLockedPlace ? place : 1), ID(id) {}

    void ReSet(int32_t id) {
        ID = id;
        StayNum = 0;
        Star = 1;
    }
    // Copies StayNum, Star and ID, not isUp.
    void Set(const CombatPrepareHero& hero) {
        StayNum = hero.StayNum;
        Star = hero.Star;
        ID = hero.ID;
    }
    // Copies needed to rise from the current star, less `subValue` (the merge-cost fetter skill).
    int32_t GetUpStarNeedNum(int32_t subValue) const;

    template <class V> void Fields(V& v) {
        v("StayNum", StayNum);
        v("Star", Star);
        v("ID", ID);
        v("isUp", isUp);
    }
};

// The highest star: the entries of Vertical.HeroUpStarNeedNum plus one.
int32_t HeroHighestStar();

class TeamList {
public:
    int32_t NumFreePosition = 0; // filled places; the next hero goes to this index
    int32_t UnlockMaxNum = 7;    // unlocked places; not saved
    std::vector<CombatPrepareHero> HeroList = std::vector<CombatPrepareHero>(kTeamPlaces);

    // Hooks of the team's owner: the copies fewer each star rise needs, and the hero newly taking
    // a place (fetter counting). Both optional; a dungeon team sets neither.
    std::function<int32_t()> UpStarNeedNumSubValue;
    std::function<void(int32_t heroId)> OnHeroJoined;

    void Init(int32_t max);
    // Places at and above max become locked; locked places below it open. A place holding a hero
    // is never locked: a lower count (a missing unlock row, a smaller privilege) must not take a
    // hero away, so the unlocked count never falls below the filled places.
    void RefreshWithUnlock(int32_t max);
    // False (with the toast) for a hero at its highest star or a full team.
    bool AddHero(int32_t id, int32_t num, bool needAddFetter);
    void StarRise(CombatPrepareHero& item) const;
    void AllHeroStarRise();
    // Removes the hero and closes the gap among the unlocked places.
    void RemoveHero(int32_t id);

    CombatPrepareHero& Place(int32_t i) { return HeroList[static_cast<size_t>(i)]; }
    const CombatPrepareHero& Place(int32_t i) const { return HeroList[static_cast<size_t>(i)]; }
    // Ten places again after a read of a shorter or longer saved list.
    void Normalize();

    // The saved form: "NumFreePosition" and "HeroList" (ten places).
    template <class V> void Fields(V& v) {
        v("NumFreePosition", NumFreePosition);
        v("HeroList", HeroList);
    }

private:
    int32_t SubValue() const { return UpStarNeedNumSubValue ? UpStarNeedNumSubValue() : 0; }
};

} // namespace Game::Runtime
