#pragma once
// The framework's log facade over the engine's log, for code that logs without naming the engine.
// A context names the engine object an entry is about; it is appended to the line. Editor-only
// calls (break, console, debug lines) and the assertions do nothing here.
#include <fmt/core.h>

#include <concepts>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Lumo::Utils {

class Debugger {
public:
    template <class M> static void Log(const M& message, const Engine::Object* context = nullptr) {
        Write(Engine::LogLevel::Info, ToText(message), context);
    }
    template <class M> static void LogWarning(const M& message, const Engine::Object* context = nullptr) {
        Write(Engine::LogLevel::Warning, ToText(message), context);
    }
    template <class M> static void LogError(const M& message, const Engine::Object* context = nullptr) {
        Write(Engine::LogLevel::Error, ToText(message), context);
    }

    // `format` takes positional placeholders {0}, {1}...; a format that does not fit its
    // arguments is logged as it stands, with the reason.
    template <class... A>
    static void LogFormat(const Engine::Object* context, std::string_view format, const A&... args) {
        WriteFormatted(Engine::LogLevel::Info, context, format, args...);
    }
    template <class... A> static void LogFormat(std::string_view format, const A&... args) {
        WriteFormatted(Engine::LogLevel::Info, nullptr, format, args...);
    }
    template <class... A>
    static void LogWarningFormat(const Engine::Object* context, std::string_view format, const A&... args) {
        WriteFormatted(Engine::LogLevel::Warning, context, format, args...);
    }
    template <class... A> static void LogWarningFormat(std::string_view format, const A&... args) {
        WriteFormatted(Engine::LogLevel::Warning, nullptr, format, args...);
    }
    template <class... A>
    static void LogErrorFormat(const Engine::Object* context, std::string_view format, const A&... args) {
        WriteFormatted(Engine::LogLevel::Error, context, format, args...);
    }
    template <class... A> static void LogErrorFormat(std::string_view format, const A&... args) {
        WriteFormatted(Engine::LogLevel::Error, nullptr, format, args...);
    }

    static void LogException(const std::exception& exception, const Engine::Object* context = nullptr);

    // No editor to pause, no on-screen console, no editor views to draw in.
    static void Break() {}
    static void ClearDeveloperConsole() {}
    static void DrawLine(Engine::Vector3, Engine::Vector3, Engine::Color = Engine::Color::White(),
                         float = 0.0f, bool = true) {}
    static void DrawRay(Engine::Vector3, Engine::Vector3, Engine::Color = Engine::Color::White(),
                        float = 0.0f, bool = true) {}

    // Assertions are switched off in the shipped game: they ignore their arguments.
    template <class... A> static void Assert(bool, const A&...) {}
    template <class... A> static void AssertFormat(bool, const A&...) {}
    template <class... A> static void LogAssertion(const A&...) {}
    template <class... A> static void LogAssertionFormat(const A&...) {}

    // The text form of a message: texts as they are, booleans as "True"/"False", objects with a
    // ToString() through it, anything else through fmt.
    template <class M> static std::string ToText(const M& m) {
        if constexpr (std::is_same_v<M, bool>)
            return m ? "True" : "False";
        else if constexpr (std::is_convertible_v<const M&, std::string_view>)
            return std::string(std::string_view(m));
        else if constexpr (requires {
                               { m.ToString() } -> std::convertible_to<std::string>;
                           })
            return m.ToString();
        else
            return fmt::format("{}", m);
    }

private:
    // Numbers keep their type so format specifications ({0:.1f}) apply to them.
    template <class A> static decltype(auto) FormatArg(const A& a) {
        if constexpr (std::is_arithmetic_v<A> && !std::is_same_v<A, bool>)
            return a;
        else
            return ToText(a);
    }

    static void Write(Engine::LogLevel level, std::string message, const Engine::Object* context);

    template <class... A>
    static void WriteFormatted(Engine::LogLevel level, const Engine::Object* context, std::string_view format,
                               const A&... args) {
        std::string text;
        try {
            text = fmt::format(fmt::runtime(format), FormatArg(args)...);
        } catch (const std::exception& e) {
            text = std::string(format) + " (format error: " + e.what() + ")";
        }
        Write(level, std::move(text), context);
    }
};

} // namespace Lumo::Utils
