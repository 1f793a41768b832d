/*
 * Answers the game's questions about device and host by passing them to the engine, the host
 * bridge, the SDKs and the settings assets. The methods keep no state of their own; what lasts
 * between calls lives in those services. Host calls go through one helper that turns a missing
 * answer into an exception. The largest part draws QR codes: it picks an encoding mode, lets
 * libqrencode build the symbol and enlarges its modules into a texture.
 */
#include "startup/platform/PluginBridgeService.h"

#include <cerrno>
#include <cstring>
#include <qrencode.h>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/device/Device.h"
#include "engine/host/HostBridge.h"
#include "engine/sdk/Sdks.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/base/Exceptions.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/ui/UIManager.h"
#include "startup/backend/GameChannelSource.h"
#include "startup/platform/LaunchSettings.h"
#include "startup/platform/PaySetting.h"

namespace Lumo {

namespace {

Engine::HostValue CallHost(const char* method, Engine::HostArgs args) {
    auto answer = Engine::Host::Backend().CallStatic(PluginBridgeService::kHostUtil, method, args);
    // An empty answer means the method could not be called, which is kept apart from a method that
    // answers false.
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
    // Tested before the call, so that a run without a host gets false instead of the exception
    // from CallHost.
    if (!Engine::Host::Available()) return false;
    Engine::HostValue v = CallHost("joinQQGroup", {key});
    auto* b = std::get_if<bool>(&v);
    // An answer of another type than bool counts as a refusal.
    return b && *b;
}

std::string PluginBridgeService::GameId() {
    return Pay::PaySetting::Instance().wechatAppId;
}

namespace {

// The one mode the whole text is written in: numeric for digits only, alphanumeric for the 45
// characters of that mode, bytes otherwise.
QRencodeMode WholeTextMode(std::string_view content) {
    constexpr std::string_view kAlphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    // Must come first: a search in empty text also finds no foreign character, so the next test
    // would choose numeric mode.
    if (content.empty()) return QR_MODE_8;
    // Goes from the narrowest set to the widest, since digits also belong to the alphanumeric set:
    // "2024" is numeric, "AB-12" alphanumeric, and "ab-12" falls to bytes because lowercase is not
    // in that set.
    if (content.find_first_not_of("0123456789") == std::string_view::npos) return QR_MODE_NUM;
    if (content.find_first_not_of(kAlphanumeric) == std::string_view::npos) return QR_MODE_AN;
    return QR_MODE_8;
}

// The library's objects must be released by its own functions, so the unique pointers below free
// them on every return path.
struct InputDeleter {
    void operator()(QRinput* input) const { QRinput_free(input); }
};
struct CodeDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

} // namespace

std::unique_ptr<Engine::Texture> PluginBridgeService::GenQRCode(std::string_view content, int pixelsPerModule,
                                                                int level) {
    // Also guards the index into kLevels and the division by pixelsPerModule further down.
    if (pixelsPerModule < 1 || pixelsPerModule > 64 || level < 0 || level > 3) {
        Engine::Log::Error("GenQRCode: pixels per module must be 1..64 and the level 0..3, not " +
                           std::to_string(pixelsPerModule) + " and " + std::to_string(level));
        return nullptr;
    }
    static constexpr QRecLevel kLevels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    // Version 0: the smallest that holds the content.
    std::unique_ptr<QRinput, InputDeleter> input(QRinput_new2(0, kLevels[level]));
    std::unique_ptr<QRcode, CodeDeleter> code;
    if (input && QRinput_append(input.get(), WholeTextMode(content), static_cast<int>(content.size()),
                                reinterpret_cast<const unsigned char*>(content.data())) == 0)
        code.reset(QRcode_encodeInput(input.get()));
    if (!code) {
        Engine::Log::Error("GenQRCode: the content (" + std::to_string(content.size()) +
                           " bytes) cannot be encoded: " + std::strerror(errno));
        return nullptr;
    }
    const int modules = code->width;
    // The smallest symbol has 21 modules a side, so 4 pixels per module give 84 by 84 pixels; the
    // largest, 177 modules at 64 pixels, gives 11328 a side.
    const int size = modules * pixelsPerModule;
    auto tex = std::make_unique<Engine::Texture>("QRCode", size, size);
    tex->pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size), kQRLight);
    // Integer division maps each pixel to its module. With 21 modules and 4 pixels each, pixel x
    // 9, y 5 lies in column 2, row 1 and reads data[23]. Only dark modules are written, as the
    // texture is already filled with the light colour.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (code->data[(y / pixelsPerModule) * modules + x / pixelsPerModule] & 1) // bit 0: dark
                tex->pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
                    kQRDark;
    return tex;
}

void PluginBridgeService::InitCrashReport() {
    auto& crash = Engine::Sdks::Crash();
    crash.Init(CrashReportSetting::Instance().androidAppId, Service::GameChannelName(GetChannel()),
               Engine::Application::Version());
    // Comes after Init, which gives the reporter its application id, channel and version.
    crash.EnableExceptionHandler();
}

Engine::Task<bool> PluginBridgeService::CheckNetworkAsync() {
    // Finishes without waiting: it reports the device's present reachability and contacts no
    // server.
    co_return Engine::Device::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

Engine::Task<std::pair<bool, std::string>> PluginBridgeService::SensitiveWordCheck(std::string /*content*/,
                                                                                   std::string /*openid*/) {
    // Gives up one frame, so callers meet a real suspension and must allow for their object being
    // gone afterwards.
    co_await Engine::NextFrame();
    co_return std::pair<bool, std::string>{true, std::string()};
}

void PluginBridgeService::CreateWXGameClubButton(Engine::Vector3 worldPos, Engine::Vector2 size) {
    // Without a UI manager the conversion gets a null camera.
    const Engine::Camera* camera =
        UI::UIManager::HasInstance() ? UI::UIManager::Instance()->UICamera : nullptr;
    CreateWXGameClubButton(Engine::RectTransformUtility::WorldToScreenPoint(camera, worldPos), size);
}

void PluginBridgeServiceExtend::SendIsCanGetAddDeskRewardEvent(bool isCanGet) {
    Event::TypeEventSystem::Global().Send(IsCanGetAddDeskRewardEvent{isCanGet});
}

} // namespace Lumo
