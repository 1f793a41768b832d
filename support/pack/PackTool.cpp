#include "support/pack/PackTool.h"

#include <exception>
#include <filesystem>
#include <ostream>
#include <string>

#include "config/PackWriter.h"

namespace PackTool {

int Run(std::span<const std::string_view> args, std::ostream& err) {
    std::filesystem::path source, out;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        if ((a == "--source" || a == "--out") && i + 1 < args.size()) {
            (a == "--source" ? source : out) = std::filesystem::path(args[++i]);
        } else {
            err << "packtool: unknown argument " << a << "\nusage: packtool --source DIR --out FILE\n";
            return 2;
        }
    }
    if (source.empty() || out.empty()) {
        err << "usage: packtool --source DIR --out FILE\n";
        return 2;
    }
    try {
        cfg::WritePackFile(out, cfg::BuildPack(source));
    } catch (const std::exception& e) {
        err << "packtool: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace PackTool
