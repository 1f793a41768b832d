#pragma once
// `game --buy PACKAGE`: once the game has started, buys one mall package through the backend as a
// player would (the desktop's pay stand-in pays it), logs each order state, the grant and the
// cumulative charge, and quits.
#include <string>

#include "engine/tasks/Task.h"

namespace App {

// Puts the desktop's pay stand-in in place of the host when the backend is on this machine.
void InstallDesktopPay();
// Binds a visitor account to a demo TapTap identity (authPrefix + user id), as the settings
// dialog lets a player do; true when the account may pay.
Engine::Task<bool> BindDemoAccount(std::string authPrefix);
// Runs the purchase; the game quits when it is over. True when the order was completed and saved.
Engine::Task<bool> BuyPackage(std::string packageId);

} // namespace App
