#pragma once
// A fresh folder of its own under the system's temporary folder, removed with everything in it when
// the helper goes. Test and benchmark processes of several checkouts run side by side on one
// machine, so the name is made unique by mkdtemp, not derived from a fixed name or the process id.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace TestSupport {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "game-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-XXXXXX"))
                .string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder " + pattern);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

    // Writes a file below the folder (making its folders) and gives its path.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& content) const {
        auto p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out << content;
        if (!out) throw std::runtime_error("cannot write " + p.string());
        return p;
    }
    // The whole content of a file ("" when it cannot be read).
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::filesystem::path path_;
};

} // namespace TestSupport
