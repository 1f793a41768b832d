#pragma once
// Starting programs from an argument vector, never through a shell.
#include <string>
#include <vector>

namespace Lumo::Utils::detail {

// Runs argv[0] (looked up on PATH when it has no slash) in `workingDirectory` (empty: the current
// one), waits for it and gives its standard output; standard error is read alongside and
// dropped, so neither stream can stall the child. Throws InvalidOperationError when it cannot start.
std::string RunAndCapture(const std::vector<std::string>& argv, const std::string& workingDirectory);

// Starts argv[0] and returns at once; the child is reaped in the background.
void StartDetached(const std::vector<std::string>& argv);

} // namespace Lumo::Utils::detail
