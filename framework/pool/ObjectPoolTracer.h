#pragma once
// Sits on a scene-object pool's root so an inspector can find the pool.
#include "engine/core/Component.h"
#include "framework/pool/IObjectPool.h"

namespace Lumo::Pool {

class ObjectPoolTracer : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "ObjectPoolTracer"; }
    void SetPool(IObjectPool* pool) { pool_ = pool; }
    // Null once the pool is gone.
    IObjectPool* Pool() const { return pool_; }

    // For an inspector's display; nothing in the game writes them.
    int totalCount = 0;
    int usedCount = 0;

private:
    IObjectPool* pool_ = nullptr;
};

} // namespace Lumo::Pool
