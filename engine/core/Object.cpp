/*
 * Gives each object a fresh number and a separately held lifetime record, takes its memory from
 * ObjectHeap, and passes destruction requests to the current World.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectHeap.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
}
} // namespace

Object::Object() : id_(NextId()), life_(std::allocate_shared<Lifetime>(ObjectHeap::Allocator<Lifetime>{})) {}

void* Object::operator new(std::size_t bytes) {
    return ObjectHeap::Allocate(bytes);
}
void Object::operator delete(void* p, std::size_t bytes) noexcept {
    ObjectHeap::Free(p, bytes);
}
Object::Object(const Object&) : Object() {}
// The record is shared, so holders can still read `alive` after the object's memory is gone.
Object::~Object() {
    life_->alive = false;
}

void Object::Destroy(Object* obj, float delay) {
    World::Get().RequestDestroy(obj, delay);
}
void Object::DestroyImmediate(Object* obj) {
    World::Get().DestroyNow(obj);
}

} // namespace Engine
