/*
 * Fills the registry, loads the tables through it and answers row lookups across tables. Load
 * makes two passes: one builds every registered table and collects it in a map by registry name,
 * the next lets each table resolve its references with that map. LookupRow searches such a map by
 * table name and key.
 */
#include "config/Tables.h"

#include <algorithm>

#include "config/ConfigTable.h"
#include "framework/base/Exceptions.h"

namespace cfg {

namespace detail {

void ThrowDuplicateKey(std::string_view table, std::string_view file, const std::string& key) {
    throw Lumo::ArgumentError(std::string(table) + " (table file \"" + std::string(file) +
                              "\"): two rows have the key " + key);
}

void ThrowKeyNotFound(std::string_view table, const std::string& key) {
    throw Lumo::KeyNotFoundError(std::string(table) + ": no row has the key " + key);
}

void ThrowOneRowCount(std::string_view table, std::string_view file) {
    throw Lumo::ConfigFormatError(std::string(table) + " (table file \"" + std::string(file) +
                                  "\"): table mode=one, but size != 1");
}

} // namespace detail

namespace {

// Tells apart two reasons for a missing table: a name outside the table list raises, while a
// listed name absent from the map gives null, and LookupRow then returns null too.
const ConfigTable* TargetTable(const TableMap& tables, std::string_view table) {
    auto it = tables.find(table);
    if (it != tables.end()) return it->second;
    if (!FindTableInfo(table))
        throw Lumo::InvalidOperationError("a reference names " + std::string(table) +
                                          ", which is not a table of the config pack");
    return nullptr; // a table of the pack that this build does not have yet
}

} // namespace

const ConfigRecord* LookupRow(const TableMap& tables, std::string_view table, int32_t key) {
    const ConfigTable* t = TargetTable(tables, table);
    return t ? t->FindRecord(key) : nullptr;
}

const ConfigRecord* LookupRow(const TableMap& tables, std::string_view table, std::string_view key) {
    const ConfigTable* t = TargetTable(tables, table);
    return t ? t->FindRecord(key) : nullptr;
}

void TableRegistry::Insert(TableBinding b) {
    if (Find(b.info->registryName))
        throw Lumo::InvalidOperationError("table " + std::string(b.info->registryName) +
                                          " is registered twice");
    // Inserting by position makes the order of registration irrelevant: with 2 and 6 held, 5 lands
    // between them.
    auto at = std::upper_bound(bindings_.begin(), bindings_.end(), b.info->order,
                               [](int order, const TableBinding& x) { return order < x.info->order; });
    bindings_.insert(at, std::move(b));
}

const TableBinding* TableRegistry::Find(std::string_view registryName) const {
    for (auto& b : bindings_)
        if (b.info->registryName == registryName) return &b;
    return nullptr;
}

const TableBinding* TableRegistry::FindByFile(std::string_view fileName) const {
    for (auto& b : bindings_)
        if (b.info->fileName == fileName) return &b;
    return nullptr;
}

const TableRegistry& Tables::Registry() {
    // Built on first use, and once even with several threads. If a registration raises, nothing is
    // kept and the next call tries again.
    static const TableRegistry registry = [] {
        TableRegistry r;
        RegisterAllTables(r);
        return r;
    }();
    return registry;
}

Tables::~Tables() = default;

void Tables::Load(const Loader& loader) {
    if (loadStarted_) throw Lumo::InvalidOperationError("the config tables are loaded once");
    loadStarted_ = true;
    TableMap map;
    for (auto& b : Registry().Bindings()) {
        // buf lives for this iteration only, so a table must not keep a reference to it after
        // create returns.
        TableBuffer buf = loader(b.info->fileName);
        std::unique_ptr<ConfigTable> table = b.create(buf);
        b.bind(*this, table.get());
        map.emplace(b.info->registryName, table.get());
        loaded_.emplace_back(b.info, std::move(table));
    }
    // Starts once the map is full, since a table may refer to one with a later load position.
    for (auto& [info, table] : loaded_)
        table->Resolve(map);
}

// Has an effect only after Load; before it, loaded_ is empty and no table is visited.
void Tables::TranslateText(const Translator& translator) {
    RequireTranslator(translator);
    for (auto& [info, table] : loaded_)
        table->TranslateText(translator);
}

const ConfigTable* Tables::Find(std::string_view registryName) const {
    for (auto& [info, table] : loaded_)
        if (info->registryName == registryName) return table.get();
    return nullptr;
}

} // namespace cfg
