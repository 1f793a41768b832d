/*
 * Keeps one JSON text per file name in several interchangeable back-ends. The encrypted one seals
 * the text and rotates it through a new and a backup copy, either at once in Serialize or from a
 * queue that a frame loop drains; both ways end in WriteRotated. Its reading tries the main file,
 * then the backup, and returns only text that deciphers and parses. The plain-file and preference
 * back-ends skip cipher and backup and start a missing value from "{}". Both frame loops start in
 * their manager's constructor and are cancelled by its destructor.
 */
#include "startup/storage/GameSave.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tasks/Tasks.h"
#include "startup/storage/ArchiveFiles.h"
#include "startup/storage/SaveCipher.h"

namespace Lumo::GameSave {
namespace {

namespace fs = std::filesystem;
using Engine::Log;

// A view, not a copy: the string must outlive the span and stay unchanged while it is used.
std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

void WriteWhole(const fs::path& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test matters: buffered bytes may reach the disk only here, so a full disk
    // can show up as late as this. The one test also catches a failed open or write.
    out.close();
    if (!out) throw std::runtime_error("cannot write \"" + path.string() + "\"");
}

} // namespace

namespace {

// The file steps of a save: the new copy, the old file kept as backup, the new copy over the file.
void WriteRotated(const fs::path& main, const fs::path& fresh, const fs::path& backup,
                  const std::vector<uint8_t>& sealed) {
    // The new copy is written first, so a failed write throws while the old file is still
    // untouched.
    WriteWhole(fresh, sealed);
    if (fs::exists(fresh)) {
        // On a first save there is no main file and so no backup. The order is fixed: once the
        // main file is overwritten, its old content is left only in the backup.
        if (fs::exists(main)) fs::copy_file(main, backup, fs::copy_options::overwrite_existing);
        fs::copy_file(fresh, main, fs::copy_options::overwrite_existing);
    }
}

Engine::Task<void> DrainQueue(std::deque<GameSaveInfo>& queue, UniversalSaveManager& self) {
    for (;;) {
        auto yield = Engine::Yield();
        // The waits come before the empty test, so the `continue` below cannot spin without giving
        // up the thread.
        co_await yield;
        auto next = Engine::NextFrame();
        co_await next;
        if (queue.empty()) continue;
        GameSaveInfo info = std::move(queue.front());
        // The entry leaves the queue before it is written, so a save that fails is logged and not
        // tried again.
        queue.pop_front();
        try {
            auto sealed = std::make_shared<const std::vector<uint8_t>>(
                Game::Storage::SaveCipher::FromSettings().Encrypt(Bytes(info.json)));
            // Paths are worked out before the worker starts because GetFullPath reads the user
            // folder, which may change meanwhile. For "a.json" they end in "a.json", "_New_a.json"
            // and "_Backup_a.json".
            const fs::path main = self.GetFullPath(info.filename);
            const fs::path fresh = self.GetFullPath(UniversalSaveManager::GetNewFilename(info.filename));
            const fs::path backup = self.GetFullPath(UniversalSaveManager::GetBackupFilename(info.filename));
            // The lambda owns copies of the paths and a share of the sealed bytes, so the worker
            // never touches the manager or its queue.
            auto write = Engine::RunOnWorker([main, fresh, backup, sealed] {
                WriteRotated(main, fresh, backup, *sealed);
                return true;
            });
            co_await write;
        } catch (const Engine::OperationCanceledException&) {
            // Cancellation must leave the loop; the handler below would log it as an error and
            // carry on.
            throw;
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

} // namespace

UniversalSaveManager::UniversalSaveManager() {
    Engine::CancellationScope scope(stop_.Token());
    DrainQueue(_serializeQueue, *this).Forget();
}

UniversalSaveManager::~UniversalSaveManager() {
    stop_.Cancel();
}

WeChatSaveManager::WeChatSaveManager() {
    Engine::CancellationScope scope(stop_.Token());
    SaveLoop().Forget();
}

WeChatSaveManager::~WeChatSaveManager() {
    stop_.Cancel();
}

// An entry is taken only while _isSaving is false, and the flag is not reset here. With three
// entries queued, the first is dropped, IsSaving turns true and QueuedCount stays at 2.
Engine::Task<void> WeChatSaveManager::SaveLoop() {
    for (;;) {
        auto next = Engine::NextFrame();
        co_await next;
        if (_isSaving || _serializeQueue.empty()) continue;
        _serializeQueue.pop_front();
        _isSaving = true;
    }
}

std::string UniversalSaveManager::GetDirectory() {
    return (Engine::Application::PersistentDataPath() / ("UserData/" + _userFolderName)).string();
}

std::string UniversalSaveManager::GetFullPath(const std::string& filename) {
    const fs::path folder = GetDirectory();
    std::error_code ec;
    // A failure to create the folder is not reported here; a later write into it then throws from
    // WriteWhole.
    fs::create_directories(folder, ec);
    return (folder / filename).string();
}

void UniversalSaveManager::Serialize(const std::string& filename, const std::string& json) {
    try {
        // Sealing comes before any file step, so a missing or invalid save password leaves the
        // files as they were.
        const auto sealed = Game::Storage::SaveCipher::FromSettings().Encrypt(Bytes(json));
        WriteRotated(GetFullPath(filename), GetFullPath(GetNewFilename(filename)),
                     GetFullPath(GetBackupFilename(filename)), sealed);
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

std::optional<std::string> UniversalSaveManager::Load(const std::string& path) {
    try {
        auto bytes = Game::Storage::ArchiveFiles::Read(path);
        // A missing or empty file gives none without a log entry; the failures below throw to this
        // method's own handler, which logs them and gives none as well.
        if (!bytes || bytes->empty()) return std::nullopt;
        std::string why;
        auto plain = Game::Storage::SaveCipher::FromSettings().Decrypt(*bytes, &why);
        if (!plain) throw std::runtime_error("\"" + path + "\" cannot be deciphered: " + why);
        std::string text(plain->begin(), plain->end());
        if (!nlohmann::json::accept(text)) throw std::runtime_error("\"" + path + "\" does not hold JSON");
        return text;
    } catch (const std::exception& e) {
        Log::Exception(e);
        return std::nullopt;
    }
}

std::optional<std::string> UniversalSaveManager::DeserializeText(const std::string& filename) {
    const std::string main = GetFullPath(filename), backup = GetFullPath(GetBackupFilename(filename));
    std::error_code ec;
    if (fs::exists(main, ec)) {
        if (auto v = Load(main)) return v;
        // Once the bad main file is gone, the next save finds nothing to copy over the backup, so
        // the good backup lasts until the save after that. A value loaded from the backup is not
        // copied back to the main file.
        fs::remove(main, ec);
    }
    if (fs::exists(backup, ec)) {
        if (auto v = Load(backup)) return v;
        fs::remove(backup, ec);
    }
    return std::nullopt;
}

void UniversalSaveManager::Delete(const std::string& filename) {
    std::error_code ec;
    fs::remove(GetFullPath(filename), ec);
}

bool UniversalSaveManager::FileExists(const std::string& filename) {
    std::error_code ec;
    return fs::exists(GetFullPath(filename), ec);
}

std::string PersistentSaveManager::GetDirectory() {
    return (Engine::Application::PersistentDataPath() / _userFolderName).string();
}

std::string PersistentSaveManager::GetFullPath(const std::string& filename) {
    return (fs::path(GetDirectory()) / filename).string();
}

void PersistentSaveManager::Serialize(const std::string& filename, const std::string& json) {
    try {
        // The text is written in place, unencrypted and without a backup. A missing folder makes
        // the open fail, which ends up in the log.
        WriteWhole(GetFullPath(filename), Bytes(json));
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

std::optional<std::string> PersistentSaveManager::DeserializeText(const std::string& filename) {
    const std::string path = GetFullPath(filename);
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::string("{}"); // a new value
    auto bytes = Game::Storage::ArchiveFiles::Read(path);
    // Thrown outside any handler, so it reaches the caller: an unreadable file is not mistaken for
    // a new value.
    if (!bytes) throw std::runtime_error("cannot read \"" + path + "\"");
    return std::string(bytes->begin(), bytes->end());
}

void PersistentSaveManager::Delete(const std::string& filename) {
    std::error_code ec;
    fs::remove(GetFullPath(filename), ec);
}

bool PersistentSaveManager::FileExists(const std::string& filename) {
    std::error_code ec;
    return fs::exists(GetFullPath(filename), ec);
}

void PlayerPrefsSaveManager::Serialize(const std::string& filename, const std::string& json) {
    Engine::PlayerPrefs::SetString(filename, json);
}

std::optional<std::string> PlayerPrefsSaveManager::DeserializeText(const std::string& filename) {
    std::string text = Engine::PlayerPrefs::GetString(filename);
    if (text.empty()) return std::string("{}"); // a new value
    return text;
}

void PlayerPrefsSaveManager::Delete(const std::string& filename) {
    // The key test keeps Delete from creating an empty entry for a name that was never stored.
    if (Engine::PlayerPrefs::HasKey(filename)) Engine::PlayerPrefs::SetString(filename, "");
}

bool PlayerPrefsSaveManager::FileExists(const std::string& filename) {
    // Judged by the text and not by HasKey, because a deleted name keeps its key with an empty
    // text.
    return !Engine::PlayerPrefs::GetString(filename).empty();
}

void PlayerPrefsSaveManager::WriteToDisk() {
    Engine::PlayerPrefs::Save();
}

} // namespace Lumo::GameSave
