#include "startup/storage/StorageManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tasks/Tasks.h"
#include "framework/base/Exceptions.h"
#include "framework/utils/TimeUtil.h"
#include "startup/storage/StorageModelJson.h"

namespace Lumo::Game::Storage {
namespace {

namespace fs = std::filesystem;
using Engine::Log;

struct StorageState final : Engine::WorldService {
    StorageServices services;
    std::optional<SaveCipher> cipher;
    int32_t progress = 0;
    int32_t userId = 0;
    std::string authId;
    std::string filename;
    bool autoSyncCloud = false;
    bool uploadNow = false;
    float uploadInterval = 600;
    double lastUploadTime = 0;
    bool ignoreSave = false;
    StorageManager::ModelMap models;
    bool isSaving = false;
    bool hasSaveReq = false;
    int32_t reqCountDuringSaving = 0;
    bool isPassDownloadCheck = false;
    bool isPassDownloadFile = false;
    bool cloudStepDone = false; // some run of the cloud step has ended it (passed, or found no copy)
    bool localGood = false;     // a local archive of this user was read: an unreadable cloud copy is no copy
    bool progressAtLimit = false; // the counter has reached the largest int32 and is said so once
    std::optional<ArchiveContainer> remoteData;
    bool started = false;
    bool registered = false; // every model is in `models`: writes may run
    ArchiveFiles::StepHook commitHook;
    // The last write's failure (empty: it was written). A failure is told to the player once per
    // streak and written again after kWriteRetrySeconds.
    std::string lastWriteError;
    double retryAt = -1;      // unscaled seconds
    std::string startFailure; // why the start-up stopped; empty while it runs or once it is done
    size_t cloudRetries = 0;  // retries of the cloud step a headless run has made
    int damagedCloudRuns = 0; // runs whose cloud copy came damaged or unreadable
    // The progress of a cloud copy that could not be used: the counter goes past it, so the next
    // upload replaces the server's copy instead of yielding to it.
    int32_t unusableCloudProgress = 0;
    // Local files that read under no password: only a cloud copy or the player's word goes on.
    std::string localUnreadable;
    // The file steps of the running write, done on a worker; a quit waits for them.
    std::shared_future<void> commitInFlight;
};

constexpr double kWriteRetrySeconds = 5;
// A cloud copy that comes back damaged this often, with no local archive, offers a new save.
constexpr int kDamagedCloudRuns = 3;
// A quit waits this long for the running write's file steps (real time: they are disk work).
constexpr std::chrono::seconds kQuitCommitWait{30};

StorageState& State() {
    return Engine::World::Get().Service<StorageState>();
}

bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// A name inside the save folder: no separators, nothing that walks out of it.
bool IsPlainFileName(const std::string& s) {
    return s.find_first_of("/\\") == std::string::npos && s.find('\0') == std::string::npos && s != "." &&
           s != "..";
}

const SaveCipher& CipherOr(const SaveCipher* cipher, std::optional<SaveCipher>& own) {
    if (cipher) return *cipher;
    own.emplace(SaveCipher::FromSettings());
    return *own;
}

void Alert(StorageState& s, std::string content, std::string button, std::function<void()> onPress) {
    Log::Warning(content);
    if (s.services.dialogs)
        s.services.dialogs->ShowAlert(std::move(content), std::move(button), std::move(onPress));
}

// "line L, column C" of byte `at` (counted from 1, as the JSON library reports it) of a text.
std::string TextPlace(std::span<const uint8_t> text, size_t at) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool IsClassName(const std::string& s) {
    return !s.empty() && s.size() <= 200 && std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '+' || c == '`';
    });
}

std::optional<int32_t> Int32Member(const nlohmann::ordered_json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    const auto v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
}

// A file of the save folder as it lies on the disk: missing, or its bytes (none when unreadable).
struct LocalFile {
    std::filesystem::path path;
    bool present = false;
    std::optional<std::vector<uint8_t>> bytes;
    std::string why; // why it does not decode
};

LocalFile ReadLocal(const fs::path& path) {
    LocalFile f;
    f.path = path;
    std::error_code ec;
    f.present = fs::exists(fs::symlink_status(path, ec));
    if (f.present && fs::is_regular_file(path, ec)) f.bytes = ArchiveFiles::Read(path);
    return f;
}

struct LocalArchive {
    std::optional<ArchiveContainer> archive;
    bool passwordFitsNone = false; // archive-shaped files are present and none fits this password
    std::string damaged;           // files were present and none reads: what was found
};

