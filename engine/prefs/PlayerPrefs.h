#pragma once
// The key-value preference store. Values are kept in memory from the first use and written to
// Application::PersistentDataPath()/prefs.json by Save(), atomically: a crash during a save leaves
// the previous file (and its backup prefs.json.bak) whole. A file that cannot be read is logged,
// set aside under another name (never deleted) and the backup, or an empty store, is used instead.
// Each world has its own store, read again from disk after a reset. The store is flat: a file nested
// deeper than kMaxDepth or larger than kMaxFileBytes counts as unreadable. Texts and keys must be
// valid UTF-8; a setter refuses (and logs) anything else, so a bad value never breaks saving.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class PlayerPrefs {
public:
    static constexpr int kMaxDepth = 16;
    static constexpr size_t kMaxFileBytes = 8u << 20;

    static bool HasKey(std::string_view key);
    // A key that is absent or holds another kind of value gives the default.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store to disk; false (and a logged error) when it cannot.
    static bool Save();

    // The files used ("prefs.json" in the data folder, and its backup).
    static std::string FilePath();
    static std::string BackupPath();
};

} // namespace Engine
