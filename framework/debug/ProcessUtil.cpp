#include "framework/debug/ProcessUtil.h"

#include "framework/debug/detail/Spawn.h"
#include "framework/extensions/StringExtension.h"

namespace Lumo::Utils {

void ProcessUtil::RunProcess(const std::string& fileName, const std::vector<std::string>& arguments,
                             const std::string& workingDirectory, const OutputCallback& outputCallback) {
    std::vector<std::string> argv;
    argv.reserve(arguments.size() + 1);
    argv.push_back(fileName);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::string output = detail::RunAndCapture(argv, workingDirectory);
    if (outputCallback && !Extension::StringExtension::IsNullOrEmptyOrWhiteSpace(std::string_view(output)))
        outputCallback(output);
}

void ProcessUtil::RunShell(ShellCommand command, const std::string& workingDirectory,
                           const OutputCallback& outputCallback) {
    RunProcess("bash", {"-c", std::string(command.Text())}, workingDirectory, outputCallback);
}

} // namespace Lumo::Utils
