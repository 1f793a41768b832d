#pragma once
// Opening folders and web addresses with the system, and copying directory trees.
#include <stdexcept>
#include <string>

namespace Lumo::Utils {

class DirectoryNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameUtil {
public:
    // Hands an existing directory to the system's opener. Anything else raises
    // DirectoryNotFoundError: a file handed to the opener could be run.
    static void OpenFolder(const std::string& path);
    // Hands an http or https address to the system's opener (the browser). Other schemes raise
    // ArgumentError: addresses may come from outside (notices, content).
    static void OpenURL(const std::string& url);

    // The program the opener runs, with the path or address as its one argument ("xdg-open").
    static void SetOpener(std::string program);
    static const std::string& Opener();

    // Copies the files of `sourceDir` into `destDir` (created when missing) and, when
    // `recursive`, its subdirectories listed before anything is created. A file with the
    // extension ".meta" (that letter case) is skipped when `ignoreMeta`. An existing file is
    // replaced only when `overwrite`; otherwise the file system's error is raised. A missing
    // source raises DirectoryNotFoundError "Source directory not found: " + its full path.
    static void CopyDirectory(const std::string& sourceDir, const std::string& destDir, bool recursive,
                              bool overwrite, bool ignoreMeta);
};

} // namespace Lumo::Utils
