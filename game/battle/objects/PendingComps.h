#pragma once
// Components whose behaviour comes with later work (end-of-life casts, chain lightning, the looks
// of spawned objects, and role components whose owners have not registered theirs). Each is
// registered under its fixed name so every configured name resolves; each does nothing and says so
// once per class through the battle's log hook.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/battle/IBattleComponent.h"
#include "game/battle/objects/BattleComponent.h"

namespace Game::Battle {

namespace detail {
// Logs "<name> does nothing yet" the first time a class of that name is used.
void NoteUnbuilt(std::string_view name);
} // namespace detail

template <const char* kName> class PendingObjectComp final : public BattleComponent {
public:
    void InitData(const std::vector<int32_t>& /*arges*/) override { detail::NoteUnbuilt(kName); }
};

template <const char* kName> class PendingRoleComp final : public Engine::Behaviour, public IBattleComponent {
public:
    template <class V> void Fields(V& /*v*/) {}
    void Init(BattleRole* /*owner*/, const std::vector<int32_t>* /*params*/) override {
        detail::NoteUnbuilt(kName);
    }
    void OnStart() override {}
    void OnEnd() override {}
    void OnUpdate() override {}
    void OnRecycle() override {}
    void OnDispose() override {}
};

} // namespace Game::Battle