// The shape of an enciphered archive: a salt, a vector and whole blocks. Bytes of another shape
// are no archive of any password: they are damage.
bool ArchiveShaped(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 96 && (bytes.size() - 64) % 32 == 0;
}

// A file that cannot be read is kept under a name of its own, so no later write rotates it away.
// False when it is still in its place.
bool SetAsideUnreadable(const LocalFile& f, const char* role) {
    if (!f.present) return true;
    std::string error;
    const std::string what = "storage: the save " + std::string(role) + " \"" + f.path.string() +
                             "\" cannot be read (" + f.why + ")";
    if (auto to = ArchiveFiles::SetAside(f.path, "unreadable", &error)) {
        Log::Warning(what + "; it is kept as \"" + to->string() + "\"");
        return true;
    }
    Log::Warning(what + " and cannot be set aside: " + error);
    return false;
}

// Local archive: the main file, else the backup (which then becomes the main file again).
LocalArchive LoadLocal(StorageState& s) {
    const fs::path mainPath = StorageManager::GetFullPath(s.filename);
    LocalFile main = ReadLocal(mainPath);
    auto decode = [&](LocalFile& f) -> std::optional<ArchiveContainer> {
        if (!f.present) return std::nullopt;
        if (!f.bytes) {
            f.why = "not a file that can be read";
            return std::nullopt;
        }
        return StorageManager::DecodeData(*f.bytes, &*s.cipher, &f.why);
    };
    auto restore = [&](const LocalFile& broken, const LocalFile& from,
                       ArchiveContainer archive) -> LocalArchive {
        const bool mainFree = SetAsideUnreadable(broken, "archive");
        Log::Warning("the save archive was restored from its backup \"" + from.path.string() +
                     "\" (progress " + std::to_string(archive.progress) + ")");
        std::string error;
        if (mainFree && !ArchiveFiles::Restore(mainPath, *from.bytes, &error))
            Log::Warning("the backup could not be written back as the main archive: " + error);
        return {std::move(archive), false, {}};
    };
    std::optional<ArchiveContainer> fromMain = decode(main);
    if (fromMain && fromMain->userId == s.userId) return {std::move(fromMain), false, {}};
    LocalFile backup = ReadLocal(ArchiveFiles::BackupPath(mainPath));
    if (fromMain) {
        // A damaged byte can change the user id: the backup that reads and names this player is
        // the player's archive; without one the main file's verdict stands.
        auto own = decode(backup);
        if (!own || own->userId != s.userId) return {std::move(fromMain), false, {}};
        main.why = "it names user " + std::to_string(fromMain->userId) + ", not " + std::to_string(s.userId);
        return restore(main, backup, std::move(*own));
    }
    if (auto archive = decode(backup)) return restore(main, backup, std::move(*archive));
    // Neither reads; both are kept aside. Archive-shaped files none of which is this password's may
    // be another build's or damaged (without a MAC the two look alike); anything else is damage.
    bool shaped = false, fits = false;
    for (const LocalFile* f : {&main, &backup}) {
        if (!f->bytes) continue;
        shaped = shaped || ArchiveShaped(*f->bytes);
        fits = fits || s.cipher->PasswordFits(*f->bytes);
    }
    LocalArchive out;
    out.passwordFitsNone = shaped && !fits;
    if (main.present || backup.present) {
        out.damaged = std::string(main.present ? "the archive (" + main.why + ")" : "no archive") + " and " +
                      (backup.present ? "its backup (" + backup.why + ")" : "no backup");
    }
    SetAsideUnreadable(main, "archive");
    SetAsideUnreadable(backup, "backup");
    return out;
}

// The start-up cannot go on: the player is told and the game ends; with nobody to answer (a
// headless run) it ends at once, with the reason kept for the exit.
Engine::Task<void> StopStartUp(StorageState& s, const std::string& why, std::string playerText) {
    Log::Error("storage: " + why + "; start-up stops");
    s.startFailure = why;
    if (!s.services.playerAnswers) {
        if (s.services.dialogs)
            s.services.dialogs->ExitGame();
        else
            Engine::Application::Quit();
    } else {
        Alert(s, std::move(playerText), "退出游戏", [] {
            if (auto& d = State().services.dialogs) d->ExitGame();
        });
    }
    auto never = Engine::WaitUntil([] { return false; });
    co_await never;
}

Engine::Task<void> DownloadFile();

void ShowDownloadRetry(StorageState& s, const std::string& codeName) {
    Alert(s, "存档下载失败，请检查网络连接是否正常！\n" + codeName, "重试", [] {
        Engine::DetachedScope detached;
        DownloadFile().Forget();
    });
}

