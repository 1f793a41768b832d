/*
 * Holds process-wide settings as file-level state and passes quit, pause and focus notices on to
 * the world. The cache and streaming paths are derived from the data and content paths unless set.
 * The data folder is guarded by an advisory file lock tied to an open descriptor and remembered
 * with its folder, so the data path has to be set before locking.
 */
#include "engine/core/Application.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/Loop.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
std::filesystem::path g_data = std::filesystem::temp_directory_path() / "game-data";
std::filesystem::path g_content = "content";
std::string g_version = "1.0.0";
std::filesystem::path g_cache;
std::filesystem::path g_streaming;
bool g_quitting = false;

struct DataLock {
    int fd = -1;
    std::filesystem::path folder;
} g_lock;
} // namespace

bool Application::runInBackground = false;
int Application::sleepTimeout = -2;
bool Application::multiTouchEnabled = true;

const std::filesystem::path& Application::PersistentDataPath() {
    return g_data;
}
// Leaves a held lock on the old folder: HoldsPersistentDataLock then answers false until the new
// folder is locked.
void Application::SetPersistentDataPath(std::filesystem::path p) {
    g_data = std::move(p);
}
bool Application::LockPersistentDataPath(std::string* error) {
    if (g_lock.fd >= 0 && g_lock.folder == g_data) return true;
    // The lock on a previous folder goes first, so a failure below leaves the process holding
    // none.
    UnlockPersistentDataPath();
    std::filesystem::path file = g_data / "game.lock";
    // Close-on-exec keeps a program started from the game from inheriting the descriptor, which
    // would hold the lock after the game closed its own.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since the read and close below can overwrite errno.
        int err = errno;
        char holder[32] = {};
        ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        std::string pid = n > 0 ? std::string(holder, static_cast<size_t>(n)) : std::string();
        // The holder writes its id with a newline, so "4321" plus newline is cut back to "4321".
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
            pid.pop_back();
        ::close(fd);
        if (error) {
            if (err == EWOULDBLOCK)
                *error = "the data folder " + g_data.string() + " is in use by another running game" +
                         (pid.empty() ? std::string() : " (process " + pid + ")");
            else
                *error = "cannot lock " + file.string() + ": " + std::strerror(err);
        }
        return false;
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    // Only a hint for the message of a refused second game.
    [[maybe_unused]] bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) > 0;
    g_lock = {fd, g_data};
    return true;
}
// Closing the descriptor releases the lock; the file itself stays, so its presence does not mean
// that a game is running.
void Application::UnlockPersistentDataPath() {
    if (g_lock.fd < 0) return;
    ::close(g_lock.fd);
    g_lock = {};
}
bool Application::HoldsPersistentDataLock() {
    return g_lock.fd >= 0 && g_lock.folder == g_data;
}
std::filesystem::path Application::TemporaryCachePath() {
    // Built on each call, so the default follows a later change of the data path.
    return g_cache.empty() ? g_data / "cache" : g_cache;
}
void Application::SetTemporaryCachePath(std::filesystem::path p) {
    g_cache = std::move(p);
}
std::filesystem::path Application::StreamingAssetsPath() {
    return g_streaming.empty() ? g_content / "data" : g_streaming;
}
void Application::SetStreamingAssetsPath(std::filesystem::path p) {
    g_streaming = std::move(p);
}
const std::filesystem::path& Application::ContentPath() {
    return g_content;
}
void Application::SetContentPath(std::filesystem::path p) {
    g_content = std::move(p);
}

void Application::Quit() {
    // Set before the world is told, so quit handlers already see IsQuitting as true.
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

namespace {
const Engine::ProcessReset kReset([] {
    // Closes the descriptor too: resetting the paths alone would keep the old folder locked.
    Application::UnlockPersistentDataPath();
    g_data = std::filesystem::temp_directory_path() / "game-data";
    g_content = "content";
    g_version = "1.0.0";
    g_cache.clear();
    g_streaming.clear();
    g_quitting = false;
    Application::runInBackground = false;
    Application::sleepTimeout = -2;
    Application::multiTouchEnabled = true;
});
} // namespace

} // namespace Engine
