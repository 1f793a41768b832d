#pragma once
// A save folder of its own, two small storage models and fakes of the cloud, the login record and
// the dialogs, so the storage manager runs on the virtual clock against what a test scripts.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/support/TempDir.h"

namespace StorageTests {

using namespace Lumo::Game::Storage;
using Bytes = std::vector<uint8_t>;

struct HeroSave {
    int32_t Level = 0;
    std::string Name;
    std::vector<int32_t> Skills;
    std::map<int32_t, int64_t> Bag;
    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("Name", Name);
        v("Skills", Skills);
        v("Bag", Bag);
    }
};

struct ShopSave {
    int32_t Draws = 0;
    template <class V> void Fields(V& v) { v("Draws", Draws); }
};

struct NotAModel {
    int32_t x = 0;
};

inline constexpr const char* kHeroType = "Game.Runtime.Model.HeroModelData";
inline constexpr const char* kShopType = "Game.Runtime.Model.ShopModelData";
inline constexpr int32_t kUser = 1001;

inline void RegisterTestModels() {
    RegisterStorageModel<HeroSave>(kHeroType);
    RegisterStorageModel<ShopSave>(kShopType);
}

// The backend's save functions over one stored copy.
class FakeCloud : public ISaveCloud {
public:
    Bytes stored;
    int32_t storedProgress = 0;
    // Answers of the next info calls (then the stored copy's).
    std::deque<SaveCloudInfo> infoFailures;
    std::deque<SaveCloudAnswer> downloadFailures;
    // The next downloads bring bytes that fail their hash check (after the failures above).
    int damagedDownloads = 0;
    // Answers of the next uploads (then success).
    std::deque<SaveCloudAnswer> uploadFailures;
    int infoCalls = 0, downloads = 0, uploads = 0;
    std::vector<int32_t> uploadedProgress;
    std::vector<std::string> uploadedAuthIds;

    Engine::Task<SaveCloudInfo> GetGameSaveInfoV2(int32_t) override {
        ++infoCalls;
        if (!infoFailures.empty()) {
            SaveCloudInfo a = infoFailures.front();
            infoFailures.pop_front();
            return Engine::Task<SaveCloudInfo>::FromResult(a);
        }
        SaveCloudInfo info;
        if (stored.empty()) {
            info.errorCode = kCloudFileNotExist;
            info.errorName = "FileNotExist";
        } else {
            info.url = "https://saves.example/1001";
            info.progress = storedProgress;
        }
        return Engine::Task<SaveCloudInfo>::FromResult(info);
    }
    Engine::Task<SaveCloudDownload> DownloadGameSaveV2(SaveCloudInfo) override {
        ++downloads;
        SaveCloudDownload d;
        if (!downloadFailures.empty()) {
            d.answer = downloadFailures.front();
            downloadFailures.pop_front();
        } else if (damagedDownloads > 0) {
            --damagedDownloads;
            d.answer = {-1, "Fail", "校验失败"};
            d.damaged = true;
        } else {
            d.bytes = stored;
        }
        return Engine::Task<SaveCloudDownload>::FromResult(d);
    }
    Engine::Task<SaveCloudAnswer> UploadGameSaveV3(int32_t, std::string authId, Bytes bytes,
                                                   int32_t progress) override {
        ++uploads;
        uploadedAuthIds.push_back(std::move(authId));
        if (!uploadFailures.empty()) {
            SaveCloudAnswer a = uploadFailures.front();
            uploadFailures.pop_front();
            return Engine::Task<SaveCloudAnswer>::FromResult(a);
        }
        stored = std::move(bytes);
        storedProgress = progress;
        uploadedProgress.push_back(progress);
        return Engine::Task<SaveCloudAnswer>::FromResult(SaveCloudAnswer{});
    }
};

class FakeLogin : public ILoginRecord {
public:
    bool visitor = false;
    std::string authId; // empty: the start-up's
    bool IsVisitor() const override { return visitor; }
    std::string AuthId() const override { return authId; }
};