std::string CauseOf(const SaveCloudAnswer& a) {
    return a.errorMessage.empty() ? a.errorName : a.errorName + ": " + a.errorMessage;
}

// A failed run of the cloud step: the player is offered a retry; a headless run retries after its
// next delay and, once they are used up, stops with the cause.
void RetryDownload(StorageState& s, const std::string& codeName, const std::string& cause) {
    if (s.services.playerAnswers) {
        ShowDownloadRetry(s, codeName);
        return;
    }
    Engine::DetachedScope detached;
    const auto& delays = s.services.autoRetryDelays;
    if (s.cloudRetries >= delays.size()) {
        StopStartUp(s,
                    "the cloud copy cannot be fetched (" + cause + ") after " +
                        std::to_string(s.cloudRetries) + " retries",
                    {})
            .Forget();
        return;
    }
    const double delay = delays[s.cloudRetries++];
    Log::Warning("storage: the cloud step failed (" + cause + "); headless run: retry " +
                 std::to_string(s.cloudRetries) + " of " + std::to_string(delays.size()) + " in " +
                 std::to_string(static_cast<int>(delay)) + " s");
    [](double seconds) -> Engine::Task<void> {
        auto wait = Engine::Delay(seconds);
        co_await wait;
        DownloadFile().Forget();
    }(delay)
                              .Forget();
}

// With no local archive a cloud copy that keeps coming back damaged can only be replaced: the
// player may start a new save, which the next upload puts over it.
void OfferNewSaveOverTheCloudCopy(StorageState& s, int32_t cloudProgress) {
    Alert(s, "云端存档已损坏，无法读取。点击“开始新存档”将以新的存档开始游戏。", "开始新存档",
          [cloudProgress] {
              StorageState& st = State();
              Log::Info("storage: the player agreed to start a new save in place of the damaged cloud copy");
              st.unusableCloudProgress = std::max(st.unusableCloudProgress, cloudProgress);
              st.cloudStepDone = true;
          });
}

Engine::Task<void> WaitForPassedDownload(StorageState& s) {
    auto passed = Engine::WaitUntil([&s] { return s.cloudStepDone; });
    co_await passed;
}

// One run of the cloud step; the alert's button starts the next one.
Engine::Task<void> DownloadFile() {
    StorageState& s = State();
    if (!s.autoSyncCloud) {
        s.cloudStepDone = true;
        co_return;
    }
    if (!s.services.cloud) {
        Log::Info("storage: no cloud service, the cloud copy is not read");
        s.cloudStepDone = true;
        co_return;
    }
    auto infoCall = s.services.cloud->GetGameSaveInfoV2(s.userId);
    const SaveCloudInfo info = co_await infoCall;
    // A retry that finds no copy ends the step too, or the run waiting behind the alert would
    // wait for ever.
    if (info.errorCode == kCloudFileNotExist) {
        s.cloudStepDone = true;
        co_return;
    }
    // A cloud copy at progress 0 holds no write: it is no copy, not a failure to retry for ever.
    if (info.errorCode == kCloudSuccess && info.progress <= 0) {
        Log::Info("storage: the cloud copy is at progress 0 and is not used");
        s.cloudStepDone = true;
        co_return;
    }
    s.isPassDownloadCheck = info.errorCode == kCloudSuccess;
    if (!s.isPassDownloadCheck) {
        RetryDownload(s, info.errorName, "the cloud copy's info: " + CauseOf(info));
        auto wait = WaitForPassedDownload(s);
        co_await wait;
        co_return;
    }
    auto downloadCall = s.services.cloud->DownloadGameSaveV2(info);
    const SaveCloudDownload d = co_await downloadCall;
    s.remoteData.reset();
    bool foreign = false;
    std::string damage; // why the copy that came cannot be used
    if (d.damaged) damage = "the cloud copy fails its hash check";
    if (d.answer.errorCode == kCloudSuccess && !d.bytes.empty()) {
        std::string why;
        s.remoteData = StorageManager::DecodeData(d.bytes, &*s.cipher, &why);
        if (!s.remoteData) damage = "the cloud copy cannot be read (" + why + ")";
    }
    if (!damage.empty()) {
        if (s.localGood) {
            // Retrying brings the same bytes again: with a good local archive it counts as none,
            // and the first upload puts the local archive over it.
            Log::Warning(
                "storage: " + damage +
                "; the local archive is kept, the cloud copy is not used and the next upload replaces it");
            s.unusableCloudProgress = std::max(s.unusableCloudProgress, info.progress);
            s.cloudStepDone = true;
            co_return;
        }
        Log::Warning("storage: " + damage);
        if (s.services.playerAnswers && ++s.damagedCloudRuns >= kDamagedCloudRuns) {
            OfferNewSaveOverTheCloudCopy(s, info.progress);
            auto wait = WaitForPassedDownload(s);
            co_await wait;
            co_return;
        }
    }
    if (s.remoteData) {
        // The cloud copy must be this account's own.
        if (s.remoteData && s.remoteData->userId != s.userId) {
            Log::Warning("storage: the cloud copy belongs to user " + std::to_string(s.remoteData->userId) +
                         ", not " + std::to_string(s.userId) + "; it is not used");
            s.remoteData.reset();
            foreign = true;
        }
    }
    s.isPassDownloadFile = foreign || (d.answer.errorCode == kCloudSuccess && s.remoteData.has_value());
    if (s.isPassDownloadFile) s.cloudStepDone = true;
    if (!s.isPassDownloadFile) {
        RetryDownload(s, d.answer.errorName, damage.empty() ? "the download: " + CauseOf(d.answer) : damage);
        auto wait = WaitForPassedDownload(s);
        co_await wait;
    }
}

