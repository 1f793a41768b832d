#pragma once
// The developer entries a developer build registers, by name: what the command line and the other
// developer tools reach. A release build registers none, so a lookup there finds nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tools {

class DeveloperEntries {
public:
    using Action = std::function<void(const std::vector<std::string>& args)>;
    // The panel's view registration, the in-game product grant and the tester's entry.
    static constexpr const char* kGMView = "GMView";
    static constexpr const char* kBuyProductInGame = "BuyProductInGame";
    static constexpr const char* kAutoTest = "AutoTest";

    // A second registration under a name replaces the first.
    static void Register(std::string name, Action action);
    // Null when no entry has the name.
    static const Action* Find(std::string_view name);
    static std::vector<std::string> Names();
    // False (logged) when no entry has the name.
    static bool Run(std::string_view name, const std::vector<std::string>& args = {});
};

} // namespace Tools
