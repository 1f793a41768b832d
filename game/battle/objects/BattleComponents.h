#pragma once
// Registers the spawned-object component classes under their configuration names, and a
// do-nothing class for every other name of the registry that has no class yet, so that every name
// the data uses resolves. A class an owner registers later replaces the do-nothing one.
namespace Game::Battle {

void RegisterBattleComponents();

} // namespace Game::Battle
