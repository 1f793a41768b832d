/*
 * Runs rewarded-video shows and brings the SDK's events back to the main thread. ShowVideoAd
 * stores the caller's callbacks and starts ShowFlow, which asks whether the ad may be skipped,
 * checks that a video is ready, reserves main-thread tickets and starts the video. The listener
 * set in InitSDK then posts the start, close or failure under those tickets. A playing flag
 * refuses a second show during a video, and a serial number stops a flow that a newer show has
 * replaced. The object must be owned by a shared pointer, because ShowFlow takes a share of it.
 */
#include "services/telemetry/TopOnAd.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/sdk/Sdks.h"
#include "framework/ui/UIManager.h"
#include "services/telemetry/AdSetting.h"
#include "services/telemetry/AnalyticsService.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/ServiceEnums.h"
#include "startup/backend/SettingsAssetReader.h"
#include "startup/loader/Loader.h"
#include "startup/platform/PluginBridgeService.h"

namespace Lumo::Game::Ads {

namespace {

// A local static is built on first use, so it can be reached whatever the order in which other
// statics are set up.
std::optional<AdSetting>& SettingSlot() {
    static std::optional<AdSetting> slot;
    return slot;
}

std::shared_ptr<IAd>& CurrentSlot() {
    static std::shared_ptr<IAd> current;
    return current;
}

// Empty text counts as blank too, since a test over no characters holds. The unsigned type
// matters: isspace is undefined for negative char values.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Fills in only the hooks left empty, so a caller can replace one and keep the game's own services
// for the others.
TopOnAd::Hooks WithDefaults(TopOnAd::Hooks hooks) {
    if (!hooks.canSkipAd)
        hooks.canSkipAd = []() -> Engine::Task<bool> {
            const auto info = Loader::TryInfo();
            const std::string user = std::to_string(info ? info->userId : 0);
            co_return co_await Service::CloudService::CanSkipAd(user, false, false);
        };
    if (!hooks.trackAdShow)
        hooks.trackAdShow = [](const Analytics::AdShowEventData& d) {
            Analytics::AnalyticsService::Instance().TrackAdShow(d);
        };
    if (!hooks.toast)
        hooks.toast = [](const std::string& text) {
            if (auto* ui = UI::UIManager::Instance()) ui->ShowToast(text);
        };
    return hooks;
}

} // namespace

// Reads the asset on first use and keeps it. The returned reference must not be used after Unload.
const AdSetting& AdSetting::Instance() {
    auto& slot = SettingSlot();
    if (!slot) slot = ReadSettingsAsset<AdSetting>("AdSetting");
    return *slot;
}
// Called before the first Instance, this keeps the asset from being read at all.
void AdSetting::Replace(const AdSetting& setting) {
    SettingSlot() = setting;
}
void AdSetting::Unload() {
    SettingSlot().reset();
}

// The first call also clears the ad caches and starts the SDK, both done by the constructor.
std::shared_ptr<IAd> IAd::Current() {
    auto& current = CurrentSlot();
    if (!current) current = std::make_shared<TopOnAd>(Engine::Sdks::Ads());
    return current;
}

TopOnAd::TopOnAd(Engine::AdSdk& sdk, Hooks hooks) : sdk_(sdk), hooks_(WithDefaults(std::move(hooks))) {
    const std::filesystem::path cache = Engine::Application::TemporaryCachePath();
    const std::filesystem::path data = Engine::Application::PersistentDataPath();
    // Must be filled before ClearAdCache runs, which walks this list.
    _blacklist = {cache / "com_qq_e_download", cache / "ksadsdk", cache / "pangle_com.byted.pangle",
                  data / "Download",           data / "TTCache",  data / "ksadsdk"};
    // The cached files go before the SDK starts loading, so nothing it has just fetched is
    // deleted.
    ClearAdCache();
    InitSDK();
}

// Handlers and posted tasks hold their own share of the flag, so those that run after this find it
// false and leave the object alone.
TopOnAd::~TopOnAd() {
    alive_->store(false);
    sdk_.SetListener({});
}

void TopOnAd::ClearAdCache() {
    for (const std::filesystem::path& folder : _blacklist) {
        std::error_code ec;
        // The status of the name itself: a link is removed as a link, never followed.
        const auto status = std::filesystem::symlink_status(folder, ec);
        // A folder that is missing, or whose status cannot be read, is passed over and the next
        // one is tried.
        if (ec || !std::filesystem::exists(status)) continue;
        std::filesystem::remove_all(folder, ec);
        // The first failed deletion ends the pass; the folders after it stay until the next call.
        if (ec) {
            Engine::Log::Exception("ads: the cache folder " + folder.string() +
                                   " could not be deleted: " + ec.message());
            return;
        }
    }
}

void TopOnAd::InitSDK() {
    const AdSetting& setting = AdSetting::Instance();
    Engine::AdListener listener;
    // Each handler keeps this flag and tests it when the event arrives; posted tasks test it
    // again, as the object may be gone by the time they run.
    std::shared_ptr<std::atomic<bool>> alive = alive_;
    listener.onStart = [this, alive](const std::string&, const Engine::AdInfo& info) {
        if (!*alive) return;
        // No ticket comes back for a repeated start event, so OnStart runs at most once per show.
        if (auto t = TakeTicket(false))
            Engine::MainThread::Post(*t, [this, alive, info] {
                if (*alive) OnStart(info);
            });
    };
    // Only notes the reward; the caller hears of it when the video closes.
    listener.onReward = [this, alive](const std::string&, const Engine::AdInfo&) {
        if (*alive) _hasReward.store(true);
    };
    listener.onClose = [this, alive](const std::string&, const Engine::AdInfo&) {
        if (!*alive) return;
        // Read when the event arrives, so the posted task carries this show's result even if the
        // flag is reset later.
        const bool rewarded = _hasReward.load();
        if (auto t = TakeTicket(true))
            Engine::MainThread::Post(*t, [this, alive, rewarded] {
                if (*alive) OnClose(rewarded);
            });
    };
    listener.onClick = [this, alive](const std::string&, const Engine::AdInfo&) {
        if (!*alive) return;
        // Clicks need no ticket: they may come several times or not at all.
        Engine::MainThread::Post([this, alive] {
            if (*alive && _onClickCallback) _onClickCallback();
        });
    };
    // A play failure ends the show: both of its tickets are answered.
    listener.onError = [this, alive](const std::string&, int, const std::string&) {
        if (!*alive) return;
        // If the video had already started, its ticket is used up and this does nothing; otherwise
        // an empty task takes the place of OnStart.
        if (auto t = TakeTicket(false)) Engine::MainThread::Post(*t, [] {});
        if (auto t = TakeTicket(true))
            Engine::MainThread::Post(*t, [this, alive] {
                if (*alive) OnFailed();
            });
    };
    // Set before any Load or Init, so that no event of theirs goes unheard.
    sdk_.SetListener(std::move(listener));
    _adPlacementIds = setting.toponRewardVideoIdsForAndroid.value_or(std::vector<std::string>{});
    for (const std::string& id : _adPlacementIds)
        sdk_.Load(id);
    const std::string channel = Service::GameChannelName(PluginBridgeService::GetChannel());
    sdk_.Init(setting.toponAppIdForAndroid, setting.toponAppKeyForAndroid, channel);
}

// Gives out each ticket once per show. Close and error compete for the same close ticket, so only
// the first of them is posted and the caller is not answered by both. The lock is needed because
// SDK events and ShowFlow both use this record.
std::optional<Engine::MainThread::Ticket> TopOnAd::TakeTicket(bool close) {
    std::lock_guard lock(showMutex_);
    bool& posted = close ? show_.closePosted : show_.startPosted;
    if (posted) return std::nullopt;
    posted = true;
    return close ? show_.close : show_.start;
}

void TopOnAd::ShowVideoAd(std::function<void(bool)> onReward, std::string adPlacementId, std::string adName,
                          std::function<void()> onPlay, std::function<void()> onClick) {
    if (playing_) {
        // The SDK's events name no show: a second video while one plays could take its events.
        Engine::Log::Info("ads: a video is playing; the new show is refused");
        if (onReward) onReward(false);
        return;
    }
    // A blank placement with the ids "a" and "b" configured becomes "a"; with none configured it
    // stays empty, and ShowFlow turns the show down.
    _placementId = !Blank(adPlacementId)     ? adPlacementId
                   : _adPlacementIds.empty() ? std::string()
                                             : _adPlacementIds.front();
    _adName = std::move(adName);
    _onRewardCallback = std::move(onReward);
    _onPlayCallback = std::move(onPlay);
    _onClickCallback = std::move(onClick);
    // Clears what an earlier show left, or its reward would count for this one.
    _hasReward.store(false);
    ShowFlow(++serial_).Forget();
}

// The share of the object held here keeps it alive while the flow waits for the answer.
Engine::Task<> TopOnAd::ShowFlow(uint64_t serial) {
    std::shared_ptr<TopOnAd> self = shared_from_this();
    const bool skip = co_await hooks_.canSkipAd();
    if (serial != serial_) co_return; // a newer show took over
    // A skipped ad pays its reward without a video: nothing is tracked and the play callback is
    // not called.
    if (skip) {
        if (_onRewardCallback) _onRewardCallback(true);
        co_return;
    }
    // Tracked before the readiness check, so a request that finds no video is counted as well.
    Track(Analytics::AdShowEventData::kRequested, nullptr);
    if (_placementId.empty() || !sdk_.IsReady(_placementId)) {
        if (_placementId.empty()) Engine::Log::Warning("ads: no rewarded-video placement is configured");
        hooks_.toast(kLoadingToast);
        // Nothing plays: the caller hears that no reward came, so it stops waiting.
        if (auto cb = _onRewardCallback) cb(false);
        co_return;
    }
    {
        // The new tickets and cleared marks must be in place before Show, as events may follow
        // from another thread at once.
        std::lock_guard lock(showMutex_);
        show_ = {serial, Engine::MainThread::Expect(), Engine::MainThread::Expect(), false, false};
    }
    // Set only after the early exits above, which therefore leave nothing to undo; OnClose and
    // OnFailed clear it.
    playing_ = true;
    sdk_.Show(_placementId);
}

void TopOnAd::OnStart(const Engine::AdInfo& info) {
    if (_onPlayCallback) _onPlayCallback();
    Track(Analytics::AdShowEventData::kPlaying, &info);
}

// The playing flag falls before the callback runs, so the callback may ask for the next video
// straight away.
void TopOnAd::OnClose(bool rewarded) {
    playing_ = false;
    Engine::Log::Info(std::string("ads: the video of placement ") + _placementId + " closed" +
                      (rewarded ? " after its reward" : " before its reward"));
    // Calls a copy, because a new show started inside the callback overwrites the stored one.
    if (auto cb = _onRewardCallback) cb(rewarded);
    Track(Analytics::AdShowEventData::kClosed, nullptr);
}

// The caller is told that no reward came; no closed state is tracked.
void TopOnAd::OnFailed() {
    playing_ = false;
    Engine::Log::Info("ads: the video failed to play");
    if (auto cb = _onRewardCallback) cb(false);
}

// Without ad info, as for the requested and closed states, the source, network and revenue fields
// keep the record's defaults.
void TopOnAd::Track(int32_t state, const Engine::AdInfo* info) {
    Analytics::AdShowEventData d;
    d.adUnitId = _placementId;
    d.name = _adName;
    d.state = state;
    if (info) {
        d.adSourceId = info->adSourceId;
        d.adnType = NetworkType(info->networkFirmId);
        d.ecpm = static_cast<float>(info->ecpm);
    }
    hooks_.trackAdShow(d);
}

// Any id not listed gives empty text.
std::string TopOnAd::NetworkType(const std::string& networkFirmId) {
    if (networkFirmId == "8") return "gdt";
    if (networkFirmId == "15") return "csj";
    if (networkFirmId == "28") return "ks";
    return {};
}

namespace {
// Drops the provider and then its settings, so the next Current builds a new provider from a
// freshly read asset.
const Engine::ProcessReset kReset([] {
    CurrentSlot().reset();
    AdSetting::Unload();
});
} // namespace

} // namespace Lumo::Game::Ads
