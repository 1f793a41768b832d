/*
 * Loads a folder of JSON configuration tables and cross-checks their contents, gathering each
 * broken rule as a finding instead of stopping at the first. Check reads the tables into Content,
 * sets up Templates for the object files beside them, and lets a Checker run its rules over both.
 * The rules address values by column path, look rows up through text-keyed indexes that are built
 * on demand, and append to one shared result vector. Rows travel as pointers into the loaded
 * tables, so the tables have to stay alive and unchanged for the whole run. Unreadable folders and
 * malformed JSON are not findings: they end the run with an exception. Describe turns one finding
 * into a line of text.
 */
#include "support/pack/ContentCheck.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "config/text/CodeI18N.h"
#include "game/common/ContentIds.h"

namespace ContentCheck {

namespace {

using Json = nlohmann::ordered_json;
namespace Ids = Game::Runtime::ContentIds;

// The key columns a row is named by, the first present.
constexpr std::string_view kKeyColumns[] = {"Id",      "ID",     "Level",     "PackageId",
                                            "Quality", "PoolID", "ChapterId", "ChapterID"};

// An id one table names in another: the column path ("A[].B" walks a list, "A{}" an object's values)
// and the table and key column it names a row of. Zero and null name nothing.
struct Reference {
    // CheckReference passes over an entry when this table or the target is not loaded, so neither
    // is required to exist by being listed here.
    std::string_view table;
    // A path that matches no column selects nothing and so reports nothing; a misspelt one
    // silently switches its check off.
    std::string_view path;
    std::string_view target;
    // Values are matched against this column as text, so the integer 12 and the string "12" name
    // the same row.
    std::string_view targetColumn;
};
// Links can chain: a bag in celebrationgift names a shop_card Id, and that card's own PackageId
// names the mall_mallitem row. CheckPaidBags follows the same two steps. A trailing "[]" is
// optional for a plain list of ids, because CheckReference spreads an array value by itself.
constexpr Reference kReferences[] = {
    {"celebrationgift", "CelebrationGiftBag[].PackageId", "shop_card", "Id"},
    {"shop_card", "PackageId", "mall_mallitem", "PackageId"},
    {"pushcard", "CardId", "shop_card", "Id"},
    {"mall_mallitem", "ProductId", "mall_product", "ID"},
    {"challengeorderlevel", "PackageId", "mall_mallitem", "PackageId"},
    {"kungfucompetition_haoxiaorderbuy", "PackageId", "mall_mallitem", "PackageId"},
    {"everydaygift", "PackageId", "mall_mallitem", "PackageId"},
    {"everydaygift", "ProductId", "mall_product", "ID"},
    {"everydaygift", "ChildGiftContent[].PackageId", "mall_mallitem", "PackageId"},
    {"everydaygift", "ChildGiftContent[].ProductId", "mall_product", "ID"},
    {"growthupbuy", "PackageId", "mall_mallitem", "PackageId"},
    {"growthupbuy", "ProductId", "mall_product", "ID"},
    {"items_randomitempool", "ItemPools[].ID", "items_item", "ID"},
    {"items_randomitempool", "ItemID", "items_item", "ID"},
    {"heros_hero", "ItemID", "items_item", "ID"},
    {"equipments_equip", "ItemID", "items_item", "ID"},
    {"artifacts_artifact", "ItemID", "items_item", "ID"},
    {"cheats_cheatsattr", "ItemID", "items_item", "ID"},
    {"excellentlearn", "ItemID", "items_item", "ID"},
    {"individuation_skin", "ItemID", "items_item", "ID"},
    {"skinstore", "ItmeId", "items_item", "ID"},
    {"treasureplace", "ItmeId", "items_item", "ID"},
    {"excellentlearnstore", "ItmeId", "items_item", "ID"},
    {"vertical", "HuaShanItemList[]", "items_item", "ID"},
    {"vertical", "WuLinItemList[]", "items_item", "ID"},
    {"vertical", "SweepChallengeItemList[]", "items_item", "ID"},
    {"customlevel", "Heros[]", "heros_hero", "ID"},
    {"genrerecommend", "Heros[]", "heros_hero", "ID"},
    {"vertical", "StartGameHeros[]", "heros_hero", "ID"},
    {"vertical", "JueXueStudyHeroList[]", "heros_hero", "ID"},
    {"vertical", "DefaultSkinId", "individuation_skin", "Id"},
    {"vertical", "OutSideSkillHeros{}", "battleskill", "ID"},
    {"heros_hero", "SkillList[]", "battleskill", "ID"},
    {"shop_tequanlevel", "EquipBoxPool", "shop_cardpool", "ID"},
    {"shop_tequanlevel", "HeroBoxPool", "shop_cardpool", "ID"},
    {"shop_tequanlevel", "CheatBoxPool", "shop_cardpool", "ID"},
    {"shop_tequanlevel", "NewContent[].Id", "tquandescs", "Id"},
    {"shop_tequanlevel", "CommonContent[].Id", "tquandescs", "Id"},
    {"genconfig", "SkillId", "battleskill", "ID"},
    {"heros_fetters", "Skills[]", "battleskill", "ID"},
    {"heros_fetters", "KungFuSkill", "battleskill", "ID"},
    {"artifacts_artifact", "SkillID", "battleskill", "ID"},
    {"aidata", "AIBehaviorDatas[].SkillId", "battleskill", "ID"},
    {"aidata", "AIBehaviorDatas[].DefSkillId", "battleskill", "ID"},
    {"enemy", "SkillId", "battleskill", "ID"},
    {"battleskill", "MainID", "skillmain", "ID"},
    {"battleskill", "NextSkillID", "battleskill", "ID"},
    {"battleskill", "Generate.GenId", "skillgenerateobject", "ID"},
};

// The item kind each card-pool type draws (items_item Type).
const std::map<std::string, int32_t> kBoxKinds = {{"EquipPool", 1}, {"HeroPool", 3}, {"CheatsPool", 2}};

// Gives keys one spelling for indexes, lookups and messages. Strings come back without quotes and
// integers as plain digits; anything else is its JSON text, so null becomes "null" and 1.0 stays
// "1.0", which does not match the integer 1.
std::string KeyText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    return v.dump();
}

// Nothing named: null, 0 or "".
bool NamesNothing(const Json& v) {
    // The type is tested before each get, which would throw on another type. Only the integer 0
    // counts as nothing: the string "0" and the value false are still looked up as ids.
    return v.is_null() || (v.is_number_integer() && v.get<int64_t>() == 0) ||
           (v.is_string() && v.get<std::string>().empty());
}

// Owns the parsed tables. The row pointers it hands out, and those inside its indexes, point into
// tables_, which only the constructor fills; adding a way to change a table later would leave them
// dangling.
class Content {
public:
    // Reads the folder itself, not its subfolders. A table is called by its file name without the
    // extension, so shop_card.json becomes "shop_card".
    explicit Content(const std::filesystem::path& dir) {
        // Passing an error code keeps a failure to open the folder from throwing at once. The
        // iterator is then already at its end, the loop does nothing, and the error is raised
        // below with the folder's name.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            // The extra parentheses around the first iterator matter: without them the line would
            // declare a function instead of building a string.
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            try {
                tables_.emplace(entry.path().stem().string(), Json::parse(text));
            } catch (const nlohmann::json::exception& e) {
                // The parser's message does not know the file, so its path is put in front. A file
                // that could not be opened also arrives here, since its empty text is not valid
                // JSON.
                throw std::runtime_error(entry.path().string() + ": " + e.what());
            }
        }
        if (ec) throw std::runtime_error("cannot list " + dir.string() + ": " + ec.message());
        // Several checks pass over tables that are absent, so a wrong but existing folder would
        // otherwise give a misleadingly short list of findings.
        if (tables_.empty()) throw std::runtime_error("no JSON tables in " + dir.string());
    }

