#pragma once
// The shop's screens and popups (shell, gacha page, rate table, cards, privileges, resources,
// stamina), and the hooks through which the rest of the game opens them or asks whether they are
// open.

namespace Game::Runtime {

void RegisterShopViews();

} // namespace Game::Runtime
