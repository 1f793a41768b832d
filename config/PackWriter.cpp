/*
 * Turns a directory of JSON sources into one pack of encoded tables and tests the result by
 * loading it. A source is matched to a registered table by its file name, parsed, and handed to
 * the encoder stored under the table's registry name. The finished pack then goes back through the
 * parser and the table loader, followed by the reference checks and the commerce rules, so
 * BuildPack returns bytes that passed them all. Writing to disk is a separate step for the caller.
 */
#include "config/PackWriter.h"

#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include <nlohmann/json.hpp>

#include "config/ConfigPack.h"
#include "config/Tables.h"
#include "config/detail/JsonImport.h"
#include "config/tables/CommerceChecks.h"
#include "framework/base/Exceptions.h"

namespace cfg {

namespace {

std::string ReadText(const std::filesystem::path& p) {
    // Binary mode hands the parser the file's bytes unchanged. An empty file gives an empty
    // string, which fails later as a JSON syntax error.
    std::ifstream in(p, std::ios::binary);
    if (!in) throw Lumo::ArgumentError("cannot read " + p.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const detail::JsonEncoders& Encoders() {
    // Built once, on the first call, and shared by the encoding and by the reference checks in
    // BuildPack. A table that none of these imports registers makes EncodeTableSource raise.
    static const detail::JsonEncoders encoders = [] {
        detail::JsonEncoders e;
        detail::ImportItemTables(e);
        detail::ImportConstantTables(e);
        detail::ImportTextTables(e);
        detail::ImportAttrTables(e);
        detail::ImportSkillTables(e);
        detail::ImportEnemyTables(e);
        detail::ImportGenTables(e);
        detail::ImportHeroTables(e);
        detail::ImportChapterTables(e);
        detail::ImportCheatsTables(e);
        detail::ImportEquipTables(e);
        detail::ImportRankTables(e);
        detail::ImportArtifactTables(e);
        detail::ImportDungeonTables(e);
        detail::ImportStudyTables(e);
        detail::ImportCustomTables(e);
        detail::ImportVeinTables(e);
        detail::ImportEventTables(e);
        detail::ImportGuideTables(e);
        detail::ImportTaskTables(e);
        detail::ImportPassTables(e);
        detail::ImportGiftTables(e);
        detail::ImportStoreTables(e);
        detail::ImportMallTables(e);
        detail::ImportShopTables(e);
        detail::ImportAutoTables(e);
        return e;
    }();
    return encoders;
}

} // namespace

std::vector<uint8_t> EncodeTableSource(std::string_view tableFileName, std::string_view jsonText) {
    const TableBinding* b = Tables::Registry().FindByFile(tableFileName);
    if (!b)
        throw Lumo::ArgumentError("no table of this build has the table file \"" +
                                  std::string(tableFileName) + "\"");
    nlohmann::ordered_json source;
    try {
        source = nlohmann::ordered_json::parse(jsonText);
    } catch (const nlohmann::json::exception& e) { // a syntax error, or a number out of range
        throw Lumo::ConfigFormatError("source of table file \"" + std::string(tableFileName) +
                                      "\": " + e.what());
    }
    // The file name items_item leads to a binding whose registry name is Items.Item; encoders are
    // stored under the latter.
    detail::JsonEncoders::Encoder encode = Encoders().Find(b->info->registryName);
    if (!encode)
        throw Lumo::InvalidOperationError("table " + std::string(b->info->registryName) +
                                          " has no JSON import in this build");
    return encode(source);
}

std::vector<uint8_t> BuildPack(const std::filesystem::path& sourceDir) {
    std::map<std::string, std::filesystem::path> sources;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(sourceDir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string stem = entry.path().stem().string();
        // A JSON file that matches no table stops the build, so a misspelled name is reported
        // rather than skipped.
        if (!Tables::Registry().FindByFile(stem))
            throw Lumo::ArgumentError(entry.path().string() +
                                      ": no table of this build has the table file \"" + stem + "\"");
        sources.emplace(stem, entry.path());
    }
    // A directory that cannot be opened gives an empty range, so the loop above does nothing and
    // the cause is reported here, ahead of any missing source.
    if (ec) throw Lumo::ArgumentError("cannot list " + sourceDir.string() + ": " + ec.message());

    std::vector<PackEntry> entries;
    // The registry, not the directory listing, sets the order of the entries, and each table must
    // have a source.
    for (auto& b : Tables::Registry().Bindings()) {
        auto it = sources.find(b.info->fileName);
        if (it == sources.end())
            throw Lumo::ArgumentError("no source " + b.info->fileName + ".json for table " +
                                      std::string(b.info->registryName) + " in " + sourceDir.string());
        entries.push_back({b.info->fileName, EncodeTableSource(b.info->fileName, ReadText(it->second))});
    }
    std::vector<uint8_t> pack = EncodePack(entries);

    // Whatever the game would refuse (duplicate keys, a second row of a one-row table) fails here.
    ConfigData data = ParsePack(pack);
    Tables check;
    check.Load([&data](const std::string& file) {
        auto it = data.find(file);
        if (it == data.end()) throw Lumo::ArgumentNullError("table file \"" + file + "\" is missing");
        return TableBuffer(it->second, file);
    });
    // A reference to a row that the pack does not hold is a broken source, not a null at run time.
    TableMap loaded;
    // The map has to be complete before the first check runs, because a row of one table may refer
    // to a row of another.
    for (auto& b : Tables::Registry().Bindings())
        if (const ConfigTable* t = check.Find(b.info->registryName)) loaded.emplace(b.info->registryName, t);
    for (auto& [name, table] : loaded)
        if (auto check = Encoders().FindCheck(name)) check(*table, loaded);
    // What the features rely on and the loader lets through.
    std::vector<std::string> problems = CommerceDataProblems(check);
    if (!problems.empty()) {
        std::string text = "the config sources in " + sourceDir.string() + " break " +
                           std::to_string(problems.size()) + " data rule(s):";
        for (auto& problem : problems)
            text += "\n  " + problem;
        throw Lumo::ArgumentError(text);
    }
    return pack;
}

void WritePackFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    // The suffix is added to the whole name, so config.bin becomes config.bin.tmp in the same
    // directory and the rename stays within one file system.
    auto tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the last buffered bytes, so the stream is tested after it. A failed
        // open, write or flush raises before the rename and leaves an existing pack at the target
        // as it was.
        out.close();
        if (!out) throw Lumo::ArgumentError("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, path);
}

} // namespace cfg
