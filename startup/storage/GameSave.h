#pragma once
// Small save back-ends that each keep one value under a file name: as a file in the persistent
// data folder, as a text in the preference store, or (mini-game builds) nowhere. Nothing in the
// game uses them; the storage manager keeps the real save. There is no object graph in C++, so a
// back-end stores the value's JSON text (the same mapping as the archive's models), and
// Serialize<T> / Deserialize<T> map a record to and from it.
#include <deque>
#include <optional>
#include <string>

#include "engine/core/Cancellation.h"
#include "engine/tasks/Task.h"

#include "startup/storage/StorageModelJson.h"

namespace Lumo::GameSave {

class IGameSave {
public:
    virtual ~IGameSave() = default;
    virtual void Serialize(const std::string& filename, const std::string& json) = 0;
    // The stored text; none stands for the empty value.
    virtual std::optional<std::string> DeserializeText(const std::string& filename) = 0;
    virtual void Delete(const std::string& filename) = 0;
    virtual bool FileExists(const std::string& filename) = 0;
    virtual std::string GetFullPath(const std::string& filename) = 0;
    virtual void WriteToDisk() = 0;
    virtual void SetUserFolder(const std::string& folderName) = 0;
    virtual std::string GetDirectory() = 0;
};

template <class T> void Serialize(IGameSave& save, const std::string& filename, const T& data) {
    save.Serialize(filename, Game::Storage::detail::ToText(data));
}
// None for the empty value; the back-ends that start from a new T give one.
template <class T> std::optional<T> Deserialize(IGameSave& save, const std::string& filename) {
    auto text = save.DeserializeText(filename);
    if (!text) return std::nullopt;
    T value{};
    Game::Storage::detail::Read(Game::Storage::detail::ParseOrdered(*text), value);
    return value;
}

// Encrypted under the save password, written through "_New_" + name with the previous file kept
// as "_Backup_" + name; a file that does not load is deleted so it is not tried twice. Errors are
// logged, never raised.
// One pending save of the queue.
struct GameSaveInfo {
    std::string filename;
    std::string json;
};

class UniversalSaveManager : public IGameSave {
public:
    // Starts the queue's loop: once a frame it writes one queued save (the file work off the main
    // thread); an error is logged and the loop goes on. It ends with the manager.
    UniversalSaveManager();
    ~UniversalSaveManager() override;
    UniversalSaveManager(const UniversalSaveManager&) = delete;
    UniversalSaveManager& operator=(const UniversalSaveManager&) = delete;
    // Serialize does not use the queue; this is its only way in.
    void Enqueue(GameSaveInfo info) { _serializeQueue.push_back(std::move(info)); }
    size_t QueuedCount() const { return _serializeQueue.size(); }