    // The rows of a table: an array's elements, or the one object; none for a missing table.
    std::vector<const Json*> Rows(std::string_view table) const {
        std::vector<const Json*> out;
        auto it = tables_.find(std::string(table));
        if (it == tables_.end()) return out;
        // Array elements are taken as they are, without a test that they are objects, which is why
        // helpers such as RowName and Int test it themselves. A table whose root is a plain value
        // has no rows.
        if (it->second.is_array())
            for (const Json& row : it->second)
                out.push_back(&row);
        else if (it->second.is_object())
            out.push_back(&it->second);
        return out;
    }
    bool Has(std::string_view table) const { return tables_.count(std::string(table)) != 0; }
    // Returns null both for an absent table and for one whose root is an array, even an array with
    // a single row.
    const Json* One(std::string_view table) const {
        auto it = tables_.find(std::string(table));
        return it != tables_.end() && it->second.is_object() ? &it->second : nullptr;
    }
    const std::map<std::string, Json>& All() const { return tables_; }

    // The row of a table whose column holds that key (compared as text), or null.
    const Json* Find(std::string_view table, std::string_view column, const std::string& key) const {
        // An absent table or column yields an empty index, so the caller gets null just as for an
        // unknown key.
        auto& index = Index(table, column);
        auto it = index.find(key);
        return it == index.end() ? nullptr : it->second;
    }

private:
    // Builds the map from key text to row on the first request for a table and column, then reuses
    // it, so repeated lookups do not scan the rows again.
    const std::map<std::string, const Json*>& Index(std::string_view table, std::string_view column) const {
        const std::string name = std::string(table) + "." + std::string(column);
        auto it = indexes_.find(name);
        if (it != indexes_.end()) return it->second;
        // References to elements of a std::map stay valid when others are inserted, so an index
        // returned earlier survives the creation of this one.
        auto& index = indexes_[name];
        // The contains test has to come first, because operator[] on a const object requires the
        // key to exist. emplace keeps the existing entry, so when two rows share a key, Find
        // returns the one that stands first in the table.
        for (const Json* row : Rows(table))
            if (row->is_object() && row->contains(column))
                index.emplace(KeyText((*row)[std::string(column)]), row);
        return index;
    }

    std::map<std::string, Json> tables_;
    // Keyed by "table.column", such as "items_item.ID". It is mutable because the const Find fills
    // it.
    mutable std::map<std::string, std::map<std::string, const Json*>> indexes_;
};

