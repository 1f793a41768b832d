/*
 * Answers questions about the device through one replaceable backend, creating the desktop one
 * when none is set. Language names are converted by position in a table, and the desktop
 * identifier is made once and kept in a file. The backend and the desktop language are
 * process-wide state, put back to their defaults by the reset hook at the end.
 */
#include "engine/device/Device.h"

#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include <random>

namespace Engine {

namespace {
// Indexed by the value of SystemLanguage, so both must keep the same order: entry 40 is
// ChineseSimplified.
constexpr std::string_view kLanguageNames[] = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};
} // namespace

std::string_view ToString(SystemLanguage language) {
    // A negative value turns into a huge index here, so it too falls through to Unknown.
    auto i = static_cast<size_t>(language);
    return i < std::size(kLanguageNames) ? kLanguageNames[i] : std::string_view("Unknown");
}

std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kLanguageNames); ++i)
        if (kLanguageNames[i] == name) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

namespace {
SystemLanguage g_desktopLanguage = SystemLanguage::ChineseSimplified;

std::shared_ptr<DeviceBackend>& Current() {
    static std::shared_ptr<DeviceBackend> backend;
    return backend;
}
} // namespace

// After SetBackend with null the slot is empty, and the next call fills it with a new
// DesktopDevice.
DeviceBackend& Device::Backend() {
    auto& b = Current();
    if (!b) b = std::make_shared<DesktopDevice>();
    return *b;
}

SystemLanguage Device::DesktopLanguage() {
    return g_desktopLanguage;
}
void Device::SetDesktopLanguage(SystemLanguage language) {
    g_desktopLanguage = language;
}

void Device::SetBackend(std::shared_ptr<DeviceBackend> backend) {
    Current() = std::move(backend);
}

std::string DesktopDevice::DeviceUniqueIdentifier() {
    if (!id_.empty()) return id_;
    auto path = Application::PersistentDataPath() / "device-id";
    std::ifstream in(path);
    std::string line;
    // Any other length counts as damaged, and the file is overwritten with a new identifier.
    if (in && std::getline(in, line) && line.size() == 32) return id_ = line;
    // First run on this machine: make one and keep it.
    // Not the game's random source: an identifier must not shift seeded game runs.
    static const char* hex = "0123456789abcdef";
    std::random_device rd;
    std::string id;
    // Each draw keeps four bits for one hex digit, 32 digits in all, the length the check above
    // expects.
    for (int i = 0; i < 32; ++i)
        id += hex[rd() & 15];
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::trunc);
    // A failed folder creation also shows up here. id_ then stays empty, so the next call tries
    // again.
    if (out << id << '\n') return id_ = id;
    Log::Warning("The device identifier cannot be stored; answering n/a");
    return "n/a";
}

std::string DesktopDevice::AppVersion() {
    return Application::Version();
}

bool DesktopDevice::OpenURL(const std::string& url) {
    Log::Info("Open URL: " + url);
    return true;
}

namespace {
const Engine::ProcessReset kReset(
    [] {
        Current().reset();
        g_desktopLanguage = SystemLanguage::ChineseSimplified;
    },
    Engine::ProcessReset::Order::Late);
} // namespace

} // namespace Engine
