#pragma once
// Command-line values checked against the content before the game starts up: the config pack
// is read once, looked into, and put away again (the start-up loads it itself).
#include <filesystem>
#include <string>

namespace App {

// Loads the content folder's config pack into the config manager; false with the reason on stderr.
bool LoadConfigPack(const std::filesystem::path& contentDir);

// 0 when `packageId` is a row of the MallItem table; else the reason on stderr and 2 (1 when the
// content cannot be read). The config manager is empty again afterwards.
int CheckMallPackage(const std::string& packageId, const std::filesystem::path& contentDir);

} // namespace App
