#include "engine/core/Application.h"

#include "engine/core/Loop.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
std::filesystem::path g_data = std::filesystem::temp_directory_path() / "game-data";
std::filesystem::path g_content = "content";
std::string g_version = "1.0.0";
bool g_quitting = false;
} // namespace

bool Application::runInBackground = false;
int Application::sleepTimeout = -2;
bool Application::multiTouchEnabled = true;

const std::filesystem::path& Application::PersistentDataPath() {
    return g_data;
}
void Application::SetPersistentDataPath(std::filesystem::path p) {
    g_data = std::move(p);
}
const std::filesystem::path& Application::ContentPath() {
    return g_content;
}
void Application::SetContentPath(std::filesystem::path p) {
    g_content = std::move(p);
}

void Application::Quit() {
    g_quitting = true;
    World::Get().NotifyQuit();
    Loop::Quit();
}
bool Application::IsQuitting() {
    return g_quitting;
}
bool Application::IsPlaying() {
    return true;
}
void Application::NotifyPause(bool paused) {
    World::Get().NotifyPause(paused);
}
void Application::NotifyFocus(bool focused) {
    World::Get().NotifyFocus(focused);
}
std::string Application::Version() {
    return g_version;
}
void Application::SetVersion(std::string v) {
    g_version = std::move(v);
}
std::string Application::Platform() {
    return "Linux";
}

} // namespace Engine
