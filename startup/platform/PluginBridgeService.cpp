#include "startup/platform/PluginBridgeService.h"

#include <qrencode.h>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/device/Device.h"
#include "engine/host/HostBridge.h"
#include "engine/sdk/Sdks.h"
#include "engine/tasks/Waits.h"
#include "framework/base/Exceptions.h"
#include "framework/events/TypeEventSystem.h"
#include "startup/backend/GameChannelSource.h"
#include "startup/platform/LaunchSettings.h"

namespace Lumo {

namespace {

Engine::HostValue CallHost(const char* method, Engine::HostArgs args) {
    auto answer = Engine::Host::Backend().CallStatic(PluginBridgeService::kHostUtil, method, args);
    if (!answer)
        throw InvalidOperationError(std::string(PluginBridgeService::kHostUtil) + "." + method +
                                    " is not available on the host");
    return *answer;
}

} // namespace

Engine::Rect PluginBridgeService::GetSafeArea() {
    return Engine::Screen::SafeArea();
}

Service::GameChannel PluginBridgeService::GetChannel() {
    return Service::CurrentGameChannel();
}

std::string PluginBridgeService::GetVersion() {
    return Engine::Application::Version();
}

void PluginBridgeService::ExitGame() {
    Engine::Application::Quit();
}

bool PluginBridgeService::JoinQQGroup(const std::string& key, const std::string& /*uid*/) {
    if (!Engine::Host::Available()) return false;
    Engine::HostValue v = CallHost("joinQQGroup", {key});
    auto* b = std::get_if<bool>(&v);
    return b && *b;
}

std::unique_ptr<QRCodeImage> PluginBridgeService::GenQRCode(const std::string& content, int pixelsPerModule,
                                                            int level) {
    if (pixelsPerModule < 1 || level < 0 || level > 3) throw ArgumentError("GenQRCode: bad size or level");
    static const QRecLevel kLevels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    QRcode* code =
        QRcode_encodeData(static_cast<int>(content.size()),
                          reinterpret_cast<const unsigned char*>(content.data()), 0, kLevels[level]);
    if (!code) return nullptr;
    auto img = std::make_unique<QRCodeImage>();
    img->width = img->height = code->width * pixelsPerModule;
    img->rgba.assign(static_cast<size_t>(img->width) * img->height * 4, 255);
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            bool dark = code->data[(y / pixelsPerModule) * code->width + x / pixelsPerModule] & 1;
            if (!dark) continue;
            uint8_t* px = &img->rgba[(static_cast<size_t>(y) * img->width + x) * 4];
            px[0] = px[1] = px[2] = 0;
        }
    QRcode_free(code);
    return img;
}

void PluginBridgeService::InitCrashReport() {
    auto& crash = Engine::Sdks::Crash();
    crash.Init(CrashReportSetting::Instance().androidAppId, Service::GameChannelName(GetChannel()),
               Engine::Application::Version());
    crash.EnableExceptionHandler();
}

Engine::Task<bool> PluginBridgeService::CheckNetworkAsync() {
    co_return Engine::Device::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

Engine::Task<std::pair<bool, std::string>> PluginBridgeService::SensitiveWordCheck(std::string /*content*/,
                                                                                   std::string /*openid*/) {
    co_await Engine::NextFrame();
    co_return std::pair<bool, std::string>{true, std::string()};
}

void PluginBridgeServiceExtend::SendIsCanGetAddDeskRewardEvent(bool isCanGet) {
    Event::TypeEventSystem::Global().Send(IsCanGetAddDeskRewardEvent{isCanGet});
}

} // namespace Lumo
