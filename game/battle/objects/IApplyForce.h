#pragma once
// What a push or pull of a spawned object hands to an enemy's movement (its physics component
// implements it).
namespace Game::Battle {

class IApplyForce {
public:
    virtual ~IApplyForce() = default;
    // A force along `radian`, added to the enemy's steering for its next step.
    virtual void SetApplyForce(float force, float radian) = 0;
};

} // namespace Game::Battle