Engine::Task<std::optional<ArchiveContainer>> LoadData() {
    StorageState& s = State();
    LocalArchive found = LoadLocal(s);
    s.localUnreadable.clear();
    if (found.passwordFitsNone) {
        // Without a MAC a wrong password and damage look alike. The files are kept aside; the cloud
        // copy, or else a new save the player agrees to, takes their place.
        s.localUnreadable = "the save files in \"" + StorageManager::GetFullPath(s.filename) +
                            "\" read under no password of this build: " + found.damaged +
                            "; they were written under another build's save password, or they are damaged; "
                            "they are kept aside under their own names";
        Log::Warning("storage: " + s.localUnreadable);
    } else if (!found.damaged.empty()) {
        // Damaged files, kept aside: a new save starts only when the player agrees to it.
        const std::string what = "the save files in \"" + StorageManager::GetFullPath(s.filename) +
                                 "\" are damaged and cannot be read: " + found.damaged +
                                 "; they are kept aside under their own names";
        if (!s.services.playerAnswers) {
            auto stop = StopStartUp(s, what + "; no new save is started without the player's consent", {});
            co_await stop;
        }
        Log::Warning("storage: " + what);
        auto agreed = std::make_shared<bool>(false);
        Alert(s, "本机存档已损坏，无法读取（原文件已另行保存）。点击“开始新存档”将以新的存档开始游戏。",
              "开始新存档", [agreed] { *agreed = true; });
        auto wait = Engine::WaitUntil([agreed] { return *agreed; });
        co_await wait;
        Log::Info("storage: the player agreed to start a new save");
    }
    std::optional<ArchiveContainer> local = std::move(found.archive);
    if (local && local->userId != s.userId) {
        auto stop = StopStartUp(s,
                                "the save archive names user " + std::to_string(local->userId) + ", not " +
                                    std::to_string(s.userId),
                                "检测到您的存档数据存在作弊行为！");
        co_await stop;
    }
    s.remoteData.reset();
    s.isPassDownloadCheck = s.isPassDownloadFile = s.cloudStepDone = false;
    s.localGood = local.has_value();
    auto download = DownloadFile();
    co_await download;
    std::optional<ArchiveContainer> remote = std::move(s.remoteData);
    s.remoteData.reset();
    if (!s.localUnreadable.empty()) {
        if (remote) {
            Log::Info("storage: the cloud copy (progress " + std::to_string(remote->progress) +
                      ") is used in place of the unreadable save files");
            co_return remote;
        }
        if (!s.services.playerAnswers) {
            auto stop = StopStartUp(
                s,
                s.localUnreadable +
                    "; there is no cloud copy, and no new save is started without the player's consent",
                {});
            co_await stop;
        }
        auto agreed = std::make_shared<bool>(false);
        Alert(s,
              "无法读取本机存档：存档密码与当前版本不符，或存档已损坏（原文件已另行保存），云端也没有存档。"
              "点击“开始新存档”将以新的存档开始游戏。",
              "开始新存档", [agreed] { *agreed = true; });
        auto wait = Engine::WaitUntil([agreed] { return *agreed; });
        co_await wait;
        Log::Info("storage: the player agreed to start a new save");
        co_return std::nullopt;
    }
    if (!remote) co_return local;
    if (!local) co_return remote;
    if (remote->progress >= 1 && local->progress < remote->progress) {
        Log::Info("storage: the cloud copy (progress " + std::to_string(remote->progress) +
                  ") is newer than the local one (" + std::to_string(local->progress) + ")");
        co_return remote;
    }
    co_return local;
}

