#include "engine/core/Object.h"

#include "engine/core/World.h"

namespace Engine {

namespace {
uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
}
} // namespace

Object::Object() : id_(NextId()), life_(std::make_shared<Lifetime>()) {}
Object::Object(const Object&) : Object() {}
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