// The object templates of the folder beside the tables, each read when first asked for by its key
// (its file's name, as the catalogue lists them).
class Templates {
public:
    explicit Templates(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // The template's root object, or null when there is no such file.
    const Json* Find(const std::string& key) const {
        // An entry without a value records an earlier failed lookup, so a name used by many
        // enemies touches the disk once, whether or not its file exists.
        auto it = read_.find(key);
        if (it != read_.end()) return it->second ? &*it->second : nullptr;
        // The empty slot is stored before the file is opened; returning early below therefore
        // leaves the "no such file" answer in the cache.
        std::optional<Json>& slot = read_[key];
        const std::filesystem::path path = dir_ / (key + ".json");
        std::ifstream in(path, std::ios::binary);
        // An empty key would make the path ".json", so it is treated as having no template.
        if (key.empty() || !in) return nullptr;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            slot = Json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error(path.string() + ": " + e.what());
        }
        // Points into the map's own element, which later insertions do not move, so it stays valid
        // as long as this object does.
        return &*slot;
    }

private:
    std::filesystem::path dir_;
    mutable std::map<std::string, std::optional<Json>> read_;
};

// Gives the label a finding shows for a row, for example "Level 3". The order of kKeyColumns
// decides: a row with both Id and Level is named by Id. It is empty for a table that is one
// object, where there is no row to tell apart, and for a row without any of those columns.
std::string RowName(const Json& row, bool oneRow) {
    if (oneRow || !row.is_object()) return {};
    for (std::string_view key : kKeyColumns)
        if (row.contains(key)) return std::string(key) + " " + KeyText(row[std::string(key)]);
    return {};
}

// The values at a column path of a row, each with its concrete path ("A[1].B").
void Select(const Json& node, std::string_view path, const std::string& at,
            std::vector<std::pair<std::string, const Json*>>& out) {
    // The path is used up, so this node is a result. The node may itself be an array or an object;
    // the caller decides what to do with it.
    if (path.empty()) {
        out.emplace_back(at, &node);
        return;
    }
    // Takes one step off the path and recurses with the rest. "ChildGiftContent[].PackageId"
    // splits into the head "ChildGiftContent[]" and the rest "PackageId"; without a dot the rest
    // is empty and the next call stores its node.
    const size_t dot = path.find('.');
    std::string_view head = path.substr(0, dot);
    const std::string_view rest = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    bool list = false, values = false;
    // The marker is cut off so that head is the bare column name. A name has to stand before it,
    // hence the size test.
    if (head.size() > 2 && head.substr(head.size() - 2) == "[]") {
        list = true;
        head.remove_suffix(2);
    } else if (head.size() > 2 && head.substr(head.size() - 2) == "{}") {
        values = true;
        head.remove_suffix(2);
    }
    // A missing column ends this branch without a result, so optional columns need no special care
    // from callers. The same goes for a value that is not of the shape the marker asks for.
    if (!node.is_object() || !node.contains(head)) return;
    const Json& child = node[std::string(head)];
    const std::string here = at.empty() ? std::string(head) : at + "." + std::string(head);
    if (list) {
        if (!child.is_array()) return;
        // For "ItemPools[].ID" and a row with two entries, this yields the values at
        // "ItemPools[0].ID" and "ItemPools[1].ID", so a finding can point at the exact element.
        for (size_t i = 0; i < child.size(); ++i)
            Select(child[i], rest, here + "[" + std::to_string(i) + "]", out);
    } else if (values) {
        if (!child.is_object()) return;
        // The object's key takes the place of the index in the path: key "7" under
        // "OutSideSkillHeros{}" gives "OutSideSkillHeros[7]".
        for (auto it = child.begin(); it != child.end(); ++it)
            Select(it.value(), rest, here + "[" + it.key() + "]", out);
    } else {
        Select(child, rest, here, out);
    }
}

// Holds only references, so the content, the templates and the result vector must outlive it. It
// only appends to the vector, and keeps no results of its own between checks.
class Checker {
public:
    Checker(const Content& c, const Templates& templates, std::vector<Violation>& out)
        : c_(c), templates_(templates), out_(out) {}

    // The checks do not build on each other's results; their order only sets the order of the
    // findings. Several of them skip a broken link that WalkRows or CheckReference reports, so
    // taking out one of those two would hide such errors.
    void Run() {
        for (const auto& entry : c_.All())
            WalkRows(entry.first);
        for (const Reference& r : kReferences)
            CheckReference(r);
        CheckFixedIds();
        CheckOrderedRows();
        CheckOutSideSkills();
        CheckPortrait();
        CheckPaidBags();
        CheckCostRows();
        CheckTexts();
        CheckCardPools();
        CheckThousandDraw();
        CheckPoolDraws();
        CheckStrengthenGoals();
        CheckHitFlash();
    }

private:
    // A null row marks a finding about the table as a whole. The pointer comparison recognises the
    // row of a table that is a single object, which then gets no row label; it works only with
    // pointers into the loaded table, not with copies of a row.
    void Add(std::string_view table, const Json* row, std::string column, std::string what) {
        out_.push_back({std::string(table), row ? RowName(*row, c_.One(table) == row) : std::string(),
                        std::move(column), std::move(what)});
    }
    const Json* Item(int64_t id) const { return c_.Find("items_item", "ID", std::to_string(id)); }
    // Absent, non-integer and non-object input all read as 0, so callers cannot tell a missing
    // number from a zero.
    static int64_t Int(const Json& row, const char* column) {
        return row.is_object() && row.contains(column) && row[column].is_number_integer()
                   ? row[column].get<int64_t>()
                   : 0;
    }

