/*
 * Turns the team records into JSON and back, and compares them field by field. The Fields list of
 * a hero record drives both directions: one visitor copies the fields out under their names, the
 * other fills in the fields it finds. The team snapshots store their two lists as arrays whose
 * hero elements pass through these same conversions.
 */
#include "game/battle/BattleRecords.h"

#include <nlohmann/json.hpp>

namespace Game::Battle {

namespace {

struct Writer {
    nlohmann::json& j;
    template <class T> void operator()(const char* name, const T& value) { j[name] = value; }
};

// A null member counts as missing, so the field keeps the value it held before the read.
struct Reader {
    const nlohmann::json& j;
    template <class T> void operator()(const char* name, T& value) {
        auto it = j.find(name);
        if (it != j.end() && !it->is_null()) value = it->template get<T>();
    }
};

// Starts from an empty object, so nothing j held before survives. The const_cast is needed because
// Fields is non-const for the reader's sake; Writer takes the values by const reference and
// changes none.
template <class R> void Write(nlohmann::json& j, const R& r) {
    j = nlohmann::json::object();
    Writer w{j};
    const_cast<R&>(r).Fields(w);
}

template <class R> void Read(const nlohmann::json& j, R& r) {
    // Checked first because find on a number or an array simply finds nothing, and the record
    // would pass with its defaults.
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a team record is a JSON object", &j);
    Reader rd{j};
    r.Fields(rd);
}

template <class R> bool SameFields(const R& a, const R& b) {
    return a.ID == b.ID && a.Star == b.Star && a.HP == b.HP && a.Attack == b.Attack && a.Def == b.Def &&
           a.AddSkillHurtP == b.AddSkillHurtP;
}

// A list that is present replaces the old one whole; it is not appended.
template <class L> void ReadList(const nlohmann::json& j, const char* name, L& list) {
    auto it = j.find(name);
    if (it != j.end() && !it->is_null()) list = it->template get<L>();
}

} // namespace

bool MakeHeroData::Equals(const MakeHeroData* a, const MakeHeroData* b) {
    if (!a || !b) return a == b;
    return SameFields(*a, *b);
}

bool MakeHeroDataV2::Equals(const MakeHeroDataV2* a, const MakeHeroDataV2* b) {
    if (!a || !b) return a == b;
    // AttrStr is compared as text, so the same attributes written in another order count as
    // different.
    return SameFields(*a, *b) && a->AttrStr == b->AttrStr;
}

void to_json(nlohmann::json& j, const MakeHeroData& r) {
    Write(j, r);
}
void from_json(const nlohmann::json& j, MakeHeroData& r) {
    Read(j, r);
}
void to_json(nlohmann::json& j, const MakeHeroDataV2& r) {
    Write(j, r);
}
void from_json(const nlohmann::json& j, MakeHeroDataV2& r) {
    Read(j, r);
}

void to_json(nlohmann::json& j, const PlayerBattleData& r) {
    j = nlohmann::json{{"MakeHeroDataList", r.MakeHeroDataList},
                       {"CarrySkillDataList", r.CarrySkillDataList}};
}
void from_json(const nlohmann::json& j, PlayerBattleData& r) {
    ReadList(j, "MakeHeroDataList", r.MakeHeroDataList);
    ReadList(j, "CarrySkillDataList", r.CarrySkillDataList);
}
void to_json(nlohmann::json& j, const PlayerBattleDataV2& r) {
    j = nlohmann::json{{"MakeHeroDataList", r.MakeHeroDataList},
                       {"CarrySkillDataList", r.CarrySkillDataList}};
}
void from_json(const nlohmann::json& j, PlayerBattleDataV2& r) {
    ReadList(j, "MakeHeroDataList", r.MakeHeroDataList);
    ReadList(j, "CarrySkillDataList", r.CarrySkillDataList);
}

} // namespace Game::Battle
