#pragma once
// The analytics service in the game's start-up: the loader starts it after login and reports the
// login and the retention days through it.
#include "startup/loader/Loader.h"

namespace App {

void ConnectAnalytics(Lumo::Game::Loader::Services& loader);

} // namespace App