    // Every item-and-count pair names an item; every pool reward names a random pool.
    void WalkRows(const std::string& table) {
        // The row goes in twice: once as the fixed owner for the report, once as the node to
        // descend from. Both are passed by reference, which keeps the address Add compares.
        for (const Json* row : c_.Rows(table))
            Walk(table, *row, *row, "");
    }
    // Descends depth first through arrays and objects while row stays the same and at grows into
    // the concrete path.
    void Walk(const std::string& table, const Json& row, const Json& node, const std::string& at) {
        if (node.is_array()) {
            for (size_t i = 0; i < node.size(); ++i)
                Walk(table, row, node[i], at + "[" + std::to_string(i) + "]");
            return;
        }
        if (!node.is_object()) return;
        // Pairs are recognised by shape alone: an object with both Id and Num counts as an item
        // pair wherever it stands, so a new table using these two names for something else would
        // be checked against items_item. Ids that are not integers are passed over.
        if (node.contains("Id") && node.contains("Num") && node["Id"].is_number_integer() &&
            !NamesNothing(node["Id"]) && !Item(node["Id"].get<int64_t>()))
            Add(table, &row, Join(at, "Id"), "item " + KeyText(node["Id"]) + " is not in items_item");
        if (node.contains("Pools") && node["Pools"].is_object() && node["Pools"].contains("ID")) {
            const Json& id = node["Pools"]["ID"];
            if (!NamesNothing(id) && !c_.Find("items_randomitempool", "ID", KeyText(id)))
                Add(table, &row, Join(at, "Pools.ID"),
                    "random pool " + KeyText(id) + " is not in items_randomitempool");
        }
        // Goes on into the children even after a match, since a reward can hold further rewards.
        for (auto it = node.begin(); it != node.end(); ++it)
            Walk(table, row, it.value(), Join(at, it.key()));
    }
    // Avoids a leading dot at the top of a row: "" and "Id" give "Id", while "GiftContent[1]" and
    // "Id" give "GiftContent[1].Id".
    static std::string Join(const std::string& at, const std::string& name) {
        return at.empty() ? name : at + "." + name;
    }

    void CheckReference(const Reference& r) {
        // Without the target table each id would be reported, and without the source there is
        // nothing to read, so the entry is skipped.
        if (!c_.Has(r.table) || !c_.Has(r.target)) return;
        for (const Json* row : c_.Rows(r.table)) {
            std::vector<std::pair<std::string, const Json*>> values;
            Select(*row, r.path, "", values);
            for (const auto& [path, value] : values) {
                // A column of ids names a row with each.
                if (value->is_array()) {
                    // Handles a column whose value is a list although its path has no "[]" at the
                    // end, and also the lists that "OutSideSkillHeros{}" selects. One level is
                    // spread, so the ids have to stand directly in the list.
                    for (size_t i = 0; i < value->size(); ++i)
                        CheckId(r, row, path + "[" + std::to_string(i) + "]", (*value)[i]);
                } else {
                    CheckId(r, row, path, *value);
                }
            }
        }
    }

    void CheckId(const Reference& r, const Json* row, const std::string& path, const Json& value) {
        // Empty ids pass, which lets a row leave an optional link at 0, null or "".
        if (NamesNothing(value) || c_.Find(r.target, r.targetColumn, KeyText(value))) return;
        Add(r.table, row, path,
            KeyText(value) + " names no row of " + std::string(r.target) + " (" +
                std::string(r.targetColumn) + ")");
    }

