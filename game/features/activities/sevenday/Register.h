#pragma once
// The home-screen offers of the activities: the seven-day login, the seven-day celebration and the
// everyday gift (their saved records, screens and architecture rows).
#include "startup/loader/GameArchitecture.h"

namespace Game::Runtime {

void RegisterHomeOffers();
ArchitectureEntry SevenLoginModelEntry();
ArchitectureEntry SevenLoginSystemEntry();
ArchitectureEntry SevenDayCelebrationModelEntry();
ArchitectureEntry SevenDayCelebrationSystemEntry();
ArchitectureEntry EverydayGiftModelEntry();
ArchitectureEntry EverydayGiftSystemEntry();

} // namespace Game::Runtime
