/*
 * Runs a daily ranked competition over the SQLite store: players join groups filled out with
 * robots, upload a team, are served opponents, and report battles that move scores. Register puts
 * the handlers into the function map. The handlers that carry a record read their request before
 * taking the store, then check the caller and work inside one transaction or read. There is no
 * timer: the calls that depend on the standings first run SettleIfDue, which freezes the ranks of
 * the latest settlement. ValidTeam and TeamInSave decide which teams are stored, and Strength
 * later weighs those teams when a win is reported. CreateSchema and LoadTables have to run before
 * the handlers are of use.
 */
#include "support/backend/Competition.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/utils/AES.h"
#include "startup/backend/GameRecords.h"
#include "startup/backend/ServiceEnums.h"
#include "startup/backend/WireFormat.h"
#include "support/backend/CloudFunctions.h"

namespace Backend {

using namespace Game::Service::Protocol;
using Lumo::Service::ErrorCode;
using Lumo::Service::Protocol::FromJson;
using Lumo::Service::Protocol::ResponseBase;
using Lumo::Service::Protocol::ToJson;
using Lumo::Service::Protocol::WireFormatError;

namespace {

constexpr int64_t kDay = 86400;
// The boosted careers change every week from this Friday on (2023-05-26 00:00 UTC).
constexpr int64_t kCareerEpoch = 1685059200;
// Bounds a single move in either direction. Moves add up in the stored offset, so the total may be
// larger than this.
constexpr int64_t kMaxClockMove = 400 * kDay;

// The move is relative: a negative number of seconds turns the clock back, and zero leaves it
// where it is.
struct MoveCompetitionClockReq {
    int64_t seconds = 0;
    template <class V> void Fields(V& v) { v("seconds", seconds); }
};

// Builds an answer of the call's own type with just the error members set. It returns normally
// instead of throwing, so a transaction body that ends with it keeps what it wrote before, such as
// a settlement.
template <class Resp> std::string Refused(ErrorCode code, std::string message) {
    Resp r{};
    r.errorCode = code;
    r.errorMessage = std::move(message);
    return ToJson(r);
}

// Each handler calls this before it opens its transaction, so an unreadable record raises
// BadRequest while the store is still untouched.
template <class Req> Req Read(const std::string& json) {
    try {
        return FromJson<Req>(json, true);
    } catch (const WireFormatError& e) {
        throw BadRequest(std::string("bad request record: ") + e.what());
    }
}

// Takes the whole file unchanged, without line-end translation. A file that cannot be opened
// raises a runtime_error that LoadTables lets through as it is.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The instant `hour`:00 of the local day that holds `t` (24 is the next midnight).
int64_t LocalDayAt(int64_t t, int hour) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    // mktime normalises fields out of range, so hour 24 becomes 0:00 of the next day. In UTC, t =
    // 90000 (01:00 on the second day) gives 86400 for hour 0 and 172800 for hour 24.
    tm.tm_hour = hour;
    tm.tm_min = tm.tm_sec = 0;
    // Minus one lets mktime work out whether summer time holds at the new hour. Keeping the flag
    // of `t` would give a result an hour off on the days the clocks change.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}
int64_t LocalMidnight(int64_t t) {
    return LocalDayAt(t, 0);
}

// Uses the same process time zone as LocalDayAt, so the reset window and the settlement instant
// agree on where the hour begins.
int LocalHour(int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return tm.tm_hour;
}

// One place of a group's table.
struct Entry {
    // Players and robots share this one id space within a table, which is why robot ids are built
    // to be large and distinct per group.
    int32_t userId = 0;
    std::string name, icon;
    int32_t skinId = 0;
    int32_t score = 0;
    // Tells which table holds the row. The score update and the strength calculation both choose
    // their path by it.
    bool robot = false;
};

// The group's table, best first (a tie goes to the smaller id); a place's rank is its index + 1.
std::vector<Entry> Table(Store& s, int64_t groupId) {
    // The sixth column is a constant, 0 for players and 1 for robots, and becomes Entry::robot.
    // ORDER BY counts columns: 5 is the score, 1 the id. Robots have no skin, so theirs reads as
    // 0.
    auto st = s.Prepare("SELECT userId, name, icon, skinId, score, 0 FROM kf_players WHERE groupId = ?1 "
                        "UNION ALL SELECT userId, name, icon, 0, score, 1 FROM kf_robots WHERE groupId = ?1 "
                        "ORDER BY 5 DESC, 1 ASC");
    st.Bind(1, groupId);
    std::vector<Entry> out;
    // A group number that nobody uses gives an empty table, not an error; callers notice when
    // IndexOf finds no place in it.
    while (st.Step())
        out.push_back({static_cast<int32_t>(st.Int(0)), st.Text(1), st.Text(2),
                       static_cast<int32_t>(st.Int(3)), static_cast<int32_t>(st.Int(4)), st.Int(5) != 0});
    return out;
}

PlayerRankData Row(const Entry& e, size_t index) {
    PlayerRankData r;
    r.userId = e.userId;
    r.name = e.name;
    r.icon = e.icon;
    r.skinId = e.skinId;
    r.score = e.score;
    r.rank = static_cast<int32_t>(index + 1);
    return r;
}

// None means the account has not joined the competition. userId is the table's primary key, so an
// account is in one group at most.
std::optional<int64_t> GroupOf(Store& s, int64_t userId) {
    auto st = s.Prepare("SELECT groupId FROM kf_players WHERE userId = ?");
    st.Bind(1, userId);
    if (!st.Step()) return std::nullopt;
    return st.Int(0);
}

std::optional<size_t> IndexOf(const std::vector<Entry>& table, int32_t userId) {
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].userId == userId) return i;
    return std::nullopt;
}

// Values are kept as text in the shared meta table, which CreateSchema here reads but does not
// create. The fallback covers a missing key; text that is no number makes stoll throw.
int64_t Meta(Store& s, const char* key, int64_t fallback) {
    auto st = s.Prepare("SELECT value FROM meta WHERE key = ?");
    st.Bind(1, std::string(key));
    return st.Step() ? std::stoll(st.Text(0)) : fallback;
}
// Inserts or overwrites in one statement, so the first write of a key needs no separate case.
void SetMeta(Store& s, const char* key, int64_t value) {
    auto st =
        s.Prepare("INSERT INTO meta (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = ?2");
    st.Bind(1, std::string(key)).Bind(2, std::to_string(value));
    st.Run();
}