Engine::Task<void> RegisterAllStorageModel() {
    StorageState& s = State();
    s.models.clear();
    auto load = LoadData();
    std::optional<ArchiveContainer> archive = co_await load;
    if (archive) {
        s.progress = archive->progress;
        for (auto& o : archive->archiveObjects)
            s.models[o.assembly + "|" + o.type] = std::move(o);
    }
    if (s.unusableCloudProgress > s.progress) {
        Log::Info("storage: the save counter goes on from the unusable cloud copy's progress " +
                  std::to_string(s.unusableCloudProgress) + ", so the next upload replaces it");
        s.progress = s.unusableCloudProgress;
    }
    for (const auto& t : StorageModelRegistry::Global().Types())
        if (!s.models.contains(t->Key()))
            s.models.emplace(t->Key(), ArchiveObject{t->create(), t->assembly, t->type, t.get()});
    s.registered = true;
}

// Why the upload did not take this copy; empty when it did, or when none is due.
Engine::Task<std::string> UploadFile(bool uploadToCloud, int32_t progress,
                                     std::shared_ptr<const std::vector<uint8_t>> bytes, bool uploadNow) {
    StorageState& s = State();
    if (!uploadToCloud || !s.services.cloud || !s.services.login || s.services.login->IsVisitor())
        co_return std::string();
    const double now = Utils::TimeUtil::CurrentUnixTime();
    if (!uploadNow && now - s.lastUploadTime <= s.uploadInterval) co_return std::string();
    s.lastUploadTime = now;
    auto infoCall = s.services.cloud->GetGameSaveInfoV2(s.userId);
    const SaveCloudInfo info = co_await infoCall;
    if (info.errorCode != kCloudSuccess && info.errorCode != kCloudFileNotExist)
        co_return "the cloud copy cannot be checked (" + CauseOf(info) + ")";
    if (info.progress >= progress) {
        // Another device has written further: this copy is not sent over it.
        Log::Warning("storage: the cloud copy (progress " + std::to_string(info.progress) +
                     ") is not older than this save (" + std::to_string(progress) + "); it is not uploaded");
        co_return "the cloud copy is not older";
    }
    // The login's identity: an account bound during the session uploads under its new one.
    std::string authId = s.services.login->AuthId();
    if (authId.empty()) authId = s.authId;
    auto upload = s.services.cloud->UploadGameSaveV3(s.userId, std::move(authId), *bytes, progress);
    const SaveCloudAnswer answer = co_await upload;
    if (answer.errorCode == kCloudSuccess) co_return std::string();
    Log::Warning("storage: the upload of progress " + std::to_string(progress) + " failed (" +
                 CauseOf(answer) + "); the next write uploads again");
    co_return "the upload failed (" + CauseOf(answer) + ")";
}

Engine::Task<StorageManager::WriteResult> WriteFile(std::string filename,
                                                    std::shared_ptr<const std::vector<uint8_t>> bytes,
                                                    int32_t progress, bool uploadToCloud, bool uploadNow) {
    StorageManager::WriteResult out;
    if (IsBlank(filename)) {
        Log::Error("Please enter filename.");
        out.why = "no file name";
        co_return out;
    }
    StorageState& s = State();
    const fs::path main = StorageManager::GetFullPath(filename);
    std::pair<bool, std::string> result;
    if (Engine::Application::IsQuitting() || Engine::World::Get().IsShuttingDown()) {
        // No frame comes after this one: write here and now, and leave the upload to the next start.
        result.first = ArchiveFiles::Commit(main, *bytes, &result.second, s.commitHook);
        uploadToCloud = false;
    } else {
        // A quit while this runs waits for these file steps before it writes its own.
        auto done = std::make_shared<std::promise<void>>();
        s.commitInFlight = done->get_future().share();
        auto job = Engine::RunOnWorker([main, bytes, hook = s.commitHook, done] {
            std::pair<bool, std::string> r;
            try {
                r.first = ArchiveFiles::Commit(main, *bytes, &r.second, hook);
            } catch (...) {
                done->set_value();
                throw;
            }
            done->set_value();
            return r;
        });
        result = co_await job;
        s.commitInFlight = {};
    }
    if (!result.first) {
        if (!result.second.empty()) Log::Error("storage: the save was not written: " + result.second);
        s.lastWriteError = result.second.empty() ? "the write stopped before a file step" : result.second;
        out.why = s.lastWriteError;
        co_return out;
    }
    s.lastWriteError.clear();
    out.written = true;
    auto upload = UploadFile(uploadToCloud, progress, bytes, uploadNow);
    out.why = co_await upload;
    out.uploaded = out.why.empty();
    co_return out;
}

