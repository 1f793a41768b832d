#pragma once
#include <optional>

#include "startup/backend/TapTapService.h"

namespace Lumo::Game {

// The loader's and the game entry's components, by the names the scenes use.
void RegisterLoader();
// Who the backend's calls are made for: the account of the login record, proven by its identity
// (a visitor's is the device's, as at its creation); none before a login.
std::optional<Service::TapTapService::CallerIdentity> LoginCaller();

} // namespace Lumo::Game