class FakeDialogs : public IStorageDialogs {
public:
    struct Shown {
        std::string content, button;
        std::function<void()> onPress;
    };
    std::vector<Shown> alerts;
    int exits = 0;
    void ShowAlert(std::string content, std::string button, std::function<void()> onPress) override {
        alerts.push_back({std::move(content), std::move(button), std::move(onPress)});
    }
    void ExitGame() override { ++exits; }
};

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder lies inside the temporary one, so a case may wipe it and start over.
        folder_ = temp_ / "data";
        savedData_ = Engine::Application::PersistentDataPath();
        savedContent_ = Engine::Application::ContentPath();
        RegisterTestModels();
        Restart();
    }
    void TearDown() override {
        Engine::Application::SetPersistentDataPath(savedData_);
        Engine::Application::SetContentPath(savedContent_);
    }

    // A new process on the same disk and the same cloud.
    void Restart() {
        Engine::World::Reset();
        Engine::Application::SetPersistentDataPath(folder_);
        Engine::Application::SetContentPath(std::filesystem::path(GAME_SOURCE_DIR) / "content");
        StorageManager::SetServices({cloud, login, dialogs});
    }

    // Nobody answers the dialogs, as in a headless run.
    void Headless() {
        StorageServices headless{cloud, login, dialogs};
        headless.playerAnswers = false;
        StorageManager::SetServices(headless);
    }

    // Runs start-up to its end (or until it waits on a dialog) and lets the first write finish.
    Engine::Task<void> Start(int32_t user = kUser) {
        auto t =
            StorageManager::Startup(std::to_string(user), user, "auth-" + std::to_string(user), true, 600);
        Engine::TestLoop::FramesUntil([&] { return t.IsCompleted(); }, 10);
        if (t.IsCompleted()) Settle();
        return t;
    }
    // Start-up over files that cannot be read: the player agrees to a new save when asked.
    Engine::Task<void> StartAgreeingToANewSave() {
        auto t =
            StorageManager::Startup(std::to_string(kUser), kUser, "auth-" + std::to_string(kUser), true, 600);
        Engine::TestLoop::FramesUntil([&] { return !dialogs->alerts.empty() || t.IsCompleted(); }, 10);
        if (!dialogs->alerts.empty()) dialogs->alerts.back().onPress();
        Engine::TestLoop::FramesUntil([&] { return t.IsCompleted(); }, 10);
        if (t.IsCompleted()) Settle();
        return t;
    }
    // Frames until no write runs or is asked for.
    static void Settle() {
        Engine::TestLoop::Frames(1);
        EXPECT_TRUE(Engine::TestLoop::FramesUntil(
            [] { return !StorageManager::IsSaving() && !StorageManager::HasSaveRequest(); }));
    }

    std::filesystem::path MainPath(int32_t user = kUser) const {
        return folder_ / "UserData" / std::to_string(user);
    }
    static Bytes ReadFile(const std::filesystem::path& p) { return ArchiveFiles::Read(p).value_or(Bytes{}); }
    static void WriteFile(const std::filesystem::path& p, const Bytes& b) {
        std::filesystem::create_directories(p.parent_path());
        std::string error;
        ASSERT_TRUE(ArchiveFiles::Restore(p, b, &error)) << error;
    }

    // An archive with a hero at `level` (under the build's password unless another cipher is given).
    static Bytes Archive(int32_t progress, int32_t level, int32_t user = kUser,
                         const SaveCipher* cipher = nullptr) {
        auto hero = std::make_shared<HeroSave>();
        hero->Level = level;
        ArchiveContainer c;
        c.progress = progress;
        c.userId = user;
        const StorageModelType* t = StorageModelRegistry::Global().Find<HeroSave>();
        c.archiveObjects.push_back({hero, t->assembly, t->type, t});
        return StorageManager::EncodeData(c, cipher);
    }
    static std::optional<ArchiveContainer> Decode(const Bytes& b) { return StorageManager::DecodeData(b); }
    static int32_t HeroLevelIn(const Bytes& b) {
        auto c = Decode(b);
        if (!c) return -1;
        for (auto& o : c->archiveObjects)
            if (o.type == kHeroType) return static_cast<HeroSave*>(o.data.get())->Level;
        return -2;
    }

    std::shared_ptr<FakeCloud> cloud = std::make_shared<FakeCloud>();
    std::shared_ptr<FakeLogin> login = std::make_shared<FakeLogin>();
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    TestSupport::TempDir temp_{"storage-test"};
    std::filesystem::path folder_, savedData_, savedContent_;
};

} // namespace StorageTests
