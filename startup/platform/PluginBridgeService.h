#pragma once
// What the game asks of the device and of the host application: safe area, channel, platform,
// version, quitting, the QQ group, QR codes, the crash reporter's start. The mini-game services
// (recording, club button, customer chat, text screening) have fixed answers in this build.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Texture.h"
#include "framework/singleton/MonoSingleton.h"
#include "startup/backend/GameChannelSource.h"
#include "startup/backend/ServiceEnums.h"

namespace Lumo {

class PluginBridgeService : public Singleton::MonoSingleton<PluginBridgeService> {
public:
    static constexpr std::string_view ClassName = "PluginBridgeService";
    static constexpr std::string_view FullClassName = "Lumo.PluginBridgeService";
    // The host class that answers the channel and opens the QQ group.
    static constexpr const char* kHostUtil = Service::kHostUtilClass;

    static Engine::Rect GetSafeArea();
    // The host's channel text as a channel: a member name (exact case) or a value; None otherwise.
    // Without a host (the desktop) the device's channel name is read instead. A host without the
    // method raises.
    static Service::GameChannel GetChannel();
    static Service::GamePlatform GetPlatform() { return Service::GamePlatform::Android; }
    static std::string GetVersion();
    static std::string GetSource() { return "nature"; }
    // The WeChat application id of the pay settings.
    static std::string GameId();
    static void ExitGame();
    // Asks the host to open the group; `uid` is not used here. False without a host.
    static bool JoinQQGroup(const std::string& key, const std::string& uid);
    // The QR code of `content` (its bytes as they are: no forced UTF-8, no byte-order mark; the
    // whole text in the most compact of the numeric, alphanumeric and byte modes that holds it) in
    // the smallest version, drawn with `pixelsPerModule` pixels per module, dark modules black and
    // light ones white, without a quiet zone; level L 0, M 1, Q 2, H 3. Null (and a logged error)
    // when the content does not fit a QR code, or the size (1..64) or the level is out of range.
    static std::unique_ptr<Engine::Texture> GenQRCode(std::string_view content, int pixelsPerModule,
                                                      int level);
    static constexpr Engine::Color32 kQRDark{0, 0, 0, 255};
    static constexpr Engine::Color32 kQRLight{255, 255, 255, 255};
    static void InitCrashReport();
    static Engine::Task<bool> CheckNetworkAsync();
    // Every text passes, after one frame.
    static Engine::Task<std::pair<bool, std::string>> SensitiveWordCheck(std::string content,
                                                                         std::string openid);
    static bool SupportRecord() { return false; }
    static void StartRecord(std::function<void()> /*onShareSuccess*/, int /*maxRecordTimeSec*/) {}
    static void StopRecord(std::function<void()> /*onShareSuccess*/) {}
    static void OpenCustomerServiceConversation() {}
    // The club button at a view position: only its screen point is worked out here.
    static void CreateWXGameClubButton(Engine::Vector3 worldPos, Engine::Vector2 size);
    static void CreateWXGameClubButton(Engine::Vector2 /*screenPoint*/, Engine::Vector2 /*size*/) {}
    static void ShowWXGameClubButton() {}
    static void HideWXGameClubButton() {}
    static void DestroyWXGameClubButton() {}

    const char* TypeName() const override { return "PluginBridgeService"; }
};

// The add-to-desktop reward of mini-game builds: never claimable here.
struct IsCanGetAddDeskRewardEvent {
    bool IsCanGetReward = false;
};

class PluginBridgeServiceExtend : public Singleton::MonoSingleton<PluginBridgeServiceExtend> {
public:
    static constexpr std::string_view ClassName = "PluginBridgeServiceExtend";
    static constexpr std::string_view FullClassName = "Game.Runtime.PluginBridgeServiceExtend";

    static void CheckIsCanGetAddDeskReward() { SendIsCanGetAddDeskRewardEvent(false); }
    static void SendIsCanGetAddDeskRewardEvent(bool isCanGet);
    static void OnAddDeskClick() {}
    static void OnGameStart() {}

    const char* TypeName() const override { return "PluginBridgeServiceExtend"; }
};

} // namespace Lumo