Engine::Task<void> Loop() {
    StorageState& s = State();
    for (;;) {
        auto next = Engine::NextFrame();
        co_await next;
        // A failed write is asked for again once its delay is over.
        if (s.retryAt >= 0 && s.retryAt <= Engine::Time::UnscaledTime() && !s.isSaving) {
            s.retryAt = std::numeric_limits<double>::max(); // until the retry has run
            s.hasSaveReq = true;
        }
        // While saves are ignored the request waits, so it is written once they are allowed again.
        if (!s.hasSaveReq || s.ignoreSave) continue;

        const bool u = s.uploadNow;
        s.hasSaveReq = false;
        s.uploadNow = false;
        auto write = StorageManager::WriteData(u);
        co_await write;
    }
}

} // namespace

void StorageManager::SetServices(StorageServices services) {
    State().services = std::move(services);
}

Engine::Task<void> StorageManager::Startup(std::string filename, int32_t userId, std::string authId,
                                           bool autoSyncCloud, float uploadInterval) {
    if (IsBlank(filename) || !IsPlainFileName(filename)) throw ArgumentError("请提供有效的 filename");
    if (userId < 1) throw ArgumentError("请提供有效的 userId");
    StorageState& s = State();
    if (s.started) throw InvalidOperationError("StorageManager.Startup was called a second time");
    s.started = true;
    Instance();
    s.cipher.emplace(SaveCipher::FromSettings());
    s.filename = std::move(filename);
    s.userId = userId;
    s.authId = std::move(authId);
    s.autoSyncCloud = autoSyncCloud;
    s.uploadInterval = uploadInterval;
    auto registration = RegisterAllStorageModel();
    co_await registration;
    {
        // The loop belongs to the manager, not to whoever awaited start-up.
        Engine::DetachedScope detached;
        Loop().Forget();
    }
    SaveData(true);
}

void StorageManager::SaveData(bool uploadNow) {
    StorageState& s = State();
    if (s.isSaving) {
        ++s.reqCountDuringSaving;
    } else {
        s.hasSaveReq = true;
        s.reqCountDuringSaving = 0;
    }
    if (uploadNow) s.uploadNow = true;
}

Engine::Task<StorageManager::WriteResult> StorageManager::WriteData(bool uploadNow) {
    StorageState& s = State();
    WriteResult out;
    if (!s.registered) {
        // Before every model exists an archive would hold only some of them, or none.
        if (s.started)
            Log::Info("storage: no save before the models are registered; the files stay as they are");
        out.why = "the storage has not started";
        co_return out;
    }
    if (s.ignoreSave) {
        // Kept and written once saves are allowed again.
        s.hasSaveReq = true;
        if (uploadNow) s.uploadNow = true;
        out.why = "saves are suspended";
        co_return out;
    }
    if (s.isSaving) {
        ++s.reqCountDuringSaving;
        if (!Engine::Application::IsQuitting()) {
            out.why = "another write is running";
            co_return out;
        }
        // No frame follows a quit, so the running write would not be followed by the one counted
        // here: its file steps are waited for, and this write goes over them at once.
        if (s.commitInFlight.valid() &&
            s.commitInFlight.wait_for(kQuitCommitWait) != std::future_status::ready) {
            Log::Error("storage: the running write did not end within " +
                       std::to_string(kQuitCommitWait.count()) +
                       " s; the changes since it are not written at quit");
            out.why = "another write is running";
            co_return out;
        }
        s.commitInFlight = {};
        s.reqCountDuringSaving = 0;
    }
    s.isSaving = true;
    // At the largest int32 the counter stays there: writes go on, and a copy at the limit is
    // never taken as older than one at the limit.
    if (s.progress < INT32_MAX) {
        ++s.progress;
    } else if (!s.progressAtLimit) {
        s.progressAtLimit = true;
        Log::Warning("storage: the save counter is at its largest value (" + std::to_string(INT32_MAX) +
                     "); it is not raised further");
    }
    const int32_t progress = s.progress;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    try {
        ArchiveContainer container;
        container.progress = progress;
        container.userId = s.userId;
        container.archiveObjects.reserve(s.models.size());
        for (const auto& [key, object] : s.models)
            container.archiveObjects.push_back(object);
        bytes = std::make_shared<const std::vector<uint8_t>>(EncodeData(container, &*s.cipher));
    } catch (const std::exception& e) {
        Log::Error(std::string("storage: the save could not be encoded: ") + e.what());
        s.lastWriteError = std::string("the archive could not be encoded: ") + e.what();
    }
    if (bytes) {
        try {
            auto write = WriteFile(s.filename, bytes, progress, s.autoSyncCloud, uploadNow);
            out = co_await write;
        } catch (const Engine::OperationCanceledException&) {
            throw; // the world is going: its state with it
        } catch (const std::exception& e) {
            Log::Error(std::string("storage: the save failed: ") + e.what());
            s.lastWriteError = e.what();
            out = {};
        }
    }
    if (!out.written && out.why.empty()) out.why = s.lastWriteError;
    s.isSaving = false;
    if (!s.lastWriteError.empty()) {
        // The player's progress is only in memory now: say so once, and write again later.
        if (s.retryAt < 0 && s.services.dialogs)
            s.services.dialogs->ShowToast("存档保存失败，稍后自动重试：" + s.lastWriteError);
        s.retryAt = Engine::Time::UnscaledTime() + kWriteRetrySeconds;
    } else if (s.retryAt >= 0) {
        s.retryAt = -1;
        Log::Info("storage: the save is written again");
    }
    // Requests made during this write, whoever started it, get one more write.
    if (s.reqCountDuringSaving > 0) {
        s.reqCountDuringSaving = 0;
        s.hasSaveReq = true;
    }
    co_return out;
}

