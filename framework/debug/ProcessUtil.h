#pragma once
// Running external programs and collecting their output. The program form takes an argument
// vector and never goes through a shell; the shell form only takes a command fixed in the source,
// so no outside text can become shell code.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo::Utils {

// A shell command written into the program: only a string literal (a constant expression) builds one.
class ShellCommand {
public:
    consteval ShellCommand(const char* text) : text_(text) {}
    std::string_view Text() const { return text_; }

private:
    std::string_view text_;
};

class ProcessUtil {
public:
    using OutputCallback = std::function<void(const std::string&)>;

    // Runs `fileName` (looked up on PATH when it has no slash) with `arguments` in
    // `workingDirectory` (empty: the current one) and waits for it. `outputCallback`, when set, is
    // called once with the whole standard output unless that is empty or blank. Standard error is
    // dropped and the exit code is not looked at. A program that cannot start raises
    // InvalidOperationError.
    static void RunProcess(const std::string& fileName, const std::vector<std::string>& arguments,
                           const std::string& workingDirectory, const OutputCallback& outputCallback);

    // Runs `bash -c command`.
    static void RunShell(ShellCommand command, const std::string& workingDirectory,
                         const OutputCallback& outputCallback);
};

} // namespace Lumo::Utils
