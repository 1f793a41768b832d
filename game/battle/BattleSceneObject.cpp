/*
 * Gives battle objects their placing, their physics switch and their place in the update pump.
 * Init looks up the transform, body and radius once and later calls use the cached pointers.
 * Positions and rotations are read from the rigid body when there is one and from the transform
 * otherwise, which also serves an object not yet initialised.
 */
#include "game/battle/BattleSceneObject.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/battle/BattleUpdateManager.h"

namespace Game::Battle {

BattleSceneObject::BattleSceneObject()
    : _overEvent(std::make_unique<Lumo::Event::EasyEvent<>>()),
      _realOverEvent(std::make_unique<Lumo::Event::EasyEvent<>>()) {}

BattleSceneObject::~BattleSceneObject() = default;

void BattleSceneObject::Init() {
    // A recycled object comes back with the flag still on and just gets its alive flag and physics
    // back. Dispose clears the flag, so the next Init looks everything up again.
    if (!IsInitOK) {
        _rigidbody2D = GetComponent<Engine::Rigidbody2D>();
        _transform = GetTransform();
        // The box is asked first: a box of 2 x 3 gives 2, a circle of radius 0.5 gives 0.5.
        if (auto* box = GetComponent<Engine::BoxCollider2D>())
            Radius = box->Size().x;
        else if (auto* circle = GetComponent<Engine::CircleCollider2D>())
            Radius = circle->Radius();
        else
            Radius = 0;
        IsInitOK = true;
    }
    IsAlive = true;
    ActivePhys();
}

// Writes both the body and the transform, so GetPos, which prefers the body, and code that reads
// the transform see the same place at once. The local z goes to 0.
void BattleSceneObject::SetPos(Engine::Vector2 pos) {
    if (_rigidbody2D) _rigidbody2D->SetPosition(pos);
    Engine::Transform* t = _transform ? _transform : GetTransform();
    t->SetLocalPosition(Engine::Vector3(pos.x, pos.y, 0));
}

void BattleSceneObject::SetRotation(float degrees) {
    if (_rigidbody2D) _rigidbody2D->SetRotation(degrees);
    Engine::Transform* t = _transform ? _transform : GetTransform();
    // The x and y angles are kept; the turn is about z alone.
    Engine::Vector3 e = t->LocalEulerAngles();
    t->SetLocalEulerAngles(Engine::Vector3(e.x, e.y, degrees));
}

float BattleSceneObject::GetRotation() const {
    if (_rigidbody2D) return _rigidbody2D->Rotation();
    Engine::Transform* t = _transform ? _transform : GetTransform();
    return t->LocalEulerAngles().z;
}

Engine::Vector2 BattleSceneObject::GetPos() const {
    if (_rigidbody2D) return _rigidbody2D->Position();
    Engine::Transform* t = _transform ? _transform : GetTransform();
    Engine::Vector3 p = t->LocalPosition();
    return Engine::Vector2(p.x, p.y);
}

void BattleSceneObject::Dispose() {
    RefRoleData = nullptr;
    IsInitOK = false;
}

void BattleSceneObject::ActivePhys() {
    if (_rigidbody2D) _rigidbody2D->SetSimulated(true);
}

void BattleSceneObject::DeactivePhys() {
    if (_rigidbody2D) _rigidbody2D->SetSimulated(false);
}

bool BattleSceneObject::IsRigidbody() const {
    return _rigidbody2D != nullptr;
}

// Changes a box collider and nothing else; Radius keeps the value that Init read.
void BattleSceneObject::SetSize(float width, float height) {
    if (auto* box = GetComponent<Engine::BoxCollider2D>()) box->SetSize(Engine::Vector2(width, height));
}

void BattleSceneObject::AddBattleUpdateListener(const Lumo::Action<>& action) {
    if (auto* pump = BattleUpdateManager::Get()) pump->AddUpdateListener(action);
}

void BattleSceneObject::RemoveBattleUpdateListener(const Lumo::Action<>& action) {
    if (auto* pump = BattleUpdateManager::Get()) pump->RemoveUpdateListener(action);
}

// New event objects replace the old ones, so a reference taken earlier from OverEvent or
// RealOverEvent must not be used after this.
void BattleSceneObject::ResetEvents() {
    _overEvent = std::make_unique<Lumo::Event::EasyEvent<>>();
    _realOverEvent = std::make_unique<Lumo::Event::EasyEvent<>>();
}

} // namespace Game::Battle
