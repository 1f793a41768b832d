#pragma once
// The commands the hero screens send.
#include <cstdint>

#include "framework/architecture/Architecture.h"
#include "game/features/growth/heroes/HeroSystem.h"

namespace Game::Runtime {

// One level for one hero.
class HeroUpgradeCommand : public Lumo::Architecture::AbstractCommand {
public:
    explicit HeroUpgradeCommand(int32_t id = 0) : Id(id) {}
    int32_t Id = 0;

protected:
    void OnExecute() override {
        if (HeroSystem* system = GetSystem<HeroSystem>()) system->Upgrade(Id);
    }
};

// As many levels as affordable for every owned hero.
class OneKeyUpgradeCommand : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (HeroSystem* system = GetSystem<HeroSystem>()) system->OneKeyUpgrade();
    }
};

} // namespace Game::Runtime
