#include "engine/core/Assert.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine::detail {

void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
    // The place from the repository root: from the first area folder in the path.
    std::string_view path(file);
    size_t from = std::string_view::npos;
    for (std::string_view area :
         {"/engine/", "/framework/", "/config/", "/startup/", "/game/", "/tests/", "/app/", "/support/"})
        if (size_t at = path.find(area); at < from) from = at;
    if (from != std::string_view::npos) path.remove_prefix(from + 1);
    Log::Error("Misuse: " + std::string(message) + " (" + condition + " failed at " + std::string(path) +
               ":" + std::to_string(line) + ")");
}

} // namespace Engine::detail
