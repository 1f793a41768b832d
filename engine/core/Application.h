#pragma once
// Process-level settings and notices. Settings that only matter on a device keep their value.
#include <filesystem>
#include <string>

namespace Engine {

class Application {
public:
    // Where the game keeps its files (preferences, saves, caches).
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path p);
    // Takes the lock file "game.lock" in the data folder, so two running games never write one
    // folder. False, with `error` saying who holds it, when another process does. Held until the
    // process ends or UnlockPersistentDataPath; taking it again for the same folder is fine.
    static bool LockPersistentDataPath(std::string* error);
    static void UnlockPersistentDataPath();
    static bool HoldsPersistentDataLock();
    // Files that may be deleted between runs (the device's cache folder): PersistentDataPath()/cache
    // unless set.
    static std::filesystem::path TemporaryCachePath();
    static void SetTemporaryCachePath(std::filesystem::path p);
    // Read-only data shipped with the game: ContentPath()/data unless set.
    static std::filesystem::path StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::filesystem::path p);
    // Where the content (catalogue, templates, config) is read from.
    static const std::filesystem::path& ContentPath();
    static void SetContentPath(std::filesystem::path p);

    static void Quit();
    static bool IsQuitting();
    static bool IsPlaying();
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);

    static std::string Version();
    static void SetVersion(std::string v);
    static std::string Platform(); // "Linux" here, "Android" on a phone

    static bool runInBackground;
    static int sleepTimeout; // -1: never sleep
    static bool multiTouchEnabled;
};

} // namespace Engine