const std::string& StorageManager::LastWriteError() {
    return State().lastWriteError;
}

const std::string& StorageManager::StartFailure() {
    return State().startFailure;
}

void StorageManager::SetIgnoreSave(bool ignore) {
    State().ignoreSave = ignore;
}

const StorageManager::ModelMap& StorageManager::StorageModels() {
    return State().models;
}

std::string StorageManager::Type2Key(std::type_index type) {
    const StorageModelType* t = StorageModelRegistry::Global().Find(type);
    if (!t) throw InvalidOperationError(std::string("not a storage model class: ") + type.name());
    return t->Key();
}

void* StorageManager::FindStorageModel(std::type_index type) {
    const StorageModelType* t = StorageModelRegistry::Global().Find(type);
    if (!t) {
        Log::Error("存档数据类型需 'StorageModelAttribute' 特性进行标记");
        return nullptr;
    }
    const auto& models = State().models;
    auto it = models.find(t->Key());
    return it == models.end() ? nullptr : it->second.data.get();
}

bool StorageManager::FileExists(const std::string& filename) {
    std::error_code ec;
    return fs::exists(GetFullPath(filename), ec);
}

void StorageManager::Delete(const std::string& filename) {
    std::error_code ec;
    fs::remove(GetFullPath(filename), ec);
}

bool StorageManager::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
    std::string error;
    if (ArchiveFiles::Restore(path, bytes, &error)) return true;
    Log::Error("storage: " + error);
    return false;
}

std::vector<uint8_t> StorageManager::ReadAllBytes(const std::string& path) {
    return ArchiveFiles::Read(path).value_or(std::vector<uint8_t>{});
}

