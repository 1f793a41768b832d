#pragma once
// A role component: created by name through the component registry and driven only by its role,
// in the order of the role's lifecycle.
#include <cstdint>
#include <vector>

namespace Game::Battle {

class BattleRole;

class IBattleComponent {
public:
    virtual ~IBattleComponent() = default;
    virtual void PreLoadRes(const std::vector<int32_t>* /*params*/) {}
    // `params` may be null.
    virtual void Init(BattleRole* owner, const std::vector<int32_t>* params) = 0;
    virtual void OnStart() = 0;
    virtual void OnEnd() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnRecycle() = 0;
    virtual void OnDispose() = 0;
};

} // namespace Game::Battle
