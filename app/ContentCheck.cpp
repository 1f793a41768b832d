/*
 * Reads the config pack into the process-wide config manager and looks a package id from the
 * command line up in the MallItem table. CheckMallPackage resets the manager on both of its ways
 * out. LoadConfigPack alone leaves the tables loaded for its caller.
 */
#include "app/ContentCheck.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <vector>

#include "config/ConfigManager.h"
#include "config/tables/mall/MallTables.h"

namespace App {

bool LoadConfigPack(const std::filesystem::path& contentDir) {
    std::ifstream in(contentDir / Game::Runtime::ConfigManager::ConfigPath(), std::ios::binary);
    // The extra parentheses keep this line from being parsed as a function declaration. A file
    // that cannot be opened also gives an empty vector, so a missing pack and an empty one end in
    // the same message.
    std::vector<uint8_t> pack((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (pack.empty()) {
        std::fprintf(stderr, "game: no config pack in %s\n", contentDir.c_str());
        return false;
    }
    try {
        Game::Runtime::ConfigManager::InitFromPack(std::move(pack));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game: the config pack cannot be read: %s\n", e.what());
        return false;
    }
    return true;
}

int CheckMallPackage(const std::string& packageId, const std::filesystem::path& contentDir) {
    if (!LoadConfigPack(contentDir)) {
        Game::Runtime::ConfigManager::Reset();
        return 1;
    }
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    const cfg::Mall::MallItem* mall = tables ? tables->MallItem : nullptr;
    int code = 0;
    if (!mall || !mall->GetOrDefault(packageId)) {
        // The ids that would do, in the table's order (the first few).
        std::string valid;
        size_t listed = 0;
        if (mall) {
            for (const cfg::MallItemCfg* row : mall->DataList()) {
                // With 15 rows the first 12 are joined by commas, the 13th adds the dots and the
                // last two add nothing.
                if (++listed <= 12)
                    valid += (valid.empty() ? "" : ", ") + row->PackageId;
                else if (listed == 13)
                    valid += ", ...";
            }
        }
        std::fprintf(stderr, "game: --buy %s: no such package in the MallItem table; the packages are %s\n",
                     packageId.c_str(), valid.empty() ? "none" : valid.c_str());
        code = 2;
    }
    Game::Runtime::ConfigManager::Reset();
    return code;
}

} // namespace App
