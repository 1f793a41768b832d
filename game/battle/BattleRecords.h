#pragma once
// The records that carry a team into and out of a battle. MakeHeroData and MakeHeroDataV2 travel
// inside the competition's uploads and other players' clients read them: the JSON member names are
// the field names, exactly.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace cfg::Heros {
struct HeroCfg;
}

namespace Game::Battle {

// One hero of a team as the competition stores it.
struct MakeHeroData {
    int32_t ID = 0;            // hero config id
    int32_t Star = 0;          // the hero's star in the team
    int64_t HP = 0;            // before upgrades, at that star
    int64_t Attack = 0;        // before upgrades, at that star
    int64_t Def = 0;           // before upgrades, at that star
    int64_t AddSkillHurtP = 0; // the manual skill-damage bonus x 100

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Star", Star);
        v("HP", HP);
        v("Attack", Attack);
        v("Def", Def);
        v("AddSkillHurtP", AddSkillHurtP);
    }
    // Both missing: true; one missing: false; else every field equal.
    static bool Equals(const MakeHeroData* a, const MakeHeroData* b);
};

struct MakeHeroDataV2 {
    int32_t ID = 0;
    int32_t Star = 0;
    int64_t HP = 0;
    int64_t Attack = 0;
    int64_t Def = 0;
    int64_t AddSkillHurtP = 0;
    std::string AttrStr; // the hero's non-zero final attributes as attribute-set JSON; empty when converted

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Star", Star);
        v("HP", HP);
        v("Attack", Attack);
        v("Def", Def);
        v("AddSkillHurtP", AddSkillHurtP);
        v("AttrStr", AttrStr);
    }
    static bool Equals(const MakeHeroDataV2* a, const MakeHeroDataV2* b);
};

// A team snapshot: its heroes and the skill ids it carries into the battle.
struct PlayerBattleData {
    std::vector<MakeHeroData> MakeHeroDataList;
    std::vector<int32_t> CarrySkillDataList;
};
struct PlayerBattleDataV2 {
    std::vector<MakeHeroDataV2> MakeHeroDataList;
    std::vector<int32_t> CarrySkillDataList;
};

// One row of the damage statistics.
struct HeroHurtInfo {
    const cfg::Heros::HeroCfg* Cfg = nullptr;
    int32_t Star = 0;
    double HurtPer = 0; // share of the team's damage, 0..1
};

// Members missing from the JSON keep their defaults; unknown members are skipped; a member of the
// wrong kind is refused (nlohmann's type_error), so a crafted upload never yields half a record.
void to_json(nlohmann::json& j, const MakeHeroData& r);
void from_json(const nlohmann::json& j, MakeHeroData& r);
void to_json(nlohmann::json& j, const MakeHeroDataV2& r);
void from_json(const nlohmann::json& j, MakeHeroDataV2& r);
void to_json(nlohmann::json& j, const PlayerBattleData& r);
void from_json(const nlohmann::json& j, PlayerBattleData& r);
void to_json(nlohmann::json& j, const PlayerBattleDataV2& r);
void from_json(const nlohmann::json& j, PlayerBattleDataV2& r);

} // namespace Game::Battle
