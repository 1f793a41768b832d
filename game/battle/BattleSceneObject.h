#pragma once
// The base of every object on the battle field: caches its transform, rigid body and collision
// radius, carries the two end-of-life events and the alive flag, and gives every battle object
// the same placing, rotating, ending, recycling and disposing operations.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/base/Action.h"
#include "framework/events/EasyEvent.h"

namespace Engine {
class Rigidbody2D;
class Transform;
} // namespace Engine

namespace Game::Battle {

class BattleRole;
class RoleData;

class BattleSceneObject : public Engine::Behaviour {
public:
    BattleSceneObject();
    ~BattleSceneObject() override;

    // Raised when the object's life ends (a role below 1 HP and not saved, a spawned object over).
    Lumo::Event::EasyEvent<>& OverEvent() { return *_overEvent; }
    // Raised when the object is really gone; followers and targeters listen to it.
    Lumo::Event::EasyEvent<>& RealOverEvent() { return *_realOverEvent; }

    bool IsEnemy = false;
    bool IsAlive = true;
    bool IsInitOK = false;
    RoleData* RefRoleData = nullptr;
    // Width of the box collider, else radius of the circle collider, else 0.
    float Radius = 0;

    // Prepares the object for (re)use.
    virtual void Init();
    virtual const std::vector<BattleRole*>* GetFriendRoleList() const { return nullptr; }
    virtual const std::vector<BattleRole*>* GetEnemyRoleList() const { return nullptr; }
    virtual void SetPos(Engine::Vector2 pos);
    virtual void SetPos(float x, float y) { SetPos(Engine::Vector2(x, y)); }
    // Degrees.
    virtual void SetRotation(float degrees);
    virtual float GetRotation() const;
    virtual Engine::Vector2 GetPos() const;
    virtual void End() {}
    virtual void Recycle() { DeactivePhys(); }
    virtual void Dispose();

    void ActivePhys();
    void DeactivePhys();
    bool IsRigidbody() const;
    void SetSize(float width, float height);
    // Nothing when no pump can be had (the application quits).
    void AddBattleUpdateListener(const Lumo::Action<>& action);
    void RemoveBattleUpdateListener(const Lumo::Action<>& action);

protected:
    // Drops every listener of the two events.
    void ResetEvents();

    Engine::Transform* _transform = nullptr;
    Engine::Rigidbody2D* _rigidbody2D = nullptr;

private:
    std::unique_ptr<Lumo::Event::EasyEvent<>> _overEvent;
    std::unique_ptr<Lumo::Event::EasyEvent<>> _realOverEvent;
};

} // namespace Game::Battle
