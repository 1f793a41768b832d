#pragma once
// The file steps of a save, safe against a kill at any point: the new archive goes to a fresh
// file of its own (F.tmp-<process>-<n>, created new, so nothing already there is written into or
// followed), is flushed to the disk and read back, then F becomes F.bak and the new file becomes
// F, each by one rename. Whatever step a crash stops at, F or (with F missing) F.bak holds the last
// archive written in full. A folder or other non-file standing at F or F.bak is set aside under a
// fresh name first, so it cannot block every later save. Plain file work with no engine calls, so
// it can run on a worker thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Lumo::Game::Storage {

enum class CommitStep {
    WriteNew,    // write the new file
    SyncNew,     // flush it to the disk
    VerifyNew,   // read it back and compare it with what was meant
    KeepBackup,  // F -> F.bak
    ReplaceMain, // the new file -> F
    SyncFolder,  // flush the folder, so both renames last
};

class ArchiveFiles {
public:
    ArchiveFiles() = delete;

    // Called before each step; false stops the commit right there, as a kill would (tests).
    using StepHook = std::function<bool(CommitStep)>;

    // Writes `bytes` as the archive `main` with the steps above. False with `error` set when a step
    // fails; the files are then as that step left them, which never loses the previous archive.
    static bool Commit(const std::filesystem::path& main, std::span<const uint8_t> bytes, std::string* error,
                       const StepHook& hook = {});
    // Writes `bytes` over `main` through a new file (verified) and one rename, leaving F.bak alone.
    static bool Restore(const std::filesystem::path& main, std::span<const uint8_t> bytes,
                        std::string* error);
    // The whole file, or none when it is missing or unreadable.
    static std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path);

    // Renames `path` to the first free `path`.`tag`-<n> (n from 1), never replacing a file; the new
    // name, or none with `error` set.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path,
                                                         const std::string& tag, std::string* error);

    // F.tmp: the prefix of the new files ("-<process>-<n>" follows).
    static std::filesystem::path NewPath(const std::filesystem::path& main);
    static std::filesystem::path BackupPath(const std::filesystem::path& main);
};

} // namespace Lumo::Game::Storage
