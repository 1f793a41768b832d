/*
 * Keeps one process-wide table of named actions; registration fills it, and running a name looks
 * it up and calls the action with the given arguments.
 */
#include "tools/gm/DeveloperEntries.h"

#include <map>

#include "engine/core/Log.h"

namespace Tools {

namespace {

// Built on first call, so registering from another file's static initialiser works too. The
// std::less<> comparer lets Find search by string_view without building a string.
std::map<std::string, DeveloperEntries::Action, std::less<>>& Entries() {
    static std::map<std::string, DeveloperEntries::Action, std::less<>> entries;
    return entries;
}

} // namespace

void DeveloperEntries::Register(std::string name, Action action) {
    Entries()[std::move(name)] = std::move(action);
}

const DeveloperEntries::Action* DeveloperEntries::Find(std::string_view name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : &it->second;
}

std::vector<std::string> DeveloperEntries::Names() {
    std::vector<std::string> names;
    for (const auto& [name, action] : Entries())
        names.push_back(name);
    return names;
}

bool DeveloperEntries::Run(std::string_view name, const std::vector<std::string>& args) {
    const Action* action = Find(name);
    if (!action) {
        Engine::Log::Warning("developer tools: no entry " + std::string(name) + " in this build");
        return false;
    }
    (*action)(args);
    return true;
}

} // namespace Tools
