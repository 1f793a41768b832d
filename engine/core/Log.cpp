/*
 * Passes each message first to the installed handler and then, unless the console is off, to
 * spdlog. The convenience calls all end in Write, and one mutex guards the handler and the console
 * flag.
 */
#include "engine/core/Log.h"

#include <mutex>
#include <spdlog/spdlog.h>

namespace Engine {
namespace {
std::mutex g_mutex;
Log::Handler g_handler;
bool g_console = true;
} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    Handler h;
    bool console;
    {
        // Only the copying happens under the lock. The handler runs after it is released, so it
        // may itself log or call SetHandler without deadlocking on this non-recursive mutex.
        std::lock_guard lock(g_mutex);
        h = g_handler;
        console = g_console;
    }
    if (h) h(LogEntry{level, std::string(message)});
    if (!console) return;
    switch (level) {
    case LogLevel::Info:
        // The message is an argument, not the format string, so braces in it print as they are.
        spdlog::info("{}", message);
        break;
    case LogLevel::Warning:
        spdlog::warn("{}", message);
        break;
    case LogLevel::Error:
    case LogLevel::Exception:
        spdlog::error("{}", message);
        break;
    }
}

void Log::Info(std::string_view m) {
    Write(LogLevel::Info, m);
}
void Log::Warning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
    Write(LogLevel::Error, m);
}
void Log::Exception(const std::exception& e) {
    Write(LogLevel::Exception, e.what());
}
void Log::Exception(std::string_view m) {
    Write(LogLevel::Exception, m);
}

Log::Handler Log::SetHandler(Handler h) {
    std::lock_guard lock(g_mutex);
    // After the swap `h` holds the previous handler.
    std::swap(g_handler, h);
    return h;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(g_mutex);
    g_console = enabled;
}

} // namespace Engine
