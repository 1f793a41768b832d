#pragma once
// A developer component: grants, spends and observes a few items and lists a bag in the log.
#include "engine/core/Component.h"
#include "game/common/ItemHelper.h"

namespace Game::Runtime {

class ItemTest final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "ItemTest"; }
    void Test();
};

} // namespace Game::Runtime
