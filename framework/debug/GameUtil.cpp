#include "framework/debug/GameUtil.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "framework/base/Exceptions.h"
#include "framework/debug/detail/Spawn.h"

namespace fs = std::filesystem;

namespace Lumo::Utils {

namespace {
std::string& OpenerProgram() {
    static std::string program = "xdg-open";
    return program;
}

void Open(const std::string& target) {
    try {
        detail::StartDetached({OpenerProgram(), target});
    } catch (const InvalidOperationError& e) {
        // The system has nothing to open it with; the game goes on.
        Engine::Log::Warning(e.what());
    }
}

bool IsWebAddress(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return false;
    // "//" and a host, and nothing that a program could read as anything but one argument.
    if (url.compare(colon + 1, 2, "//") != 0 || url.size() <= colon + 3) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x21 || c == 0x7F; });
}

void Copy(const fs::path& source, const fs::path& dest, bool recursive, bool overwrite, bool ignoreMeta) {
    if (!fs::is_directory(source))
        throw DirectoryNotFoundError("Source directory not found: " + fs::absolute(source).string());

    std::vector<fs::path> subdirs;
    for (auto& e : fs::directory_iterator(source))
        if (e.is_directory()) subdirs.push_back(e.path());

    fs::create_directories(dest);
    for (auto& e : fs::directory_iterator(source)) {
        if (!e.is_regular_file()) continue;
        if (ignoreMeta && e.path().extension() == ".meta") continue;
        fs::copy_file(e.path(), dest / e.path().filename(),
                      overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
    }
    if (recursive)
        for (auto& d : subdirs)
            Copy(d, dest / d.filename(), recursive, overwrite, ignoreMeta);
}
} // namespace

void GameUtil::SetOpener(std::string program) {
    OpenerProgram() = std::move(program);
}
const std::string& GameUtil::Opener() {
    return OpenerProgram();
}

void GameUtil::OpenFolder(const std::string& path) {
    if (path.empty() || !fs::is_directory(path))
        throw DirectoryNotFoundError("Folder not found: " +
                                     (path.empty() ? path : fs::absolute(path).string()));
    Open(fs::absolute(path).string());
}

void GameUtil::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) throw ArgumentError("Only http and https addresses can be opened: " + url);
    Open(url);
}

void GameUtil::CopyDirectory(const std::string& sourceDir, const std::string& destDir, bool recursive,
                             bool overwrite, bool ignoreMeta) {
    Copy(sourceDir, destDir, recursive, overwrite, ignoreMeta);
}

} // namespace Lumo::Utils