// One hero of an uploaded team, in the fields both team forms have.
struct TeamHero {
    int32_t id = 0, star = 0;
    int64_t hp = 0, attack = 0, def = 0, skillHurt = 0;
    // The length of the hero's attribute text, used for a size limit alone. It stays 0 for a team
    // form without that member.
    size_t attrBytes = 0;
};

// The heroes and carried skills of a team text of that form.
bool ReadTeam(const std::string& teamData, int32_t version, std::vector<TeamHero>* heroes,
              std::vector<int32_t>* skills, std::string* why) {
    try {
        // One generic lambda serves both team forms, since the members it names are common to
        // them. Heroes are appended while skills are replaced, so callers pass empty vectors. A
        // list that is absent leaves its vector empty, and the caller decides whether that is
        // allowed.
        auto read = [&](const auto& team) {
            if (team.MakeHeroDataList)
                for (const auto& h : *team.MakeHeroDataList) {
                    TeamHero t{h.ID, h.Star, h.HP, h.Attack, h.Def, h.AddSkillHurtP, 0};
                    // Tested at compile time: the form without AttrStr would not compile if the
                    // member were read unconditionally.
                    if constexpr (requires { h.AttrStr; }) t.attrBytes = h.AttrStr.size();
                    heroes->push_back(t);
                }
            if (team.CarrySkillDataList) *skills = *team.CarrySkillDataList;
        };
        // Version 1 has its own form and every other number is read as the second one.
        // UpdateBattleTeamData admits 1 to 3, so 2 and 3 share PlayerBattleDataV2.
        if (version == 1)
            read(FromJson<PlayerBattleData>(teamData, true));
        else
            read(FromJson<PlayerBattleDataV2>(teamData, true));
    } catch (const WireFormatError& e) {
        *why = std::string("the team cannot be read: ") + e.what();
        return false;
    }
    return true;
}

// The defaults work against the player: an entry that does not clearly say the hero is owned
// counts as not owned, at level 1.
struct SavedHero {
    int64_t level = 1;
    bool owned = false;
};

// The hero roster of a stored save: the archive deciphered under the save password, then its
// hero model's entries by id.
std::optional<std::unordered_map<int32_t, SavedHero>>
SavedHeroes(const std::string& bytes, const std::string& password, std::string* why) {
    std::vector<uint8_t> plain;
    try {
        plain = Lumo::Utils::Security::AES::Decrypt(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), password);
    } catch (const std::exception&) {
        *why = "the stored save cannot be deciphered";
        return std::nullopt;
    }
    // Parsing without exceptions gives a discarded value for bad text. That value is no object, so
    // it ends in the same refusal as an archive of the wrong shape.
    const auto archive = nlohmann::json::parse(plain.begin(), plain.end(), nullptr, false);
    // Yields end() for a non-object too, so the next test covers both a wrong root and a missing
    // member.
    const auto objects = archive.is_object() ? archive.find("archiveObjects") : archive.end();
    if (objects == archive.end() || !objects->is_array()) {
        *why = "the stored save is no archive";
        return std::nullopt;
    }
    std::unordered_map<int32_t, SavedHero> out;
    for (const auto& o : *objects) {
        // Other models of the archive are passed over. With no hero model at all the roster comes
        // back empty, which is not an error here; TeamInSave then finds each hero of the team not
        // owned.
        if (!o.is_object() || o.value("type", std::string()) != Competition::kHeroModelType) continue;
        const auto data = o.find("data");
        if (data == o.end() || !data->is_object()) continue;
        const auto heroes = data->find("Heroes");
        if (heroes == data->end() || !heroes->is_object()) continue;
        for (const auto& [key, h] : heroes->items()) {
            if (!h.is_object()) continue;
            const auto id = h.find("Id"), level = h.find("Level"), have = h.find("IsHave");
            // The hero is identified by its Id member, not by its key in the object. An entry
            // without a whole-number Id is skipped and does not spoil the rest of the roster.
            if (id == h.end() || !id->is_number_integer()) continue;
            SavedHero saved;
            saved.level = level != h.end() && level->is_number_integer() ? level->get<int64_t>() : 1;
            saved.owned = have != h.end() && have->is_boolean() && have->get<bool>();
            // If an id turns up twice, the later entry wins.
            out[id->get<int32_t>()] = saved;
        }
    }
    return out;
}

} // namespace

// Compares a team with the account's stored save: each hero must be owned there, have a known star
// and base row, and stay within the values its saved level allows. It runs inside the caller's
// transaction, because the save is fetched through the saves_ callback. ValidTeam has to come
// first, since a team without heroes would pass the loop here.
bool Competition::TeamInSave(int64_t userId, const std::string& teamData, int32_t version,
                             std::string* why) const {
    const std::optional<std::string> save = saves_ ? saves_(userId) : std::nullopt;
    // No callback, no stored save and no save password all end in a refusal: a team that cannot be
    // compared is not accepted.
    if (!save || savePassword_.empty()) {
        *why = "no stored save holds the team's heroes";
        return false;
    }
    const auto roster = SavedHeroes(*save, savePassword_, why);
    if (!roster) return false;
    std::vector<TeamHero> heroes;
    std::vector<int32_t> skills;
    if (!ReadTeam(teamData, version, &heroes, &skills, why)) return false;
    for (const TeamHero& h : heroes) {
        const auto saved = roster->find(h.id);
        if (saved == roster->end() || !saved->second.owned) {
            *why = "hero " + std::to_string(h.id) + " is not owned in the stored save";
            return false;
        }
        // The star is the one the upload claims, while the level used below comes from the save.
        const auto star = stars_.find(h.star);
        const auto base = heroes_.find(h.id);
        if (star == stars_.end() || base == heroes_.end()) {
            *why = "hero " + std::to_string(h.id) + " has no star " + std::to_string(h.star);
            return false;
        }
        // The game's value at a level: base x the star's percentage x (rate x level + 1), then
        // what the other growth adds.
        const double levelFactor =
            (growingRate_ * static_cast<double>(std::max<int64_t>(saved->second.level, 1)) + 1) *
            kMaxBonusFactor;
        // For a base of 100, a star share of 1.5 and a level factor of 3 the limit is 450: 450
        // passes and 451 is above. Working in doubles avoids overflow with large uploaded values.
        auto above = [&](int64_t value, int64_t baseValue, double percent) {
            return static_cast<double>(value) > static_cast<double>(baseValue) * percent * levelFactor;
        };
        if (above(h.hp, base->second.hp, star->second.hp) ||
            above(h.attack, base->second.attack, star->second.attack) ||
            above(h.def, base->second.def, star->second.def)) {
            *why = "hero " + std::to_string(h.id) + " has values above what its saved level gives";
            return false;
        }
    }
    return true;
}