    // Compares the tables with the ids, flags and types that ContentIds fixes in code. Changing an
    // entry there, or the matching row in a table, has to be done on both sides.
    void CheckFixedIds() {
        for (const Ids::FixedRow& f : Ids::kFixedRows) {
            // An absent table also gives null here, so unlike in CheckReference it is reported,
            // once for each fixed row it should hold.
            const Json* row = c_.Find(f.table, f.column, std::to_string(f.id));
            if (!row) {
                Add(f.table, nullptr, std::string(f.column),
                    "the code names row " + std::to_string(f.id) + " (" + std::string(f.use) +
                        "), the table has none");
                continue;
            }
            // Without a kind path it is enough that the row exists.
            if (f.kindPath.empty()) continue;
            std::vector<std::pair<std::string, const Json*>> kinds;
            Select(*row, f.kindPath, "", kinds);
            // Only the first selected value is compared, and it has to be a string; a path that
            // selects nothing counts as the wrong kind.
            const bool holds = !kinds.empty() && kinds[0].second->is_string() &&
                               kinds[0].second->get<std::string>() == f.kind;
            if (!holds)
                Add(f.table, row, std::string(f.kindPath),
                    "the code takes this row for " + std::string(f.use) + "; it must be of the kind " +
                        std::string(f.kind));
        }
        for (const Ids::FlaggedItem& f : Ids::kFlaggedItems) {
            std::vector<const Json*> rows;
            for (const Json* row : c_.Rows("items_item"))
                if (row->is_object() && row->value("Flag", std::string()) == f.flag) rows.push_back(row);
            if (rows.empty())
                Add("items_item", nullptr, "Flag",
                    "no item has the flag " + std::string(f.flag) + " the code names");
            // Reports the second holder in table order; with three holders the third shows up once
            // the second has been corrected.
            if (rows.size() > 1)
                Add("items_item", rows[1], "Flag", "a second item has the flag " + std::string(f.flag));
            // A type of 0 in the list means that the flag may sit on an item of any type. With
            // several holders the first one is tested.
            if (!rows.empty() && f.type != 0 && Int(*rows[0], "Type") != f.type)
                Add("items_item", rows[0], "Type",
                    "the item of flag " + std::string(f.flag) + " must have type " + std::to_string(f.type));
        }
        // Here the type alone identifies the item, so exactly one row may have it: none and
        // several are both findings.
        for (const Ids::TypedItem& t : Ids::kTypedItems) {
            std::vector<const Json*> rows;
            for (const Json* row : c_.Rows("items_item"))
                if (Int(*row, "Type") == t.type) rows.push_back(row);
            if (rows.empty())
                Add("items_item", nullptr, "Type",
                    "no item of type " + std::to_string(t.type) + " (" + std::string(t.use) + ")");
            if (rows.size() > 1)
                Add("items_item", rows[1], "Type",
                    "a second item of type " + std::to_string(t.type) + " (" + std::string(t.use) +
                        " takes one)");
        }
    }

    // The code takes these rows by their position too: the table holds exactly them, in order.
    void CheckOrderedRows() {
        for (const Ids::OrderedRows& o : Ids::kOrderedRows) {
            if (!c_.Has(o.table)) continue;
            const std::vector<const Json*> rows = c_.Rows(o.table);
            // Collects the keys in table order for the message, so swapped rows are visible as
            // such. A row without the column shows as "null".
            std::string found;
            for (const Json* row : rows)
                found += (found.empty() ? "" : ", ") + KeyText(row->value(std::string(o.column), Json()));
            // The size test comes first and guards the two index accesses after it. Expecting 1
            // and 2, a table holding 2 and 1 fails just like one holding 1, 2 and 3.
            const bool holds = rows.size() == 2 && Int(*rows[0], std::string(o.column).c_str()) == o.first &&
                               Int(*rows[1], std::string(o.column).c_str()) == o.second;
            if (!holds)
                Add(o.table, nullptr, std::string(o.column),
                    "the code takes " + std::string(o.use) + " as the rows " + std::to_string(o.first) +
                        " and " + std::to_string(o.second) + " in this order; the table holds " +
                        (found.empty() ? std::string("none") : found));
        }
    }

    // An out-of-battle skill acts for a hero that carries it: the skill is in the hero's SkillList,
    // and it is one the code has a class for.
    void CheckOutSideSkills() {
        const Json* v = c_.One("vertical");
        if (!v || !v->contains("OutSideSkillHeros") || !(*v)["OutSideSkillHeros"].is_object()) return;
        for (const auto& [hero, skills] : (*v)["OutSideSkillHeros"].items()) {
            const std::string column = "OutSideSkillHeros[" + hero + "]";
            // Object keys are strings while ID may be an integer; the index holds text, so the two
            // still meet.
            const Json* row = c_.Find("heros_hero", "ID", hero);
            if (!row) {
                Add("vertical", v, column, "hero " + hero + " is not in heros_hero");
                continue;
            }
            // A hero without a SkillList gets an empty list, so each integer skill listed for it
            // is reported as not carried.
            const Json carried = row->value("SkillList", Json::array());
            for (size_t i = 0; skills.is_array() && i < skills.size(); ++i) {
                // Other values are left to the "OutSideSkillHeros{}" entry of kReferences, which
                // looks each id up in battleskill.
                if (!skills[i].is_number_integer()) continue;
                const int64_t id = skills[i].get<int64_t>();
                const std::string at = column + "[" + std::to_string(i) + "]";
                if (std::find(std::begin(Ids::kOutSideSkills), std::end(Ids::kOutSideSkills), id) ==
                    std::end(Ids::kOutSideSkills))
                    Add("vertical", v, at,
                        "skill " + std::to_string(id) + " is no out-of-battle skill the code knows");
                // JSON numbers compare by value even when one is stored as signed and the other as
                // unsigned, so wrapping id works. An id written as a string in SkillList would not
                // match. One skill can give both findings.
                if (std::find(carried.begin(), carried.end(), Json(id)) == carried.end())
                    Add("vertical", v, at,
                        "skill " + std::to_string(id) + " is not in the SkillList of hero " + hero +
                            "; a skill acts only when the hero carries it");
            }
        }
    }