    void Serialize(const std::string& filename, const std::string& json) override;
    std::optional<std::string> DeserializeText(const std::string& filename) override;
    void Delete(const std::string& filename) override;
    bool FileExists(const std::string& filename) override;
    std::string GetFullPath(const std::string& filename) override; // creates the folder
    void WriteToDisk() override {}
    void SetUserFolder(const std::string& folderName) override { _userFolderName = folderName; }
    std::string GetDirectory() override; // persistent data folder / "UserData/" + user folder
    static std::string GetNewFilename(const std::string& filename) { return "_New_" + filename; }
    static std::string GetBackupFilename(const std::string& filename) { return "_Backup_" + filename; }

private:
    std::optional<std::string> Load(const std::string& path);
    std::string _userFolderName;
    std::deque<GameSaveInfo> _serializeQueue;
    Engine::CancellationTokenSource stop_;
};

// A plain file in the persistent data folder's user folder (not created). A missing file gives a
// new value; a file that cannot be read raises.
class PersistentSaveManager : public IGameSave {
public:
    void Serialize(const std::string& filename, const std::string& json) override;
    std::optional<std::string> DeserializeText(const std::string& filename) override;
    void Delete(const std::string& filename) override;
    bool FileExists(const std::string& filename) override;
    std::string GetFullPath(const std::string& filename) override;
    void WriteToDisk() override {}
    void SetUserFolder(const std::string& folderName) override { _userFolderName = folderName; }
    std::string GetDirectory() override;

private:
    std::string _userFolderName;
};

// A text in the preference store under the name. Delete stores the empty text (the key stays),
// which then counts as absent.
class PlayerPrefsSaveManager : public IGameSave {
public:
    void Serialize(const std::string& filename, const std::string& json) override;
    std::optional<std::string> DeserializeText(const std::string& filename) override;
    void Delete(const std::string& filename) override;
    bool FileExists(const std::string& filename) override;
    std::string GetFullPath(const std::string&) override { return {}; }
    void WriteToDisk() override;
    void SetUserFolder(const std::string&) override {}
    std::string GetDirectory() override { return {}; }
};

// Mini-game builds: nothing is stored, nothing exists.
class ByteDanceSaveManager : public IGameSave {
public:
    void Serialize(const std::string&, const std::string&) override {}
    std::optional<std::string> DeserializeText(const std::string&) override { return std::nullopt; }
    void Delete(const std::string&) override {}
    bool FileExists(const std::string&) override { return false; }
    std::string GetFullPath(const std::string&) override { return {}; }
    void WriteToDisk() override {}
    void SetUserFolder(const std::string&) override {}
    std::string GetDirectory() override { return {}; }
};
// A mini-game build's saves: a save is built and dropped. Its queue's loop takes one entry a frame
// while nothing is being saved and marks the save begun; the mini-game platform that would finish
// it is not part of this build, so the first entry taken holds the rest.
class WeChatSaveManager : public ByteDanceSaveManager {
public:
    WeChatSaveManager();
    ~WeChatSaveManager() override;
    WeChatSaveManager(const WeChatSaveManager&) = delete;
    WeChatSaveManager& operator=(const WeChatSaveManager&) = delete;
    void SetUserFolder(const std::string& folderName) override { _userFolderName = folderName; }
    // Serialize does not use the queue; this is its only way in.
    void Enqueue(GameSaveInfo info) { _serializeQueue.push_back(std::move(info)); }
    size_t QueuedCount() const { return _serializeQueue.size(); }
    bool IsSaving() const { return _isSaving; }

private:
    Engine::Task<void> SaveLoop();
    std::string _userFolderName;
    std::deque<GameSaveInfo> _serializeQueue;
    bool _isSaving = false;
    Engine::CancellationTokenSource stop_;
};

} // namespace Lumo::GameSave

namespace Lumo::Core::Storage {

// The older interface: one value under a file name.
class IStorage {
public:
    virtual ~IStorage() = default;
    virtual void Serialize(const std::string& filename, const std::string& json) = 0;
    virtual std::optional<std::string> DeserializeText(const std::string& filename) = 0;
    virtual void Delete(const std::string& filename) = 0;
    virtual bool FileExists(const std::string& filename) = 0;
    virtual std::string GetFullPath(const std::string& filename) = 0;
    virtual void WriteToDisk() = 0;
};

// A plain file, as PersistentSaveManager; it has no user folder of its own (the data folder).
class PersistentStorage : public IStorage {
public:
    void Serialize(const std::string& f, const std::string& json) override { files_.Serialize(f, json); }
    std::optional<std::string> DeserializeText(const std::string& f) override {
        return files_.DeserializeText(f);
    }
    void Delete(const std::string& f) override { files_.Delete(f); }
    bool FileExists(const std::string& f) override { return files_.FileExists(f); }
    std::string GetFullPath(const std::string& f) override { return files_.GetFullPath(f); }
    void WriteToDisk() override {}

private:
    GameSave::PersistentSaveManager files_;
};

// A preference text, as PlayerPrefsSaveManager.
class PlayerPrefsStorage : public IStorage {
public:
    void Serialize(const std::string& f, const std::string& json) override { prefs_.Serialize(f, json); }
    std::optional<std::string> DeserializeText(const std::string& f) override {
        return prefs_.DeserializeText(f);
    }
    void Delete(const std::string& f) override { prefs_.Delete(f); }
    bool FileExists(const std::string& f) override { return prefs_.FileExists(f); }
    std::string GetFullPath(const std::string&) override { return {}; }
    void WriteToDisk() override { prefs_.WriteToDisk(); }

private:
    GameSave::PlayerPrefsSaveManager prefs_;
};

} // namespace Lumo::Core::Storage
