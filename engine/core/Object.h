#pragma once
// Base of everything that lives in the scene graph. Weak handles to it are in Ref.h.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Cancellation.h"

namespace Engine {

class Object {
public:
    Object();
    // A copy is a new object: fresh identity and lifetime.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();
    // Objects of one size are packed together (ObjectHeap.h).
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p, std::size_t bytes) noexcept;

    uint64_t GetInstanceID() const { return id_; }
    bool IsAlive() const { return life_->alive; }
    bool IsDestroyRequested() const { return life_->destroyRequested; }
    const std::shared_ptr<Lifetime>& LifetimeState() const { return life_; }
    // Cancelled when this object is destroyed; waits on it resume before the object is freed.
    CancellationToken GetCancellationTokenOnDestroy() const {
        life_->watched = true;
        return CancellationToken(life_);
    }

    // Destroyed at the end of the frame (or after `delay` seconds of scaled time).
    static void Destroy(Object* obj, float delay = 0.0f);
    // Destroyed now. Not from inside the object's own callbacks.
    static void DestroyImmediate(Object* obj);

protected:
    friend class World;
    void MarkDead() { life_->alive = false; }

private:
    uint64_t id_;
    std::shared_ptr<Lifetime> life_;
};

// Null test of engine objects: true for a null pointer and for a destroyed object.
inline bool IsNull(const Object* o) {
    return o == nullptr || !o->IsAlive();
}

} // namespace Engine