    // A head portrait is a hero's item: the profile upload refuses any other.
    void CheckPortrait() {
        const Json* v = c_.One("vertical");
        if (!v || !v->contains("DefaultHeadPortraitId")) return;
        const std::string id = KeyText((*v)["DefaultHeadPortraitId"]);
        // Both lookups must succeed: the item exists, and some hero has it as its ItemID. An id of
        // 0 is not excused here, unlike in CheckId.
        if (!c_.Find("items_item", "ID", id) || !c_.Find("heros_hero", "ItemID", id))
            Add("vertical", v, "DefaultHeadPortraitId",
                "the default portrait " + id + " is no hero's item; the competition refuses such a portrait");
    }

    // Each paid bag has its own package, and its items are listed once: by the bag, which the
    // purchase grants, with an empty GiftContent in the package.
    void CheckPaidBags() {
        // Maps each package to the first row that claimed it, across celebrationgift and
        // everydaygift together.
        std::map<std::string, std::string> owner;
        auto claim = [&](std::string_view table, const Json* row, const std::string& path,
                         const std::string& package) {
            const std::string who = std::string(table) + " " + RowName(*row, false);
            // emplace leaves an existing owner in place, so when three rows share a package, the
            // second and third are both reported against the first.
            auto [it, fresh] = owner.emplace(package, who);
            if (!fresh) Add(table, row, path, "package " + package + " is also the package of " + it->second);
        };
        for (const Json* row : c_.Rows("celebrationgift")) {
            std::vector<std::pair<std::string, const Json*>> bags;
            Select(*row, "CelebrationGiftBag[]", "", bags);
            for (const auto& [path, bag] : bags) {
                // Free bags and bags without a package take no part in either rule. Past this
                // point PackageId is known to exist, which the access below depends on.
                if (!bag->value("IsNeedPay", false) || NamesNothing(bag->value("PackageId", Json())))
                    continue;
                const std::string package = KeyText((*bag)["PackageId"]);
                claim("celebrationgift", row, path + ".PackageId", package);
                const Json* card = c_.Find("shop_card", "Id", package);
                // The bag names a card, and the card names the package that is sold. If either
                // step is broken, mall stays null and the content test is skipped.
                const Json* mall =
                    card ? c_.Find("mall_mallitem", "PackageId", KeyText(card->value("PackageId", Json())))
                         : nullptr;
                if (mall && mall->contains("GiftContent") && !(*mall)["GiftContent"].empty())
                    Add("mall_mallitem", mall, "GiftContent",
                        "the package of the paid bag celebrationgift " + RowName(*row, false) + " " + path +
                            " lists items; the bag's ItemList is what a purchase grants, so these come "
                            "twice");
            }
        }
        // These rows are only tested for a package of their own. The row claims before its
        // children, so a child with its parent's package is reported on the child.
        for (const Json* row : c_.Rows("everydaygift")) {
            if (!NamesNothing(row->value("PackageId", Json())))
                claim("everydaygift", row, "PackageId", KeyText((*row)["PackageId"]));
            std::vector<std::pair<std::string, const Json*>> children;
            Select(*row, "ChildGiftContent[].PackageId", "", children);
            for (const auto& [path, package] : children)
                if (!NamesNothing(*package)) claim("everydaygift", row, path, KeyText(*package));
        }
    }

    // Every intensify level up to a quality's cap has its cost row: a missing one would be free.
    void CheckCostRows() {
        if (!c_.Has("equipments_equippromote") || !c_.Has("equipments_equippromotecost")) return;
        for (const Json* row : c_.Rows("equipments_equippromote")) {
            // A missing cap reads as 0, and the loop then has nothing to test.
            const int64_t cap = Int(*row, "PromoteUpperLimit");
            std::string missing;
            // Runs from 1 up to and including the cap. With a cap of 3 and cost rows for 1 and 3,
            // missing becomes "2", and the row gets one finding however many levels are absent.
            for (int64_t level = 1; level <= cap; ++level)
                if (!c_.Find("equipments_equippromotecost", "Level", std::to_string(level)))
                    missing += (missing.empty() ? "" : ", ") + std::to_string(level);
            if (!missing.empty())
                Add("equipments_equippromote", row, "PromoteUpperLimit",
                    "levels " + missing + " below the cap " + std::to_string(cap) +
                        " have no equipments_equippromotecost row");
        }
    }

    // The code reads every text of the CodeI18N row by its name.
    void CheckTexts() {
        const Json* texts = c_.One("codei18n");
        // Also taken when the root is not an object. Reporting each text separately would add
        // nothing, so the check ends here.
        if (!texts) {
            Add("codei18n", nullptr, "", "the table of UI texts is missing");
            return;
        }
        // Goes by the names the code lists, so texts in the table that are not on the list go
        // unnoticed.
        for (std::string_view name : cfg::CodeI18NCfg::Names) {
            const std::string key(name);
            if (!texts->contains(key))
                Add("codei18n", texts, key, "the code reads this text; the table lacks it");
            else if (!(*texts)[key].is_string() || (*texts)[key].get<std::string>().empty())
                Add("codei18n", texts, key, "the code reads this text; it is empty");
        }
    }

