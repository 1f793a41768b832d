#pragma once
// Facts about the device the game runs on, behind a replaceable backend: the desktop one here,
// a scriptable fake in tests.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The device's language, in the platform's order (the values are what stored state holds).
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};
// The member's name ("ChineseSimplified"), as language file names spell it.
std::string_view ToString(SystemLanguage language);
// The member of that exact name, if any.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);

class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    virtual std::string Clipboard() = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    virtual NetworkReachability Reachability() = 0;
    // A stable identifier, or "n/a" when the device gives none.
    virtual std::string DeviceUniqueIdentifier() = 0;
    virtual std::string ChannelName() = 0;
    virtual std::string AppVersion() = 0;
    virtual std::string Platform() = 0; // "android" on the phone
    virtual std::string OperatingSystem() = 0;
    virtual std::string DeviceModel() = 0;
    virtual SystemLanguage Language() = 0;
    // Hands a URL to the system browser; false when nothing can open it.
    virtual bool OpenURL(const std::string& url) = 0;
};

class Device {
public:
    static DeviceBackend& Backend();
    // Null restores the desktop backend.
    static void SetBackend(std::shared_ptr<DeviceBackend> backend);

    static std::string Clipboard() { return Backend().Clipboard(); }
    static void SetClipboard(const std::string& t) { Backend().SetClipboard(t); }
    static NetworkReachability InternetReachability() { return Backend().Reachability(); }
    static std::string DeviceUniqueIdentifier() { return Backend().DeviceUniqueIdentifier(); }
    static std::string ChannelName() { return Backend().ChannelName(); }
    static std::string AppVersion() { return Backend().AppVersion(); }
    static std::string Platform() { return Backend().Platform(); }
    static std::string OperatingSystem() { return Backend().OperatingSystem(); }
    static std::string DeviceModel() { return Backend().DeviceModel(); }
    static SystemLanguage Language() { return Backend().Language(); }
    static bool OpenURL(const std::string& url) { return Backend().OpenURL(url); }

    // What the desktop reports as the system language: ChineseSimplified, the game's own
    // language, unless set (game --system-language).
    static SystemLanguage DesktopLanguage();
    static void SetDesktopLanguage(SystemLanguage language);
};

// The desktop: clipboard kept in memory, the network taken as reachable, an identifier kept in
// the data folder, URLs only logged (a headless run opens no browser).
class DesktopDevice : public DeviceBackend {
public:
    std::string Clipboard() override { return clipboard_; }
    void SetClipboard(const std::string& text) override { clipboard_ = text; }
    NetworkReachability Reachability() override { return NetworkReachability::ReachableViaLocalAreaNetwork; }
    std::string DeviceUniqueIdentifier() override;
    std::string ChannelName() override { return "desktop"; }
    std::string AppVersion() override;
    std::string Platform() override { return "linux"; }
    std::string OperatingSystem() override { return "Linux"; }
    std::string DeviceModel() override { return "desktop"; }
    SystemLanguage Language() override { return Device::DesktopLanguage(); }
    bool OpenURL(const std::string& url) override;

private:
    std::string clipboard_;
    std::string id_;
};

// Every answer is a field the test sets.
class FakeDevice : public DeviceBackend {
public:
    std::string clipboard;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string deviceId = "fake-device";
    std::string channel = "test";
    std::string version = "1.0.0";
    std::string platform = "android";
    std::string os = "Android 13";
    std::string model = "fake";
    SystemLanguage language = SystemLanguage::ChineseSimplified;
    bool canOpenUrls = true;
    std::vector<std::string> openedUrls;

    std::string Clipboard() override { return clipboard; }
    void SetClipboard(const std::string& text) override { clipboard = text; }
    NetworkReachability Reachability() override { return reachability; }
    std::string DeviceUniqueIdentifier() override { return deviceId; }
    std::string ChannelName() override { return channel; }
    std::string AppVersion() override { return version; }
    std::string Platform() override { return platform; }
    std::string OperatingSystem() override { return os; }
    std::string DeviceModel() override { return model; }
    SystemLanguage Language() override { return language; }
    bool OpenURL(const std::string& url) override {
        openedUrls.push_back(url);
        return canOpenUrls;
    }
};

} // namespace Engine
