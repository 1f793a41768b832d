/*
 * Keeps the program's registration table and runs it against the architecture at its
 * initialisation. SetOrder stores the table; Init passes it to RegisterInOrder, which checks the
 * rows and then calls their registration functions in turn. The table is one static object, so it
 * must be set before Init runs; an empty one registers nothing.
 */
#include "startup/loader/GameArchitecture.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "framework/base/Exceptions.h"

namespace Game::Runtime {
namespace {

using Kind = ArchitectureEntry::Kind;

const char* KindName(Kind k) {
    switch (k) {
    case Kind::Utility:
        return "utility";
    case Kind::Model:
        return "model";
    case Kind::System:
        return "system";
    }
    return "?";
}

ArchitectureOrder& StoredOrder() {
    static ArchitectureOrder order;
    return order;
}

} // namespace

size_t RegisterInOrder(Lumo::Architecture::IArchitecture& architecture, const ArchitectureOrder& order) {
    std::set<std::string> names;
    for (size_t i = 0; i < order.size(); ++i) {
        // Kinds compare in the order they are declared: for Utility, System, Model the third row
        // fails, as 1 < 2. Equal kinds may follow each other.
        if (i > 0 && order[i].kind < order[i - 1].kind)
            throw Lumo::InvalidOperationError(
                "architecture order: the " + std::string(KindName(order[i].kind)) + " " + order[i].name +
                " comes after the " + KindName(order[i - 1].kind) + " " + order[i - 1].name);
        if (!names.insert(order[i].name).second)
            throw Lumo::InvalidOperationError("architecture order: " + order[i].name + " is listed twice");
        if (!order[i].registerFn)
            throw Lumo::InvalidOperationError("architecture order: the " +
                                              std::string(KindName(order[i].kind)) + " " + order[i].name +
                                              " has no registration");
    }
    // An exception from a registration here leaves the earlier rows registered.
    for (const auto& e : order)
        e.registerFn(architecture);
    Engine::Log::Info("[GameArchitecture] " + std::to_string(order.size()) + " registered");
    return order.size();
}

void GameArchitecture::SetOrder(ArchitectureOrder order) {
    StoredOrder() = std::move(order);
}

const ArchitectureOrder& GameArchitecture::Order() {
    return StoredOrder();
}

void GameArchitecture::Init() {
    RegisterInOrder(*this, StoredOrder());
}

namespace {
// Empties the table on a process reset, so SetOrder has to be called again afterwards.
const Engine::ProcessReset kReset([] { StoredOrder() = {}; });
} // namespace

} // namespace Game::Runtime