    // A box draws items of its kind; its 10- and 100-draw guarantees (SR, SSR) have items of that
    // kind to give; the equipment box can draw a red (UR) piece.
    void CheckCardPools() {
        for (const Json* row : c_.Rows("shop_cardpool")) {
            // A pool whose type is not in kBoxKinds has no kind to hold to and is passed over
            // entirely.
            auto kind = kBoxKinds.find(row->value("Type", std::string()));
            if (kind == kBoxKinds.end()) continue;
            // The qualities of the fitting items this box can draw; an item of the wrong type does
            // not count towards them.
            std::set<std::string> reached;
            std::vector<std::pair<std::string, const Json*>> pools;
            Select(*row, "ItemPools[].Pools.ID", "", pools);
            for (const auto& [path, id] : pools) {
                const Json* pool = c_.Find("items_randomitempool", "ID", KeyText(*id));
                // WalkRows reports an unknown random pool, and the items_randomitempool entry of
                // kReferences an unknown item, so both are just skipped here.
                if (!pool) continue;
                for (const Json& entry : pool->value("ItemPools", Json::array())) {
                    const Json* item = Item(Int(entry, "ID"));
                    if (!item) continue;
                    // A HeroPool draws type 3, so an item of type 1 in one of its random pools is
                    // a finding.
                    if (Int(*item, "Type") != kind->second)
                        Add("shop_cardpool", row, path,
                            "random pool " + KeyText(*id) + " holds item " + KeyText(entry["ID"]) +
                                " of type " + std::to_string(Int(*item, "Type")) + "; a box of type " +
                                kind->first + " draws items of type " + std::to_string(kind->second));
                    else
                        reached.insert(item->value("Quality", std::string()));
                }
            }
            // The guarantee is tested against the whole of items_item, not against this box's own
            // pools: one item of the box's type and that quality anywhere is enough.
            for (const char* quality : {"SR", "SSR"}) {
                bool any = false;
                for (const Json* item : c_.Rows("items_item"))
                    any =
                        any || (Int(*item, "Type") == kind->second && item->value("Quality", "") == quality);
                if (!any)
                    Add("shop_cardpool", row, "Type",
                        std::string("a multiple draw guarantees a ") + quality + " item of type " +
                            std::to_string(kind->second) + "; items_item holds none");
            }
            // This rule, in contrast, goes by the box's pools: a UR piece that exists in
            // items_item but is in none of them does not satisfy it.
            if (kind->first == "EquipPool" && !reached.count("UR"))
                Add("shop_cardpool", row, "ItemPools", "no bucket draws a red (UR) piece");
        }
    }

    // The thousand-draw opens at a privilege level the ladder reaches.
    void CheckThousandDraw() {
        const Json* v = c_.One("vertical");
        if (!v || !v->contains("UnlockThousandLotteryVIPLevel") || !c_.Has("shop_tequanlevel")) return;
        // Starts below 0 so that an empty ladder fails even for an unlock level of 0. With a
        // ladder up to 10, an unlock level of 10 passes and 11 is reported.
        int64_t top = -1;
        for (const Json* row : c_.Rows("shop_tequanlevel"))
            top = std::max(top, Int(*row, "Level"));
        const int64_t level = Int(*v, "UnlockThousandLotteryVIPLevel");
        if (level > top)
            Add("vertical", v, "UnlockThousandLotteryVIPLevel",
                "the thousand-draw opens at privilege level " + std::to_string(level) +
                    "; shop_tequanlevel stops at " + std::to_string(top));
    }

    // A reward drawn from a pool pays one piece per draw: a pool of currencies would pay 1 of it.
    void CheckPoolDraws() {
        for (const auto& entry : c_.All())
            for (const Json* row : c_.Rows(entry.first))
                FindPoolDraws(entry.first, *row, *row, "");
    }
    // Descends as Walk does and builds the same kind of path, but looks only at objects whose
    // $type marks them as a draw from a pool.
    void FindPoolDraws(const std::string& table, const Json& row, const Json& node, const std::string& at) {
        if (node.is_array()) {
            for (size_t i = 0; i < node.size(); ++i)
                FindPoolDraws(table, row, node[i], at + "[" + std::to_string(i) + "]");
            return;
        }
        if (!node.is_object()) return;
        if (node.value("$type", std::string()) == "item.RewardInPools" && node.contains("Pools") &&
            node["Pools"].is_object() && node["Pools"].contains("ID")) {
            const Json& id = node["Pools"]["ID"];
            const Json* pool = c_.Find("items_randomitempool", "ID", KeyText(id));
            // An unknown pool gives an empty list and so no finding here; WalkRows already reports
            // it.
            const Json entries = pool ? pool->value("ItemPools", Json::array()) : Json::array();
            // Starts true only if there are entries, since an empty pool would otherwise count as
            // all currency. One entry of another type clears it, so a pool mixing currency with
            // other items passes.
            bool currencies = !entries.empty();
            for (const Json& e : entries) {
                const Json* item = Item(Int(e, "ID"));
                const int64_t type = item ? Int(*item, "Type") : 0;
                currencies = currencies && (type == Ids::kTypeSilver || type == Ids::kTypeYuanBao);
            }
            if (currencies)
                Add(table, &row, Join(at, "Pools.ID"),
                    "random pool " + KeyText(id) +
                        " holds only currencies; a pool reward draws one piece, so it pays 1");
        }
        for (auto it = node.begin(); it != node.end(); ++it)
            FindPoolDraws(table, row, it.value(), Join(at, it.key()));
    }

