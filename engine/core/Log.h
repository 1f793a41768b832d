#pragma once
// The engine's log. Everything goes through one replaceable handler so tests can fail on an
// unexpected error and the game can send lines to its sink (spdlog by default).
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Handler = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& e);
    static void Exception(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Observers run before the sink; the previous handler is returned so it can be restored.
    static Handler SetHandler(Handler h);
    // Whether lines also reach the console sink (tests keep it quiet).
    static void SetConsoleEnabled(bool enabled);
};

const char* ToString(LogLevel level);

} // namespace Engine
