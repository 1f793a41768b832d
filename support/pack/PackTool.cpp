/*
 * Reads a source folder and an output path from the arguments, encodes the folder's tables in
 * memory, checks the content and only then writes the pack. Exit code 2 means a bad command line,
 * 1 a failed encoding, check or write, and 0 a written pack. Every message goes to the caller's
 * stream.
 */
#include "support/pack/PackTool.h"

#include <exception>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "config/PackWriter.h"
#include "support/pack/ContentCheck.h"

namespace PackTool {

int Run(std::span<const std::string_view> args, std::ostream& err) {
    std::filesystem::path source, out;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        // A flag in last place has no value, so it is reported as unknown; a repeated flag
        // overwrites its earlier value.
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
        // A source that cannot be encoded throws here, before any violation is listed.
        std::vector<uint8_t> pack = cfg::BuildPack(source);
        // The tables against each other and against the rows the code names: a broken one is not
        // written, so the build stops on it.
        const std::vector<ContentCheck::Violation> violations = ContentCheck::Check(source);
        if (!violations.empty()) {
            err << "packtool: the content in " << source.string() << " breaks " << violations.size()
                << " content rule(s):\n";
            for (const ContentCheck::Violation& v : violations)
                err << "  " << ContentCheck::Describe(v) << "\n";
            return 1;
        }
        cfg::WritePackFile(out, pack);
    } catch (const std::exception& e) {
        err << "packtool: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace PackTool
