#pragma once
// The game's architecture object: the utility, then every model, then every system, registered in
// one fixed order, which is also the order of their OnInit (every model before the first system).
// The order is one table (`ArchitectureOrder`) that the program hands in.
#include <functional>
#include <string>
#include <vector>

#include "framework/architecture/Architecture.h"

namespace Game::Runtime {

struct ArchitectureEntry {
    enum class Kind { Utility, Model, System };
    Kind kind;
    std::string name;
    // Creates the object and registers it.
    std::function<void(Lumo::Architecture::IArchitecture&)> registerFn;
};
using ArchitectureOrder = std::vector<ArchitectureEntry>;

// A row of a new T registered under its own class.
template <class T> ArchitectureEntry ModelEntry(std::string name) {
    return {ArchitectureEntry::Kind::Model, std::move(name),
            [](Lumo::Architecture::IArchitecture& a) { a.RegisterModel(std::make_shared<T>()); }};
}
template <class T> ArchitectureEntry SystemEntry(std::string name) {
    return {ArchitectureEntry::Kind::System, std::move(name),
            [](Lumo::Architecture::IArchitecture& a) { a.RegisterSystem(std::make_shared<T>()); }};
}
// Registers the rows in order and gives the number registered. A table whose kinds are out of
// order (a model after a system, a utility after a model), that names a row twice or that has a
// row without a registration raises InvalidOperationError before anything is registered.
size_t RegisterInOrder(Lumo::Architecture::IArchitecture& architecture, const ArchitectureOrder& order);

class GameArchitecture : public Lumo::Architecture::Architecture<GameArchitecture> {
public:
    GameArchitecture() = default;
    // The table of the program; set before the first read of Interface().
    static void SetOrder(ArchitectureOrder order);
    static const ArchitectureOrder& Order();

protected:
    void Init() override;
};

} // namespace Game::Runtime
