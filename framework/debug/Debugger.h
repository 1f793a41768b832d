#pragma once
// The framework's log facade over the engine's log, for code that logs without naming the engine.
// A context names the engine object an entry is about; it is appended to the line. Editor-only
// calls (break, console, debug lines) and the assertions do nothing here.
#include <fmt/core.h>

#include <array>
#include <charconv>
#include <concepts>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/utils/CompositeFormat.h"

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

    // `format` is a composite format: {0}, {1,5}, {0:F2}, {2,-8:N0}... (see CompositeFormat); a
    // format that does not fit its arguments is logged as it stands, with the reason.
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
    // Numbers keep their kind so numeric formats ({0:F2}) apply to them; everything has its text form.
    template <class A> static FormatArg MakeArg(const A& a) {
        FormatArg arg;
        arg.text = ToText(a);
        if constexpr (std::is_integral_v<A> && !std::is_same_v<A, bool> && !std::is_same_v<A, char> &&
                      !std::is_same_v<A, wchar_t> && !std::is_same_v<A, char8_t> &&
                      !std::is_same_v<A, char16_t> && !std::is_same_v<A, char32_t>) {
            arg.number = FormatArg::Integer{static_cast<int64_t>(a), std::is_unsigned_v<A>,
                                            static_cast<int>(sizeof(A))};
        } else if constexpr (std::is_same_v<A, float>) {
            // The float's own shortest digits, not its binary expansion as a double.
            std::array<char, 32> buf{};
            auto end = std::to_chars(buf.data(), buf.data() + buf.size(), a).ptr;
            double d = 0;
            std::from_chars(buf.data(), end, d);
            arg.number = d;
        } else if constexpr (std::is_floating_point_v<A>) {
            arg.number = static_cast<double>(a);
        }
        return arg;
    }

    static void Write(Engine::LogLevel level, std::string message, const Engine::Object* context);

    template <class... A>
    static void WriteFormatted(Engine::LogLevel level, const Engine::Object* context, std::string_view format,
                               const A&... args) {
        std::string text;
        try {
            const std::array<FormatArg, sizeof...(A)> list{MakeArg(args)...};
            text = CompositeFormat(format, list);
        } catch (const FormatError& e) {
            text = std::string(format) + " (format error: " + e.what() + ")";
        }
        Write(level, std::move(text), context);
    }
};

} // namespace Lumo::Utils
