#pragma once
// The game's save system. Start-up reads the player's archive (falling back to the backup when
// the main file is torn or damaged), fetches the cloud copy, keeps the newer one and creates one
// live object per storage model. Features take their model once with GetStorageModel, change it
// in place and call SaveData; the archive is written on the next frame (safely: see ArchiveFiles)
// and, for accounts other than visitors, uploaded at most once per upload interval unless asked
// for at once. Pausing, losing focus and quitting write at once.
//
// Writes wait for start-up: nothing is written before every model is registered, so a focus loss
// during the cloud step cannot put an empty archive over the real one. A request made while a
// write runs, or while saves are ignored, is kept and written afterwards.
//
// The state is the world's (one game per world); every operation is static and runs on the main
// thread.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>
#include <typeindex>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/singleton/MonoSingleton.h"
#include "startup/storage/Archive.h"
#include "startup/storage/ArchiveFiles.h"
#include "startup/storage/SaveCipher.h"
#include "startup/storage/StorageServices.h"

namespace Lumo::Game::Storage {

class StorageManager : public Singleton::MonoSingleton<StorageManager> {
public:
    static constexpr std::string_view ClassName = "StorageManager";
    static constexpr std::string_view FullClassName = "Lumo.Game.Storage.StorageManager";
    using ModelMap = tsl::ordered_map<std::string, ArchiveObject>;

    // The cloud, the login record and the dialogs; set before Startup.
    static void SetServices(StorageServices services);

    // Loads, merges and registers the models; completes when they are ready. A blank filename,
    // or one that is not a plain file name, raises ArgumentError "请提供有效的 filename"; a userId
    // below 1 "请提供有效的 userId". A second call raises InvalidOperationError.
    static Engine::Task<void> Startup(std::string filename, int32_t userId, std::string authId,
                                      bool autoSyncCloud, float uploadInterval);

    // The live model, or null before start-up; a class that is not a registered storage model
    // logs an error and gives null.
    template <class T> static T* GetStorageModel() { return static_cast<T*>(FindStorageModel(typeid(T))); }
    // Asks for a write on the next frame; many requests in one frame give one write.
    static void SaveData(bool uploadNow);
    // What a write did: `written` once the archive is on disk; `uploaded` once the upload it
    // asked for took it, or none was due for this account; `why` says what did not happen.
    struct WriteResult {
        bool written = false;
        bool uploaded = false;
        std::string why;
    };
    // Writes now. While another write runs or saves are ignored nothing is written (the request
    // is kept for later) and the result says so.
    static Engine::Task<WriteResult> WriteData(bool uploadNow);
    static void SetIgnoreSave(bool ignore);
    // Why the last write failed; empty when it was written (or none ran). A failed write is
    // shown to the player once (IStorageDialogs::ShowToast) and tried again every 5 s.
    static const std::string& LastWriteError();
    // Why the start-up stopped for good (files of another password, damaged files nobody agreed
    // to replace, another player's archive); empty otherwise.
    static const std::string& StartFailure();
    static const ModelMap& StorageModels();

    // The archive key of a registered model class; raises InvalidOperationError for another class.
    template <class T> static std::string Type2Key() { return Type2Key(typeid(T)); }
    static std::string Type2Key(std::type_index type);

    // Files of the save folder by name.
    static bool FileExists(const std::string& filename);
    static void Delete(const std::string& filename);
    // Writes with a read-back check (false on any failure) / the whole file (empty when missing).
    static bool WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes);
    static std::vector<uint8_t> ReadAllBytes(const std::string& path);

    // The codec. Without a cipher, one is made from the build's settings. Decoding never raises:
    // bytes that do not decipher or parse give none, with the reason in `why`; an element of an
    // unknown type, or whose data does not map, is dropped with a warning.
    static std::vector<uint8_t> EncodeData(const ArchiveContainer& container,
                                           const SaveCipher* cipher = nullptr);
    static std::optional<ArchiveContainer> DecodeData(std::span<const uint8_t> bytes,
                                                      const SaveCipher* cipher = nullptr,
                                                      std::string* why = nullptr);
    static std::optional<ArchiveContainer> ConvertToArchiveContainer(std::span<const uint8_t> plain,
                                                                     std::string* why = nullptr);
    // The compact JSON text of a container, members in archive order.
    static std::string ToJsonText(const ArchiveContainer& container);
    // The same text as bytes after `room` bytes left for a header. EncodeData is this with the
    // cipher's header room, then SaveCipher::EncryptInPlace.
    static std::vector<uint8_t> ToJsonBytes(const ArchiveContainer& container, size_t room = 0);

    // "UserData"/filename under the persistent data folder (created when missing).
    static std::string GetFullPath(const std::string& filename);
    static std::string GetNewFilename(const std::string& filename) { return filename + ".tmp"; }
    static std::string GetBackupFilename(const std::string& filename) { return filename + ".bak"; }

    // State seen from outside (tests, tools).
    static int32_t Progress();
    // The archive's main file (GetFullPath of the start-up's filename); empty before start-up.
    static std::string ArchivePath();
    static bool IsSaving();
    static bool HasSaveRequest();
    static bool IsStarted();
    // Called before each file step of a write (tests simulate a kill with it).
    static void SetCommitHook(ArchiveFiles::StepHook hook);

    void Init() {}

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnAppQuit() override;

private:
    static void* FindStorageModel(std::type_index type);
    static void OnHide();
};

} // namespace Lumo::Game::Storage