// Checks what the team text alone and the loaded tables can tell, without the store, so
// UpdateBattleTeamData can run it before its transaction. On failure `why` holds the text that
// goes into the answer.
bool Competition::ValidTeam(const std::string& teamData, int32_t version, std::string* why) const {
    std::vector<TeamHero> heroes;
    std::vector<int32_t> skills;
    if (!ReadTeam(teamData, version, &heroes, &skills, why)) return false;
    if (heroes.empty() || heroes.size() > static_cast<size_t>(kMaxTeamHeroes)) {
        *why = "a team has 1 to " + std::to_string(kMaxTeamHeroes) + " heroes";
        return false;
    }
    // insert reports false for an id already in the set, so one hero entered twice is refused and
    // cannot count twice in Strength.
    std::set<int32_t> seen;
    for (const TeamHero& h : heroes) {
        if (h.id <= 0 || !seen.insert(h.id).second) {
            *why = "a team's hero ids are positive and distinct";
            return false;
        }
        // The base row must be found before the limits below, which are multiples of its values.
        // It also means that an accepted team has heroes of the loaded table alone.
        const auto base = heroes_.find(h.id);
        if (base == heroes_.end()) {
            *why = "hero " + std::to_string(h.id) + " is not in the hero table";
            return false;
        }
        // Levels, stars, equipment and manuals raise a hero's values well above its base, never
        // by this much: a value beyond it was not made in the game.
        auto within = [](int64_t v, int64_t baseValue) { return v >= 0 && v <= baseValue * kMaxGrowth; };
        // Both ends are allowed: with a base of 100, the values 0 and 100 x kMaxGrowth pass, while
        // -1 does not.
        if (h.star < 0 || h.star > kMaxStar || !within(h.hp, base->second.hp) ||
            !within(h.attack, base->second.attack) || !within(h.def, base->second.def) || h.skillHurt < 0 ||
            h.skillHurt > kMaxSkillHurt || h.attrBytes > kMaxAttrBytes) {
            *why = "hero " + std::to_string(h.id) + " has values no hero of the game reaches";
            return false;
        }
    }
    // Carrying no skills is fine. The count is capped and the ids must be positive, but they are
    // not looked up in a table.
    if (skills.size() > static_cast<size_t>(kMaxCarriedSkills) ||
        std::any_of(skills.begin(), skills.end(), [](int32_t id) { return id <= 0; })) {
        *why = "a team carries up to " + std::to_string(kMaxCarriedSkills) + " skills of positive ids";
        return false;
    }
    return true;
}

// Puts robots and players on one scale, where a hero at exactly its table values counts 1.
// UpLoadBattleResultData compares the two sides with it and treats 0 as having no team.
double Competition::Strength(int32_t userId, bool robot) {
    if (robot) {
        // Dividing undoes the id made when the group was created: robot row 7 in group 3 has id
        // 70003, and 70003 / 10000 = 7. This holds as long as group numbers stay below 10000.
        for (const Robot& r : robots_)
            if (r.id == userId / 10000) return r.strength;
        return 0;
    }
    auto st =
        store_.Prepare("SELECT team, teamVersion FROM kf_players WHERE userId = ? AND team IS NOT NULL");
    st.Bind(1, userId);
    if (!st.Step()) return 0;
    std::vector<TeamHero> heroes;
    std::vector<int32_t> skills;
    std::string why;
    // A missing or unreadable team gives 0 and no error, so its owner can neither be fought nor
    // take points from an opponent.
    if (!ReadTeam(st.Text(0), static_cast<int32_t>(st.Int(1)), &heroes, &skills, &why)) return 0;
    double sum = 0;
    for (const TeamHero& h : heroes) {
        const auto base = heroes_.find(h.id);
        if (base == heroes_.end()) continue;
        // Each hero adds the mean of its three ratios to base: 200, 300 and 100 against bases of
        // 100 add (2 + 3 + 1) / 3 = 2. LoadTables keeps every base at 1 or more, so no division by
        // zero arises.
        sum += (static_cast<double>(h.hp) / static_cast<double>(base->second.hp) +
                static_cast<double>(h.attack) / static_cast<double>(base->second.attack) +
                static_cast<double>(h.def) / static_cast<double>(base->second.def)) /
               3;
    }
    return sum;
}

// Leaves the store alone: the schema, the tables and the registration each have their own call.
Competition::Competition(Store& store, StandinClock& clock, std::string battleSecret)
    : store_(store), clock_(clock), secret_(std::move(battleSecret)) {}

