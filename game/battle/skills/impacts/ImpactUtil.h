#pragma once
// Small shared pieces of the impact library: guarded number conversions, the hero and team look-ups
// the impacts need, and the registry of the library's classes.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Battle {

class BattleHero;
class BattleRole;
class BattleSceneObject;
class HeroTeamCtrl;
class ImpactBase;
class ImpactCtrl;

namespace Impacts {

// Truncates toward zero; NaN gives 0 and values beyond the range give its ends.
inline int64_t ToInt64(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 9.2233715e18f) return std::numeric_limits<int64_t>::max();
    if (v <= -9.2233715e18f) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// 32-bit products wrap as the stored data expects instead of overflowing.
inline int32_t Mul32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// "<chain sign>_<row id>": unique per chain and impact row.
std::string MakeSign(const ImpactCtrl* owner, int32_t rowId);

// The object as a hero of a chain; null for anything else.
BattleHero* AsHero(BattleSceneObject* object);
// The heroes of the hero's chain; empty without one.
const std::vector<BattleHero*>& TeamHeroes(const BattleHero* hero);
// The player's chain of the running battle; null outside a battle.
HeroTeamCtrl* PlayerTeam();
// Heroes of the run's current team whose row lists the career.
int32_t GetCareerHeroCount(int32_t careerID);
// The fetter skills of the run's current team; none when the run gives no list.
std::optional<std::vector<int32_t>> GetCurFetterSkillIdList();
// Coppers held in the bag; 0 without the item.
int64_t CoppersCount();
// A floating number of the style at the role's position raised by its radius.
void SendScore(int32_t popupTextType, const BattleRole& target, int64_t value);

// The library's class of that name; null when it is not one of them.
std::function<ImpactBase*()> FindImpactClass(std::string_view name);

} // namespace Impacts
} // namespace Game::Battle
