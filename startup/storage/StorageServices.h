#pragma once
// What the storage manager needs from the rest of the launch, as small interfaces: the cloud's
// save functions, the login record and the alert dialog with the exit. The game hands in the real
// ones; tests hand in fakes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"

namespace Lumo::Game::Storage {

// The backend's answer codes the manager tells apart.
inline constexpr int32_t kCloudSuccess = 0;
inline constexpr int32_t kCloudFileNotExist = 13;

struct SaveCloudAnswer {
    int32_t errorCode = kCloudSuccess;
    std::string errorName = "Success"; // the code's name, or its number when it has none
    std::string errorMessage{};        // the failure's text, when there is one
    bool noAnswer = false;             // the backend did not answer in time
};

// The cloud copy's info: where it lies, its hash and its save counter.
struct SaveCloudInfo : SaveCloudAnswer {
    std::string url;
    std::string hash;
    int32_t progress = 0;
};

struct SaveCloudDownload {
    SaveCloudAnswer answer;
    std::vector<uint8_t> bytes; // empty unless the download succeeded and its hash matched
    bool damaged = false;       // bytes came, but not those the hash names
};

class ISaveCloud {
public:
    virtual ~ISaveCloud() = default;
    virtual Engine::Task<SaveCloudInfo> GetGameSaveInfoV2(int32_t userId) = 0;
    virtual Engine::Task<SaveCloudDownload> DownloadGameSaveV2(SaveCloudInfo info) = 0;
    virtual Engine::Task<SaveCloudAnswer> UploadGameSaveV3(int32_t userId, std::string authId,
                                                           std::vector<uint8_t> bytes, int32_t progress) = 0;
};

// The part of the login record the manager reads.
class ILoginRecord {
public:
    virtual ~ILoginRecord() = default;
    virtual bool IsVisitor() const = 0;
    // The login's identity now (an account bound during the session has a new one); empty: the
    // one given at start-up.
    virtual std::string AuthId() const { return {}; }
};

class IStorageDialogs {
public:
    virtual ~IStorageDialogs() = default;
    // The one-button alert; `onPress` runs when the player presses its button.
    virtual void ShowAlert(std::string content, std::string buttonText, std::function<void()> onPress) = 0;
    virtual void ExitGame() = 0;
    // A short notice that needs no answer (a save that could not be written); none by default.
    virtual void ShowToast(std::string content) { (void)content; }
};

struct StorageServices {
    std::shared_ptr<ISaveCloud> cloud;         // none: no cloud step, no upload
    std::shared_ptr<const ILoginRecord> login; // none: counts as a visitor (no upload)
    std::shared_ptr<IStorageDialogs> dialogs;  // none: alerts go to the log only
    // False when nobody answers a dialog (a headless run): what needs the player's word ends the
    // game at once instead.
    bool playerAnswers = true;
    // With nobody to answer, a failed cloud step is tried again after each delay in turn (seconds
    // of game time); when they are used up the start-up stops, naming the failure.
    std::vector<double> autoRetryDelays{1, 2, 3};
};

} // namespace Lumo::Game::Storage