    // Each main chapter has the strengthening assistant's goals: without a row the assistant closes
    // as soon as it opens after a lost run there.
    void CheckStrengthenGoals() {
        if (!c_.Has("strengthenassistant")) return;
        for (const Json* row : c_.Rows("chapter_unlockbychapter")) {
            const int64_t chapter = Int(*row, "ChapterID");
            // A row without a chapter number reads as 0 and is skipped, as are the chapters from
            // kFirstEliteChapter on.
            if (chapter < 1 || chapter >= Ids::kFirstEliteChapter) continue;
            // The finding has no row to point at, because the row is what is missing; the chapter
            // number stands in the message.
            if (!c_.Find("strengthenassistant", "Chapter", std::to_string(chapter)))
                Add("strengthenassistant", nullptr, "Chapter",
                    "main chapter " + std::to_string(chapter) +
                        " has no goals; the assistant would close as soon as it opens");
        }
    }

    // Every enemy shows its hits: its components include the hit flash.
    // Whether the object has a component of the type (with `field` set, when one is named).
    static bool HasComponent(const Json& object, std::string_view type, const char* field = nullptr) {
        // With a field given, the component must hold a non-empty string there. One with an empty
        // field does not end the search, so a later component of the same type can still satisfy
        // it.
        for (const Json& comp : object.value("components", Json::array()))
            if (comp.is_object() && comp.value("type", std::string()) == type &&
                (!field || !comp.value(field, std::string()).empty()))
                return true;
        return false;
    }
    // Looks at direct children only and returns the first of that name, or null when there is no
    // list of children.
    static const Json* Child(const Json& object, std::string_view name) {
        auto children = object.find("children");
        if (children == object.end() || !children->is_array()) return nullptr;
        for (const Json& child : *children)
            if (child.is_object() && child.value("name", std::string()) == name) return &child;
        return nullptr;
    }

    // The flash tints the mesh a skeleton draws: the enemy's one that of the template's child
    // "SkeletonAnimation", the plain one the role's own. Without it the flash tints nothing.
    void CheckHitFlash() {
        for (const Json* row : c_.Rows("enemy")) {
            // Holds the type of the flash component; it later decides which object of the template
            // has to have the skeleton. If a row lists both types, the last one counts.
            std::string flash;
            for (const Json& comp : row->value("Comps", Json::array())) {
                const std::string type = comp.is_object() ? comp.value("Type", std::string()) : std::string();
                if (type == "EnemyBattleChangeColor" || type == "BattleChangeColor") flash = type;
            }
            // Without a flash there is nothing to tint, so the template is not looked at.
            if (flash.empty()) {
                Add("enemy", row, "Comps",
                    "no hit flash (EnemyBattleChangeColor): the enemy would not flash when hit");
                continue;
            }
            const std::string res = row->value("Res", std::string());
            const Json* object = templates_.Find(res);
            // A row without Res asks for the empty key, for which Templates returns null, so it is
            // reported here as well.
            if (!object) {
                Add("enemy", row, "Res", "no template \"" + res + "\" in the templates folder");
                continue;
            }
            const bool child = flash == "EnemyBattleChangeColor";
            // For EnemyBattleChangeColor "SkeletonAnimation" is first the name of the child and
            // then, below, the type of the component on it. For BattleChangeColor the component
            // has to be on the template's root.
            const Json* tinted = child ? Child(*object, "SkeletonAnimation") : object;
            if (!tinted || !HasComponent(*tinted, "SkeletonAnimation", "skeletonDataAsset"))
                Add("enemy", row, "Res",
                    "the template " + res +
                        (child ? " has no child SkeletonAnimation with a skeleton" : " has no skeleton") +
                        ": its hit flash (" + flash + ") would tint nothing");
        }
    }

    const Content& c_;
    const Templates& templates_;
    std::vector<Violation>& out_;
};

} // namespace

// Leaves out the empty parts: a finding on a whole table has no row, one on a missing table no
// column either. A full one reads like "everydaygift, row Id 5, column ProductId: 9 names no row
// of mall_product (ID)".
std::string Describe(const Violation& v) {
    std::string text = v.table;
    if (!v.row.empty()) text += ", row " + v.row;
    if (!v.column.empty()) text += ", column " + v.column;
    return text + ": " + v.what;
}

// An empty result means no rule was broken. Exceptions from reading the tables or a template pass
// through to the caller, and the findings gathered until then are lost.
std::vector<Violation> Check(const std::filesystem::path& configDir) {
    Content content(configDir);
    // The templates folder is a sibling of the configuration folder. It is not opened here: if it
    // is absent, CheckHitFlash reports the missing templates enemy by enemy.
    const Templates templates(configDir / ".." / "templates");
    std::vector<Violation> out;
    Checker(content, templates, out).Run();
    return out;
}

} // namespace ContentCheck