std::string StorageManager::ToJsonText(const ArchiveContainer& container) {
    const std::vector<uint8_t> bytes = ToJsonBytes(container);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<uint8_t> StorageManager::ToJsonBytes(const ArchiveContainer& container, size_t room) {
    // The text grows to about the last one's size: room for it at once saves the copies of growing.
    static std::atomic<size_t> lastSize{0};
    std::vector<uint8_t> bytes(room);
    TextOut out(bytes, lastSize.load(std::memory_order_relaxed) * 9 / 8 + 256);
    out += "{\"progress\":";
    detail::Write(out, container.progress);
    out += ",\"userId\":";
    detail::Write(out, container.userId);
    out += ",\"archiveObjects\":[";
    bool first = true;
    for (const auto& o : container.archiveObjects) {
        if (!o.model || !o.data)
            throw InvalidOperationError("storage: the model \"" + o.type + "\" has no data");
        if (!first) out += ',';
        first = false;
        out += "{\"data\":";
        o.model->write(o.data.get(), out);
        out += ",\"assembly\":";
        detail::AppendString(out, o.assembly);
        out += ",\"type\":";
        detail::AppendString(out, o.type);
        out += '}';
    }
    out += "]}";
    out.Finish();
    lastSize.store(bytes.size() - room, std::memory_order_relaxed);
    return bytes;
}

std::vector<uint8_t> StorageManager::EncodeData(const ArchiveContainer& container, const SaveCipher* cipher) {
    std::optional<SaveCipher> own;
    // The text is made behind the cipher's header and enciphered where it lies.
    std::vector<uint8_t> bytes = ToJsonBytes(container, SaveCipher::kHeaderSize);
    CipherOr(cipher, own).EncryptInPlace(bytes);
    return bytes;
}

std::optional<ArchiveContainer> StorageManager::DecodeData(std::span<const uint8_t> bytes,
                                                           const SaveCipher* cipher, std::string* why) {
    try {
        std::optional<SaveCipher> own;
        auto plain = CipherOr(cipher, own).Decrypt(bytes, why);
        if (!plain) return std::nullopt;
        return ConvertToArchiveContainer(*plain, why);
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return std::nullopt;
    }
}

std::optional<ArchiveContainer> StorageManager::ConvertToArchiveContainer(std::span<const uint8_t> plain,
                                                                          std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<ArchiveContainer> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (plain.empty()) return fail("the archive text is empty");
    // Objects keep the order of the text, so maps come back in the order they were written.
    nlohmann::ordered_json j;
    try {
        j = detail::ParseOrdered({reinterpret_cast<const char*>(plain.data()), plain.size()});
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message quotes the text near the error: only the place is reported.
        return fail("the archive text is not JSON (" + TextPlace(plain, e.byte) + ")");
    } catch (const std::exception&) {
        return fail("the archive text is not JSON");
    }
    if (!j.is_object()) return fail("the archive text is not a JSON object");
    auto list = j.find("archiveObjects");
    if (list == j.end() || !list->is_array()) return fail("the archive has no \"archiveObjects\" list");
    ArchiveContainer out;
    const StorageModelRegistry& registry = StorageModelRegistry::Global();
    size_t index = 0;
    for (const auto& e : *list) {
        std::string type;
        try {
            if (!e.is_object()) throw std::invalid_argument("the element is not an object");
            if (auto t = e.find("type"); t != e.end() && t->is_string()) type = t->get<std::string>();
            const std::string assembly = e.at("assembly").get<std::string>();
            type = e.at("type").get<std::string>();
            const StorageModelType* model = registry.Find(assembly, type);
            if (!model && registry.IsRetired(assembly, type)) {
                Log::Info(type + " is no longer kept in the archive: its entry is skipped");
                ++index;
                continue;
            }
            if (!model)
                throw std::invalid_argument("no storage model is registered under its assembly and type");
            detail::tReadingModel = model->type.c_str();
            auto data = model->read(e.at("data"));
            detail::tReadingModel = nullptr;
            // Under the class's own name, also when the archive had a former one.
            out.archiveObjects.push_back(ArchiveObject{std::move(data), model->assembly, model->type, model});
        } catch (const std::exception& ex) {
            detail::tReadingModel = nullptr;
            // The type text is shown only when it has the shape of a class name.
            const std::string shown =
                IsClassName(type) ? type : "archiveObjects[" + std::to_string(index) + "]";
            Log::Warning(shown + "存档数据存在错误：" + ex.what() + "\n");
        }
        ++index;
    }
    auto progress = Int32Member(j, "progress");
    auto userId = Int32Member(j, "userId");
    if (!progress) return fail("the archive has no 32-bit integer \"progress\"");
    if (!userId) return fail("the archive has no 32-bit integer \"userId\"");
    out.progress = *progress;
    out.userId = *userId;
    return out;
}

std::string StorageManager::GetFullPath(const std::string& filename) {
    const fs::path folder = Engine::Application::PersistentDataPath() / "UserData";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return (folder / filename).string();
}

int32_t StorageManager::Progress() {
    return State().progress;
}
std::string StorageManager::ArchivePath() {
    const std::string& filename = State().filename;
    return filename.empty() ? std::string() : GetFullPath(filename);
}
bool StorageManager::IsSaving() {
    return State().isSaving;
}
bool StorageManager::HasSaveRequest() {
    return State().hasSaveReq;
}
bool StorageManager::IsStarted() {
    return State().started;
}
void StorageManager::SetCommitHook(ArchiveFiles::StepHook hook) {
    State().commitHook = std::move(hook);
}

void StorageManager::OnHide() {
    auto write = WriteData(true);
    write.Forget();
}

void StorageManager::OnApplicationPause(bool paused) {
    if (paused) OnHide();
}
void StorageManager::OnApplicationFocus(bool focused) {
    if (!focused) OnHide();
}
void StorageManager::OnAppQuit() {
    OnHide();
}

} // namespace Lumo::Game::Storage
