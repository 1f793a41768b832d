/*
 * Compares both snapshot layouts through one template, the skill list before the hero list, whose
 * elements use their own defaulted ==.
 */
#include "startup/backend/GameRecords.h"

namespace Game::Service::Protocol {

namespace {

template <class Snapshot> bool SnapshotEquals(const Snapshot* left, const Snapshot* right) {
    if (!left || !right) return !left && !right;
    const auto& ls = left->CarrySkillDataList;
    const auto& rs = right->CarrySkillDataList;
    // An absent list equals only another absent one, so absent against empty is unequal, as is {1,
    // 2} against {2, 1}.
    if (!ls) {
        if (rs) return false;
    } else if (!rs || *ls != *rs) {
        return false;
    }
    const auto& lm = left->MakeHeroDataList;
    const auto& rm = right->MakeHeroDataList;
    if (!lm || !rm) return !lm && !rm;
    return *lm == *rm;
}

} // namespace

bool PlayerBattleData::Equals(const PlayerBattleData* left, const PlayerBattleData* right) {
    return SnapshotEquals(left, right);
}

bool PlayerBattleDataV2::Equals(const PlayerBattleDataV2* left, const PlayerBattleDataV2* right) {
    return SnapshotEquals(left, right);
}

} // namespace Game::Service::Protocol