// Can run at each start, since every statement skips what exists. The users and meta tables must
// be there already: the trigger is attached to the first, and the clock offset is read from the
// second.
void Competition::CreateSchema() {
    // kf_served lists whom a player may fight, kf_fought and kf_challenges limit fights per day,
    // and kf_results keeps answers for replays. kf_revenged marks records already spent on a
    // revenge; AUTOINCREMENT stops a record id from being reused, so an old mark cannot hit a new
    // record. The trigger clears kf_revenged first because it finds those rows through kf_records.
    store_.Exec(R"(
CREATE TABLE IF NOT EXISTS kf_players (
  userId INTEGER PRIMARY KEY REFERENCES users (userId) ON DELETE CASCADE, groupId INTEGER NOT NULL,
  name TEXT NOT NULL, icon TEXT NOT NULL, skinId INTEGER NOT NULL, score INTEGER NOT NULL,
  team TEXT, teamVersion INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS kf_players_group ON kf_players (groupId);
CREATE TABLE IF NOT EXISTS kf_robots (
  userId INTEGER PRIMARY KEY, groupId INTEGER NOT NULL, name TEXT NOT NULL, icon TEXT NOT NULL,
  score INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS kf_robots_group ON kf_robots (groupId);
CREATE TABLE IF NOT EXISTS kf_served (
  userId INTEGER NOT NULL, opponentId INTEGER NOT NULL, PRIMARY KEY (userId, opponentId));
CREATE TABLE IF NOT EXISTS kf_results (
  userId INTEGER NOT NULL, opponentId INTEGER NOT NULL, timestamp TEXT NOT NULL, answer TEXT NOT NULL,
  PRIMARY KEY (userId, opponentId, timestamp));
CREATE TABLE IF NOT EXISTS kf_records (
  id INTEGER PRIMARY KEY AUTOINCREMENT, userId INTEGER NOT NULL, json TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS kf_records_user ON kf_records (userId);
CREATE TABLE IF NOT EXISTS kf_last_rank (userId INTEGER PRIMARY KEY, rank INTEGER NOT NULL, settledAt INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS kf_challenges (
  userId INTEGER NOT NULL, day INTEGER NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (userId, day));
CREATE TABLE IF NOT EXISTS kf_fought (
  userId INTEGER NOT NULL, opponentId INTEGER NOT NULL, day INTEGER NOT NULL,
  PRIMARY KEY (userId, opponentId, day));
CREATE TABLE IF NOT EXISTS kf_revenged (recordId INTEGER PRIMARY KEY);
-- An account's competition rows go with it; its place and team go by their foreign key.
CREATE TRIGGER IF NOT EXISTS kf_account_deleted AFTER DELETE ON users BEGIN
  DELETE FROM kf_revenged WHERE recordId IN (SELECT id FROM kf_records WHERE userId = OLD.userId);
  DELETE FROM kf_records WHERE userId = OLD.userId;
  DELETE FROM kf_results WHERE userId = OLD.userId;
  DELETE FROM kf_fought WHERE userId = OLD.userId;
  DELETE FROM kf_challenges WHERE userId = OLD.userId;
  DELETE FROM kf_last_rank WHERE userId = OLD.userId;
  DELETE FROM kf_served WHERE userId = OLD.userId OR opponentId = OLD.userId;
END;
)");
    // A move of the clock stored by an earlier run holds again.
    clock_.SetMoved(Meta(store_, "kf_clock_offset", 0));
}

// Replaces the tables in memory; the store is not touched, so robots already placed in groups keep
// their stored names and scores. Heroes are loaded before robots because a robot's strength
// depends on which of its heroes are known.
void Competition::LoadTables(const std::string& configDir) {
    nlohmann::json robots, bands;
    try {
        robots = nlohmann::json::parse(ReadText(configDir + "/kungfucompetition_robotteam.json"));
        const auto heroes = nlohmann::json::parse(ReadText(configDir + "/heros_hero.json"));
        heroes_.clear();
        // A missing or zero base becomes 1, because Strength divides by these values.
        for (const auto& h : heroes)
            heroes_[h.at("ID").get<int32_t>()] = {std::max<int64_t>(1, h.value("BaseHP", int64_t{0})),
                                                  std::max<int64_t>(1, h.value("BaseAttack", int64_t{0})),
                                                  std::max<int64_t>(1, h.value("BaseDef", int64_t{0}))};
        stars_.clear();
        for (const auto& e : nlohmann::json::parse(ReadText(configDir + "/heros_attreffect.json")))
            stars_[e.at("Star").get<int32_t>()] = {e.value("HpPercent", 1.0), e.value("AttackPercent", 1.0),
                                                   e.value("DefPercent", 1.0)};
        // Keeps just the largest rate of all rows, which TeamInSave uses as a ceiling for any
        // hero.
        growingRate_ = 0;
        for (const auto& r : nlohmann::json::parse(ReadText(configDir + "/heros_upgradegrowingrate.json")))
            growingRate_ = std::max(growingRate_, r.value("GrowingRate", 0.0));
        bands = nlohmann::json::parse(ReadText(configDir + "/kungfucompetition_kungfuintegral.json"));
        robots_.clear();
        for (const auto& r : robots) {
            Robot robot{r.at("Id").get<int32_t>(), r.value("InitScore", 0), r.value("Name", ""),
                        r.value("Icon", "")};
            // Its heroes fight at their table values raised by the row's factors.
            const double factors =
                (3 + r.value("HPAddPer", 0.0) + r.value("AttackAddPer", 0.0) + r.value("DefAddPer", 0.0)) / 3;
            // Adds once per known hero. Raises of 0.3, 0.6 and 0 give (3 + 0.9) / 3 = 1.3, so a
            // robot with four known heroes has a strength of 5.2. Ids outside the hero table add
            // nothing.
            for (const auto& hero : r.value("HeroTeam", nlohmann::json::array()))
                if (heroes_.count(hero.get<int32_t>())) robot.strength += factors;
            robots_.push_back(std::move(robot));
        }
        bands_.clear();
        for (const auto& b : bands) {
            Band band;
            const auto& interval = b.at("Interval");
            band.min = interval.value("Min", 0);
            // An absent or null Max leaves the band's default upper end in place.
            if (interval.contains("Max") && !interval.at("Max").is_null())
                band.max = interval.at("Max").get<int32_t>();
            band.success = b.value("SuccessValue", 0);
            band.fail = b.value("FailValue", 0);
            // The order of the file is kept, and ScoreChange takes the first band that fits.
            bands_.push_back(band);
        }
    } catch (const nlohmann::json::exception& e) {
        // JSON errors are rewrapped to name the folder, since the parser's own message does not
        // say where the text came from.
        throw std::runtime_error("the competition tables in " + configDir + " are unreadable: " + e.what());
    }
    // Robot ids are row x 10000 + group and must fit 32 bits: the largest, 99999 x 10000 + 9999 =
    // 999999999, does. A row of 0 would give ids below 10000.
    for (const Robot& r : robots_)
        if (r.id <= 0 || r.id >= 100000)
            throw std::runtime_error("robot row " + std::to_string(r.id) + " cannot make a robot id");
}

// The stored handlers capture this object, so it must stay in place for as long as the map is
// used. Names in `admin` must also be in `functions`; the set only marks them as administration
// calls.
void Competition::Register(std::unordered_map<std::string, Handler>& functions,
                           std::unordered_set<std::string>& admin) {
    auto add = [&](const char* name, std::string (Competition::*fn)(const std::string&)) {
        functions[name] = [this, fn](const std::string& text) { return (this->*fn)(text); };
    };
    add("CreateOrGetBattleGroupData", &Competition::CreateOrGetBattleGroupData);
    add("GetIncreaseCareer", &Competition::GetIncreaseCareer);
    add("GetPlayerBattleRank", &Competition::GetPlayerBattleRank);
    add("GetPlayerLastRank", &Competition::GetPlayerLastRank);
    add("GetBattleTeamData", &Competition::GetBattleTeamData);
    add("UpdateBattleTeamData", &Competition::UpdateBattleTeamData);
    add("GetBattleRecordData", &Competition::GetBattleRecordData);
    add("UpLoadBattleResultData", &Competition::UpLoadBattleResultData);
    add("MoveCompetitionClock", &Competition::MoveCompetitionClock);
    admin.insert("MoveCompetitionClock");
}

std::string Competition::Plain(const std::string& cipher) const {
    // A secret of the wrong length is a fault in the setup and raises a plain runtime_error,
    // whereas text that does not decipher is the caller's and raises BadRequest.
    if (secret_.size() != 16) throw std::runtime_error("the stand-in has no battle secret");
    try {
        return Lumo::Utils::Security::AES::Decrypt(cipher, secret_, secret_);
    } catch (const std::exception&) {
        throw BadRequest("the request is not cipher text of this game");
    }
}

// Without an installed check every call is refused. Passing no id asks merely that some account is
// logged in.
std::optional<std::string> Competition::CallerRefusal(std::optional<int64_t> userId) const {
    if (!callerCheck_) return "the call is not logged in";
    return callerCheck_(userId);
}

// The window runs from the settlement hour to local midnight. Joining, team changes and new
// results are turned away in it, which keeps the standings still.
bool Competition::InResetWindow(int64_t now) const {
    return LocalHour(now) >= kSettlementHour;
}

// Records each player's rank as of the latest settlement hour, unless that was done already. Joins
// and results call it before they change anything, so a late run still sees the scores that stood
// at that hour. If several settlements were missed, just the latest is recorded. It writes, so it
// belongs inside a Transaction and not a Read.
void Competition::SettleIfDue(int64_t now) {
    int64_t latest = LocalDayAt(now, kSettlementHour);
    // Before today's settlement hour the latest one is yesterday's. Half a day before midnight is
    // about noon yesterday, which lands on the right date even when that day had 23 or 25 hours.
    if (latest > now) latest = LocalDayAt(LocalMidnight(now) - kDay / 2, kSettlementHour);
    // The comparison is "at or after", so turning the clock back does not settle an earlier day
    // again. A store that never settled reads 0 and settles at once.
    if (Meta(store_, "kf_settled_at", 0) >= latest) return;
    // The group ids are gathered completely before the writes start, so this query is no longer
    // being stepped while rows change.
    auto groups = store_.Prepare("SELECT DISTINCT groupId FROM kf_players");
    std::vector<int64_t> ids;
    while (groups.Step())
        ids.push_back(groups.Int(0));
    store_.Prepare("DELETE FROM kf_last_rank").Run();
    for (int64_t g : ids) {
        const auto table = Table(store_, g);
        for (size_t i = 0; i < table.size(); ++i) {
            // Robots get no row but still hold their place: a player behind two robots is recorded
            // as third.
            if (table[i].robot) continue;
            auto ins = store_.Prepare("INSERT INTO kf_last_rank (userId, rank, settledAt) VALUES (?, ?, ?)");
            // Stores the settlement instant and not the time of the call, so the answer is the
            // same however late the settlement ran.
            ins.Bind(1, table[i].userId).Bind(2, static_cast<int64_t>(i + 1)).Bind(3, latest);
            ins.Run();
        }
    }
    SetMeta(store_, "kf_settled_at", latest);
}

// Both ends of a band belong to it and the first match wins. The result is added to the score as
// it is, so a loss must be negative in the table. A score outside every band changes nothing.
int32_t Competition::ScoreChange(int32_t score, bool win) const {
    for (const Band& b : bands_)
        if (score >= b.min && score <= b.max) return win ? b.success : b.fail;
    return 0;
}

// Joins the account to a group, or returns the group it is in after refreshing its shown name,
// icon and skin. Score and team are untouched for a player who already joined, so the call can be
// repeated.
std::string Competition::CreateOrGetBattleGroupData(const std::string& json) {
    auto req = Read<GetBattleGroupDataReq>(json);
    return store_.Transaction([&]() -> std::string {
        if (auto refusal = CallerRefusal(req.userId))
            return Refused<GetBattleGroupDataResp>(ErrorCode::Fail, *refusal);
        const int64_t now = Now();
        // Settling comes before the refusals below, so a call during the reset window still
        // triggers the settlement.
        SettleIfDue(now);
        auto user = store_.Prepare("SELECT 1 FROM users WHERE userId = ?");
        user.Bind(1, req.userId);
        if (!user.Step()) return Refused<GetBattleGroupDataResp>(ErrorCode::NotFound, "Not Found");
        if (InResetWindow(now)) return Refused<GetBattleGroupDataResp>(ErrorCode::Complete, "settling");
        // Other players see the name and icon: the profile's rules hold, and a name or icon that
        // breaks them is taken from the stored profile instead.
        if (DisplayNameRefusal(req.name) || IconRefusal(req.icon)) {
            auto profile = store_.Prepare("SELECT name, icon FROM profiles WHERE userId = ?");
            profile.Bind(1, req.userId);
            if (!profile.Step())
                return Refused<GetBattleGroupDataResp>(
                    ErrorCode::ValidationFailed,
                    DisplayNameRefusal(req.name).value_or(IconRefusal(req.icon).value_or("")));
            // Both values are replaced even if only one of them broke the rules, so the name and
            // icon shown belong together.
            req.name = profile.Text(0);
            req.icon = profile.Text(1);
        }
        GetBattleGroupDataResp resp;
        if (auto group = GroupOf(store_, req.userId)) {
            auto up = store_.Prepare("UPDATE kf_players SET name = ?, icon = ?, skinId = ? WHERE userId = ?");
            up.Bind(1, req.name).Bind(2, req.icon).Bind(3, req.skinId).Bind(4, req.userId);
            up.Run();
            resp.groupId = static_cast<int32_t>(*group);
            return ToJson(resp);
        }
        // The newest group with room, else a new one with every robot of the table.
        auto open = store_.Prepare(
            "SELECT groupId, COUNT(*) FROM kf_players GROUP BY groupId ORDER BY groupId DESC LIMIT 1");
        int64_t groupId = 0;
        // Only the newest group is considered; a place that frees up in an older group is not
        // filled again. 0 stands for no open group, as real numbers start at 1.
        if (open.Step() && open.Int(1) < kGroupPlayers) groupId = open.Int(0);
        if (groupId == 0) {
            auto last = store_.Prepare("SELECT COALESCE(MAX(groupId), 0) + 1 FROM kf_players");
            last.Step();
            groupId = last.Int(0);
            // Four digits are reserved for the group in a robot's id. Group 10000 would make row 7
            // collide with row 8 of group 0, and Strength would read the wrong row.
            if (groupId >= 10000)
                return Refused<GetBattleGroupDataResp>(ErrorCode::ServerException, "no more groups");
            for (const Robot& r : robots_) {
                // Deleting accounts does not remove robots, so if the last group lost all its
                // players its number comes up again. REPLACE then resets its robots to their
                // initial scores instead of failing on the duplicate ids.
                auto ins = store_.Prepare("INSERT OR REPLACE INTO kf_robots (userId, groupId, name, icon, "
                                          "score) VALUES (?, ?, ?, ?, ?)");
                ins.Bind(1, static_cast<int64_t>(r.id) * 10000 + groupId)
                    .Bind(2, groupId)
                    .Bind(3, r.name)
                    .Bind(4, r.icon)
                    .Bind(5, r.initScore);
                ins.Run();
            }
        }
        // The team starts as NULL: until one is uploaded the player can be listed, but results
        // against them are refused.
        auto ins = store_.Prepare(
            "INSERT INTO kf_players (userId, groupId, name, icon, skinId, score) VALUES (?, ?, ?, ?, ?, ?)");
        ins.Bind(1, req.userId)
            .Bind(2, groupId)
            .Bind(3, req.name)
            .Bind(4, req.icon)
            .Bind(5, req.skinId)
            .Bind(6, kInitialScore);
        ins.Run();
        resp.groupId = static_cast<int32_t>(groupId);
        return ToJson(resp);
    });
}

// Depends on the clock alone, with no store or caller check, so every player gets the same careers
// for the week.
std::string Competition::GetIncreaseCareer(const std::string& text) {
    if (!text.empty() && text != "{}") throw BadRequest("GetIncreaseCareer takes no argument");
    const int64_t now = Now();
    // Whole weeks since the epoch: ten days after it is 864000 / 604800 = 1. Any time before the
    // epoch counts as week 0.
    const int64_t period = std::max<int64_t>(0, (now - kCareerEpoch) / (7 * kDay));
    // Three distinct careers of 1 to 16, the same all week.
    std::vector<int32_t> pool;
    for (int32_t c = 1; c <= 16; ++c)
        pool.push_back(c);
    // The week number seeds a linear congruential generator whose unsigned arithmetic wraps by
    // definition. Changing these constants or the order of the draws would change the careers of
    // weeks already running.
    uint64_t x = static_cast<uint64_t>(period) * 6364136223846793005ull + 1442695040888963407ull;
    GetIncreaseCareerResp resp;
    resp.careerList.emplace();
    for (int k = 0; k < 3; ++k) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        // Takes the upper bits, because the low bits of such a generator repeat after short
        // periods.
        const size_t i = static_cast<size_t>((x >> 33) % pool.size());
        resp.careerList->push_back(pool[i]);
        // Removing the drawn career is what keeps the three distinct; the next draw is taken from
        // the 15, then 14, that remain.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The day ends at midnight and closes from the settlement hour on (InResetWindow): the client
    // stops at resetTime and asks again after endTime.
    resp.endTime = LocalDayAt(now, 24);
    resp.resetTime = LocalDayAt(now, kSettlementHour);
    return ToJson(resp);
}

std::string Competition::GetPlayerBattleRank(const std::string& json) {
    const auto req = Read<GetPlayerBattleRankReq>(json);
    return store_.Transaction([&]() -> std::string {
        // Another player's own row is public; the top three and the challengers are served to the
        // caller alone.
        const bool own = req.type != GetRankType::Self;
        // The flag is true for the two list types, which demand a login as that very user, and
        // false for a single row, which any logged-in account may ask for.
        if (auto refusal = CallerRefusal(own ? std::optional<int64_t>(req.userId) : std::nullopt))
            return Refused<GetPlayerBattleRankResp>(ErrorCode::Fail, *refusal);
        SettleIfDue(Now());
        const auto table = Table(store_, req.groupId);
        const auto at = IndexOf(table, req.userId);
        // Covers an unknown group as well as a user who is not in the group named by the request.
        if (!at) return Refused<GetPlayerBattleRankResp>(ErrorCode::NotFound, "Not Found");
        GetPlayerBattleRankResp resp;
        resp.playerRankDataList.emplace();
        auto& rows = *resp.playerRankDataList;
        switch (req.type) {
        case GetRankType::Self:
            rows.push_back(Row(table[*at], *at));
            break;
        case GetRankType::SelfAndTop3:
            if (table[*at].robot)
                return Refused<GetPlayerBattleRankResp>(ErrorCode::Fail, "a robot has no list");
            for (size_t i = 0; i < std::min<size_t>(3, table.size()); ++i)
                rows.push_back(Row(table[i], i));
            // The player's own row is always last, even when already among the top three: the
            // second-placed player gets ranks 1, 2, 3 and 2.
            rows.push_back(Row(table[*at], *at));
            break;
        case GetRankType::Challenge: {
            if (table[*at].robot)
                return Refused<GetPlayerBattleRankResp>(ErrorCode::Fail, "a robot has no list");
            // The nearest places above first, then below; never the player.
            std::vector<size_t> picks;
            // From index 2 this takes 1, then 0; the loop below goes on with 3, 4 and so forth
            // until kChallengers are found. `d` stops at the player's index, so the unsigned
            // subtraction cannot wrap.
            for (size_t d = 1; d <= *at && picks.size() < static_cast<size_t>(kChallengers); ++d)
                picks.push_back(*at - d);
            for (size_t i = *at + 1; i < table.size() && picks.size() < static_cast<size_t>(kChallengers);
                 ++i)
                picks.push_back(i);
            // Picks were gathered by closeness, so they are put back into rank order for the
            // answer.
            std::sort(picks.begin(), picks.end());
            // A new list replaces the opponents served before.
            auto drop = store_.Prepare("DELETE FROM kf_served WHERE userId = ?");
            drop.Bind(1, req.userId);
            drop.Run();
            for (size_t i : picks) {
                rows.push_back(Row(table[i], i));
                auto served =
                    store_.Prepare("INSERT OR IGNORE INTO kf_served (userId, opponentId) VALUES (?, ?)");
                served.Bind(1, req.userId).Bind(2, table[i].userId);
                served.Run();
            }
            break;
        }
        default:
            throw BadRequest("unknown rank type");
        }
        return ToJson(resp);
    });
}

std::string Competition::GetPlayerLastRank(const std::string& json) {
    const auto req = Read<GetPlayerLastRankReq>(json);
    return store_.Transaction([&]() -> std::string {
        if (auto refusal = CallerRefusal(req.userId))
            return Refused<GetPlayerLastRankResp>(ErrorCode::Fail, *refusal);
        // Without this the first call after a settlement hour would answer with the ranks of the
        // settlement before.
        SettleIfDue(Now());
        if (!GroupOf(store_, req.userId))
            return Refused<GetPlayerLastRankResp>(ErrorCode::NotFound, "Not Found");
        LastRankAnswer resp;
        auto st = store_.Prepare("SELECT rank, settledAt FROM kf_last_rank WHERE userId = ?");
        st.Bind(1, req.userId);
        // A player who joined after the last settlement has no row and gets an answer without a
        // rank, which is not an error.
        if (st.Step()) {
            resp.rank = static_cast<int32_t>(st.Int(0));
            resp.isValid = true;
            resp.settledAt = st.Int(1);
        }
        return ToJson(resp);
    });
}

std::string Competition::GetBattleTeamData(const std::string& json) {
    const auto req = Read<GetBattleTeamDataReq>(json);
    // A plain read with no settlement, as teams do not depend on the ranks and settling would
    // write.
    return store_.Read([&]() -> std::string {
        // An opponent's team is fought by any logged-in player.
        if (auto refusal = CallerRefusal(std::nullopt))
            return Refused<GetBattleTeamDataResp>(ErrorCode::Fail, *refusal);
        auto st =
            store_.Prepare("SELECT team, teamVersion FROM kf_players WHERE userId = ? AND team IS NOT NULL");
        st.Bind(1, req.userId);
        // Reached alike for an unknown account, a player without a team and a robot, whose id is
        // not in kf_players.
        if (!st.Step()) return Refused<GetBattleTeamDataResp>(ErrorCode::NotFound, "Not Found");
        GetBattleTeamDataResp resp;
        resp.userId = req.userId;
        resp.teamData = st.Text(0);
        resp.dataVersion = static_cast<int32_t>(st.Int(1));
        return ToJson(resp);
    });
}

// The request comes as cipher text around the JSON record. The checks that need no store run first
// and keep bad teams from occupying it; the comparison with the save has to wait for the
// transaction.
std::string Competition::UpdateBattleTeamData(const std::string& cipher) {
    const auto req = Read<UpdateBattleTeamDataReq>(Plain(cipher));
    // Must come before ValidTeam, because ReadTeam would read any other number as the second form.
    if (req.dataVersion < 1 || req.dataVersion > 3)
        return Refused<ResponseBase>(ErrorCode::ValidationFailed, "unknown team version");
    std::string why;
    if (!ValidTeam(req.teamData, req.dataVersion, &why))
        return Refused<ResponseBase>(ErrorCode::ValidationFailed, why);
    return store_.Transaction([&]() -> std::string {
        if (auto refusal = CallerRefusal(req.userId)) return Refused<ResponseBase>(ErrorCode::Fail, *refusal);
        const int64_t now = Now();
        SettleIfDue(now);
        if (!GroupOf(store_, req.userId)) return Refused<ResponseBase>(ErrorCode::NotFound, "Not Found");
        if (InResetWindow(now)) return Refused<ResponseBase>(ErrorCode::Complete, "settling");
        std::string notSaved;
        if (!TeamInSave(req.userId, req.teamData, req.dataVersion, &notSaved))
            return Refused<ResponseBase>(ErrorCode::ValidationFailed, notSaved);
        auto up = store_.Prepare("UPDATE kf_players SET team = ?, teamVersion = ? WHERE userId = ?");
        // The text is stored exactly as received, with its version, so that opponents get it back
        // in the form it was written in.
        up.Bind(1, req.teamData).Bind(2, req.dataVersion).Bind(3, req.userId);
        up.Run();
        return ToJson(ResponseBase{});
    });
}

std::string Competition::GetBattleRecordData(const std::string& json) {
    const auto req = Read<GetBattleRecordDataReq>(json);
    return store_.Read([&]() -> std::string {
        if (auto refusal = CallerRefusal(req.userId))
            return Refused<GetBattleRecordDataResp>(ErrorCode::Fail, *refusal);
        if (!GroupOf(store_, req.userId))
            return Refused<GetBattleRecordDataResp>(ErrorCode::NotFound, "Not Found");
        GetBattleRecordDataResp resp;
        resp.recordList.emplace();
        // Oldest first. Each entry is handed on as a JSON text inside the list, not as a nested
        // object.
        auto st = store_.Prepare("SELECT json FROM kf_records WHERE userId = ? ORDER BY id");
        st.Bind(1, req.userId);
        while (st.Step())
            resp.recordList->push_back(st.Text(0));
        return ToJson(resp);
    });
}

// Takes one battle result: checks that the fight was allowed, spends a challenge, moves both
// scores, leaves a record for a human opponent and returns the new rank. The refusals all come
// before the first lasting write of the battle, which matters because a refusal returns and does
// not throw.
std::string Competition::UpLoadBattleResultData(const std::string& cipher) {
    const auto req = Read<BattleResultDataReq>(Plain(cipher));
    // The timestamp is kept as text and is part of the key that recognises a replay, so its form
    // is restricted to 1 to 20 digits.
    if (req.timestamp.empty() || req.timestamp.size() > 20 ||
        req.timestamp.find_first_not_of("0123456789") != std::string::npos)
        throw BadRequest("a result's timestamp is whole seconds");
    return store_.Transaction([&]() -> std::string {
        if (auto refusal = CallerRefusal(req.userId))
            return Refused<BattleResultDataResp>(ErrorCode::Fail, *refusal);
        const int64_t now = Now();
        SettleIfDue(now);
        // A replay gets the first answer and scores nothing.
        auto replay = store_.Prepare(
            "SELECT answer FROM kf_results WHERE userId = ? AND opponentId = ? AND timestamp = ?");
        replay.Bind(1, req.userId).Bind(2, req.enemyUserId).Bind(3, req.timestamp);
        // Placed before the window check and the daily limits, so a client that lost its answer
        // gets it again even while settling or with no challenges left.
        if (replay.Step()) return replay.Text(0);
        const auto group = GroupOf(store_, req.userId);
        if (!group) return Refused<BattleResultDataResp>(ErrorCode::NotFound, "Not Found");
        if (InResetWindow(now)) return Refused<BattleResultDataResp>(ErrorCode::Complete, "settling");
        // Served: in the user's current list, or the author of one of the user's records (revenge).
        auto served = store_.Prepare("SELECT 1 FROM kf_served WHERE userId = ?1 AND opponentId = ?2 UNION "
                                     "ALL SELECT 1 FROM kf_records "
                                     "WHERE userId = ?1 AND json_extract(json, '$.UserId') = ?2 LIMIT 1");
        served.Bind(1, req.userId).Bind(2, req.enemyUserId);
        // A snapshot from before the battle: both score changes below are worked out from it.
        auto table = Table(store_, *group);
        const auto self = IndexOf(table, req.userId);
        const auto foe = IndexOf(table, req.enemyUserId);
        // The opponent must also be in the user's group now. Both indexes are used without further
        // checks after this point.
        if (!served.Step() || !self || !foe)
            return Refused<BattleResultDataResp>(ErrorCode::ValidationFailed,
                                                 "that opponent was not served to you");
        // No client can fight an opponent without a team: a result against one is no battle.
        if (Strength(req.enemyUserId, table[*foe].robot) <= 0)
            return Refused<BattleResultDataResp>(ErrorCode::ValidationFailed, "that opponent has no team");
        // Local midnight serves as the key of the day, so the daily limits start afresh when the
        // local date changes.
        const int64_t day = LocalMidnight(now);
        auto spent = store_.Prepare("SELECT count FROM kf_challenges WHERE userId = ? AND day = ?");
        spent.Bind(1, req.userId).Bind(2, day);
        if (spent.Step() && spent.Int(0) >= kDailyChallenges)
            return Refused<BattleResultDataResp>(ErrorCode::ValidationFailed, "no challenges left today");
        // One challenge token per served opponent and day, and one more for each record of the
        // opponent's challenges of the user (a revenge).
        auto fought =
            store_.Prepare("INSERT OR IGNORE INTO kf_fought (userId, opponentId, day) VALUES (?, ?, ?)");
        fought.Bind(1, req.userId).Bind(2, req.enemyUserId).Bind(3, day);
        fought.Run();
        // The insert is ignored if the pair already fought today, so 1 means a first fight. The
        // count belongs to the latest write, so it has to be read before any other statement runs.
        if (store_.Changes() != 1) {
            // Takes the oldest record not yet spent, so each challenge received allows exactly one
            // extra fight. If there is none, the ignored insert has written nothing and the
            // refusal costs the player no challenge.
            auto record = store_.Prepare("SELECT id FROM kf_records WHERE userId = ? AND json_extract(json, "
                                         "'$.UserId') = ? AND id NOT IN "
                                         "(SELECT recordId FROM kf_revenged) ORDER BY id LIMIT 1");
            record.Bind(1, req.userId).Bind(2, req.enemyUserId);
            if (!record.Step())
                return Refused<BattleResultDataResp>(ErrorCode::ValidationFailed,
                                                     "that opponent was already fought today");
            auto spend = store_.Prepare("INSERT INTO kf_revenged (recordId) VALUES (?)");
            spend.Bind(1, record.Int(0));
            spend.Run();
        }
        auto count = store_.Prepare("INSERT INTO kf_challenges (userId, day, count) VALUES (?, ?, 1) "
                                    "ON CONFLICT (userId, day) DO UPDATE SET count = count + 1");
        count.Bind(1, req.userId).Bind(2, day);
        count.Run();

        // Taken from the score before the battle, and granted to the user for a win whether or not
        // the opponent pays.
        const int32_t change = ScoreChange(table[*self].score, req.isWin);
        // A win is the client's word: the opponent pays only when the winner's saved team, the one
        // the battle is fought with, could plausibly have beaten the opponent's.
        int32_t foeChange = 0;
        if (req.isWin) {
            const double own = Strength(req.userId, false);
            const double theirs = Strength(req.enemyUserId, table[*foe].robot);
            // If the opponent's strength is 10, the user's must reach 10 x kPlausibleWinShare.
            // Otherwise the opponent loses nothing. After a reported loss the opponent's score
            // stays as it is.
            if (own > 0 && own >= theirs * kPlausibleWinShare)
                foeChange = ScoreChange(table[*foe].score, false);
        }
        // The change is applied in SQL with a floor of 0: a score of 5 with a change of -8 becomes
        // 0.
        auto setScore = [&](const Entry& e, int32_t delta) {
            auto up =
                store_.Prepare(e.robot ? "UPDATE kf_robots SET score = MAX(0, score + ?) WHERE userId = ?"
                                       : "UPDATE kf_players SET score = MAX(0, score + ?) WHERE userId = ?");
            up.Bind(1, delta).Bind(2, e.userId);
            up.Run();
        };
        setScore(table[*self], change);
        setScore(table[*foe], foeChange);
        // The record tells the opponent who challenged them and is also their right to a revenge:
        // the served query and the revenge lookup both search its UserId member. Robots never log
        // in to fight back, so they get none.
        if (!table[*foe].robot) {
            BeChallengeData record;
            record.UserId = req.userId;
            record.Name = table[*self].name;
            record.Icon = table[*self].icon;
            record.SkinId = table[*self].skinId;
            record.ScoreChange = foeChange;
            auto ins = store_.Prepare("INSERT INTO kf_records (userId, json) VALUES (?, ?)");
            ins.Bind(1, req.enemyUserId).Bind(2, ToJson(record));
            ins.Run();
        }
        // The new scores can reorder the group, so the table is read again before the rank is
        // taken. The user was found in it earlier in this transaction and is still there.
        table = Table(store_, *group);
        const size_t at = *IndexOf(table, req.userId);
        BattleResultDataResp resp;
        resp.rank = static_cast<int32_t>(at + 1);
        resp.score = table[at].score;
        const std::string answer = ToJson(resp);
        // Keeps the exact answer text for a replay. An earlier row with this key would have
        // returned above, so the insert meets no duplicate.
        auto keep = store_.Prepare(
            "INSERT INTO kf_results (userId, opponentId, timestamp, answer) VALUES (?, ?, ?, ?)");
        keep.Bind(1, req.userId).Bind(2, req.enemyUserId).Bind(3, req.timestamp).Bind(4, answer);
        keep.Run();
        return answer;
    });
}

// Shifts the time that settlement, reset window, challenge days and weekly careers all read
// through Now().
std::string Competition::MoveCompetitionClock(const std::string& json) {
    const auto req = Read<MoveCompetitionClockReq>(json);
    if (req.seconds < -kMaxClockMove || req.seconds > kMaxClockMove)
        return Refused<ResponseBase>(ErrorCode::ValidationFailed, "a move of at most 400 days");
    return store_.Transaction([&] {
        // Kept across restarts; the clock moves once the move is stored.
        const int64_t moved = Meta(store_, "kf_clock_offset", 0) + req.seconds;
        SetMeta(store_, "kf_clock_offset", moved);
        // SetMoved gets the whole offset and not the step, the same value CreateSchema passes
        // after a restart.
        clock_.SetMoved(moved);
        return ToJson(ResponseBase{});
    });
}

} // namespace Backend
