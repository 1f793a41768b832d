#pragma once
// Draws a projectile's arc as a line in the component's own plane of up and forward, turned
// towards the target; the line is coloured by whether the arc is valid.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

namespace Lumo::CustomComponent {

class ProjectileArcRenderer : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "ProjectileArcRenderer";
    const char* TypeName() const override { return ClassName; }

    template <class V> void Fields(V& v) {
        v("_iterations", _iterations);
        v("_errorColor", _errorColor);
    }

    void UpdateArc(float speed, float distance, float gravity, float angle, Engine::Vector3 direction,
                   bool valid);

protected:
    void Awake() override;

private:
    int32_t _iterations = 20;
    Engine::Color _errorColor{0, 0, 0, 0};
    Engine::Color _initColor{1, 1, 1, 1};
    Engine::Ref<Engine::LineRenderer> _line;
};

} // namespace Lumo::CustomComponent
