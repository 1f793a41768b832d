#pragma once
// Launches its object at a target: through its 2D rigid body (Physics) or by moving itself under
// gravity in each physics step (Simulate). The object flies along its own right (2D) or forward
// axis as it is turned when it starts. The game has no 3D physics, so a 3D Physics projectile is
// left to whatever moves it.
#include <cstdint>
#include <span>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/EnumMembers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/ui/tools/ProjectileArcRenderer.h"

namespace Lumo::CustomComponent {

class Projectile : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "Projectile";
    const char* TypeName() const override { return ClassName; }

    enum class GravityType : int32_t { Physics = 0, Simulate = 1 };
    static constexpr Engine::EnumMember<GravityType> kGravityTypeNames[] = {
        {GravityType::Physics, "Physics"}, {GravityType::Simulate, "Simulate"}};
    friend constexpr std::span<const Engine::EnumMember<GravityType>> EnumMembers(GravityType) {
        return kGravityTypeNames;
    }

    GravityType gravityType = GravityType::Simulate;
    bool is2D = false;
    Engine::Ref<Engine::Transform> target;
    float angle = 45; // degrees above the horizontal
    Engine::Ref<ProjectileArcRenderer> arcRenderer;

    template <class V> void Fields(V& v) {
        v("gravityType", gravityType);
        v("is2D", is2D);
        v.Ref("target", target);
        v("angle", angle);
        v.Ref("arcRenderer", arcRenderer);
    }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    float _totalTime = 0;
    Engine::Vector3 _verticalSpeed{};
    Engine::Vector3 _horizontalSpeed{};
    Engine::Vector3 _currentAngle{};
};

// Widens an orthographic camera on screens narrower than the reference aspect, so the reference
// width stays in view; wider screens keep the reference height.
class CameraAdjustment : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "CameraAdjustment";
    const char* TypeName() const override { return ClassName; }

    Engine::Vector2 referenceResolution{1080, 1920};
    bool checkEveryFrame = false;

    template <class V> void Fields(V& v) {
        v("referenceResolution", referenceResolution);
        v("checkEveryFrame", checkEveryFrame);
    }

    void Adjust();

protected:
    void Start() override;
    void Update() override {
        if (checkEveryFrame) Adjust();
    }

private:
    Engine::Ref<Engine::Camera> _camera;
    float _referenceScale = 1;
    float _screenScale = 1;
    float _referenceOrthographicSize = 5;
};

} // namespace Lumo::CustomComponent
