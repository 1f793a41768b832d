/*
 * Turns config rows into display texts and lists of ids into lists of rows. The two gem
 * description methods share GenDesc, which joins the values of each row and lets CompositeFormat
 * put them into the description. Lookups go through Loaded and check both the table set and the
 * single table, so they also work before loading, with empty or null results.
 */
#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "config/tables/attrs/AttrTables.h"
#include "config/tables/gens/GenTables.h"
#include "config/tables/heros/HeroTables.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {

namespace {

cfg::Tables* Loaded() {
    return ConfigManager::Tables();
}

// Replaces each "{i}" of the composite format by args[i].
std::string CompositeFormat(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        // Only a closed pair of braces around digits with a matching argument is replaced. With
        // two arguments, "{1}" becomes the second one, while "{7}", "{x}" and a lone brace are
        // copied as they stand.
        if (format[i] == '{') {
            const size_t close = format.find('}', i);
            if (close != std::string::npos) {
                const std::string digits = format.substr(i + 1, close - i - 1);
                if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) {
                    const size_t index = std::stoul(digits);
                    if (index < args.size()) {
                        out += args[index];
                        // Continues behind the closing brace, so inserted text is never searched
                        // for placeholders itself.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += format[i];
    }
    return out;
}

// Each list in GenDecNumList fills the placeholder of the same position. Values 10, 20, 30 with
// highlight 1 become 10/20/30 with the 20 coloured. A highlight of -1, or one past the end,
// colours nothing.
std::string GenDesc(const cfg::GenItemCfg& gen, int32_t highlight) {
    std::vector<std::string> rows;
    for (const auto& values : gen.GenDecNumList) {
        std::string joined;
        for (size_t k = 0; k < values.size(); ++k) {
            if (k) joined += "/";
            if (static_cast<int32_t>(k) == highlight)
                joined += "<color=#21925A>" + values[k] + "</color>";
            else
                joined += values[k];
        }
        rows.push_back(std::move(joined));
    }
    return CompositeFormat(gen.GenDec, rows);
}

} // namespace

std::string StaticHelper::MakeAttrDesc(const cfg::Role::AddAttr& addAttr) {
    cfg::Tables* tables = Loaded();
    const auto* row = tables && tables->Attr ? tables->Attr->FindByKey(addAttr.Type) : nullptr;
    if (!row) return {};
    return row->Desc + "+" + std::to_string(addAttr.Value) + "%";
}

std::string StaticHelper::GenDescContentFormatHelper(const cfg::GenItemCfg& gen, int32_t star) {
    // Stars count from 1 and values from 0, so star 3 colours the third value, at index 2.
    return GenDesc(gen, star <= 1 ? 0 : star - 1);
}

std::string StaticHelper::GenDescContentNormalFormatHelper(const cfg::GenItemCfg& gen) {
    return GenDesc(gen, -1);
}

// Entry i of the result belongs to entry i of the input, so callers must expect null entries. An
// empty list gives an empty result, not none.
std::optional<std::vector<const cfg::Role::AttrCfg*>>
StaticHelper::AttrKeyListToAttrCfgList(const std::vector<cfg::Role::AttrType>* list) {
    if (!list) return std::nullopt;
    cfg::Tables* tables = Loaded();
    std::vector<const cfg::Role::AttrCfg*> out;
    for (cfg::Role::AttrType t : *list)
        out.push_back(tables && tables->Attr ? tables->Attr->FindByKey(t) : nullptr);
    return out;
}

std::optional<std::vector<const cfg::Heros::HeroCfg*>>
StaticHelper::HeroIdList2HeroCfgList(const std::vector<int32_t>* list) {
    if (!list || list->empty()) return std::nullopt;
    cfg::Tables* tables = Loaded();
    std::vector<const cfg::Heros::HeroCfg*> out;
    // An unknown id leaves a null in its place, which keeps the positions in step with the ids.
    for (int32_t id : *list)
        out.push_back(tables && tables->Hero ? tables->Hero->GetOrDefault(id) : nullptr);
    return out;
}

std::optional<std::vector<const cfg::GenItemCfg*>>
StaticHelper::GenIdList2GenCfgList(const std::vector<int32_t>* list) {
    if (!list || list->empty()) return std::nullopt;
    cfg::Tables* tables = Loaded();
    std::vector<const cfg::GenItemCfg*> out;
    // Skipped ids make the result shorter than the input, so positions don't match. If no id is
    // known, the result is an empty list, not none.
    for (int32_t id : *list)
        if (const auto* row = tables && tables->GenConfig ? tables->GenConfig->GetOrDefault(id) : nullptr)
            out.push_back(row);
    return out;
}

} // namespace Game::Runtime
