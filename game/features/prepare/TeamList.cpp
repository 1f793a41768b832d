/*
 * Keeps the places of a hero team in order while heroes join, leave and rise. NumFreePosition is
 * both the count of filled places and the index of the next one, so the filled places must stay
 * contiguous from index 0. New copies pass through StarRise, which spends spares at the table's
 * cost less the owner's reduction. Adding, removing and unlocking call Normalize first, because
 * they index all the places.
 */
#include "game/features/prepare/TeamList.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/text/CodeI18N.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {
namespace {

const cfg::VerticalDefine* Vertical() {
    const cfg::Tables* tables = ConfigManager::Tables();
    return tables && tables->Vertical ? &tables->Vertical->Data() : nullptr;
}

template <class F> void Toast(F text) {
    const cfg::Tables* tables = ConfigManager::Tables();
    if (tables && tables->CodeI18N) StaticHelper::ShowToast(text(*tables->CodeI18N));
}

} // namespace

int32_t CombatPrepareHero::GetUpStarNeedNum(int32_t subValue) const {
    const cfg::VerticalDefine* v = Vertical();
    if (!v) return 0;
    // A table cost of 3 with subValue 1 gives 2. A star without an entry gives 0, with no
    // reduction applied.
    auto it = v->HeroUpStarNeedNum.find(Star);
    return it == v->HeroUpStarNeedNum.end() ? 0 : it->second - subValue;
}

int32_t HeroHighestStar() {
    const cfg::VerticalDefine* v = Vertical();
    // Costs for two stars make star 3 the highest. Without the table the answer is 1, so
    // StarRise's loop does not start on the zero costs that GetUpStarNeedNum then returns.
    return v ? static_cast<int32_t>(v->HeroUpStarNeedNum.size()) + 1 : 1;
}

void TeamList::Init(int32_t max) {
    NumFreePosition = 0;
    UnlockMaxNum = max;
    for (int32_t i = 0; i < kTeamPlaces; ++i)
        Place(i) = i < max ? CombatPrepareHero() : CombatPrepareHero(kLockedPlace, i + 1);
}

void TeamList::RefreshWithUnlock(int32_t max) {
    Normalize();
    // Filled places win over the request: max 4 with 6 heroes unlocks 6.
    max = std::max(max, NumFreePosition);
    UnlockMaxNum = max;
    for (int32_t i = 0; i < kTeamPlaces; ++i) {
        CombatPrepareHero& p = Place(i);
        if (i >= max) {
            if (p.ID <= 0) p = CombatPrepareHero(kLockedPlace, i + 1);
        } else if (p.ID == kLockedPlace) {
            p = CombatPrepareHero();
        }
    }
}

bool TeamList::AddHero(int32_t id, int32_t num, bool needAddFetter) {
    Normalize();
    for (CombatPrepareHero& p : HeroList) {
        if (p.ID != id) continue;
        if (p.Star >= HeroHighestStar()) {
            Toast([](const cfg::CodeI18NCfg& c) { return c.HeroFullLevel; });
            return false;
        }
        p.isUp = false;
        p.StayNum += num;
        StarRise(p);
        return true;
    }
    if (NumFreePosition >= UnlockMaxNum || NumFreePosition >= kTeamPlaces) {
        Toast([](const cfg::CodeI18NCfg& c) { return c.ReachTeamLimit; });
        return false;
    }
    CombatPrepareHero& p = Place(NumFreePosition);
    // One copy becomes the hero itself and the rest are spares: num 3 leaves 2, which StarRise
    // spends at once if the first rise costs 2.
    p.StayNum = num - 1;
    p.Star = 1;
    p.ID = id;
    p.isUp = false;
    StarRise(p);
    if (needAddFetter && OnHeroJoined) OnHeroJoined(id);
    NumFreePosition += 1;
    return true;
}

void TeamList::StarRise(CombatPrepareHero& item) const {
    const int32_t highest = HeroHighestStar();
    const int32_t sub = SubValue();
    // One call can rise several stars: with costs 2 and 3, five spares take a hero from star 1 to
    // star 3 and leave none.
    while (item.Star < highest) {
        const int32_t need = item.GetUpStarNeedNum(sub);
        if (item.StayNum < need) break;
        item.StayNum -= need;
        item.Star += 1;
        item.isUp = true;
    }
    // Nothing is left to buy at the highest star, so surplus copies are dropped.
    if (item.Star >= highest) item.StayNum = 0;
}

void TeamList::AllHeroStarRise() {
    for (CombatPrepareHero& p : HeroList)
        if (p.ID > 0) StarRise(p);
}

void TeamList::RemoveHero(int32_t id) {
    Normalize();
    const int32_t unlocked = std::clamp(UnlockMaxNum, 0, kTeamPlaces);
    int32_t at = -1;
    for (int32_t i = 0; i < unlocked; ++i)
        if (Place(i).ID == id) {
            at = i;
            break;
        }
    if (at < 0) return;
    // Removing A from A, B, C, empty gives B, C, empty, empty; the last unlocked place is cleared
    // afterwards because its content has moved left.
    for (int32_t j = at; j <= unlocked - 2; ++j)
        Place(j).Set(Place(j + 1));
    NumFreePosition -= 1;
    Place(unlocked - 1) = CombatPrepareHero();
}

void TeamList::Normalize() {
    if (HeroList.size() == static_cast<size_t>(kTeamPlaces)) return;
    const size_t old = HeroList.size();
    HeroList.resize(kTeamPlaces);
    for (size_t i = old; i < HeroList.size(); ++i)
        HeroList[i] = static_cast<int32_t>(i) < UnlockMaxNum
                          ? CombatPrepareHero()
                          : CombatPrepareHero(kLockedPlace, static_cast<int32_t>(i) + 1);
}

} // namespace Game::Runtime
