/*
 * Samples a ballistic arc into a line renderer, turns it towards the target and tints it. Awake
 * keeps the line's initial colour, which UpdateArc puts back whenever the arc is valid.
 */
#include "framework/ui/tools/ProjectileArcRenderer.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/ui/tools/ProjectileMath.h"

namespace Lumo::CustomComponent {

namespace {
// The line's own material colour lives in its property block.
constexpr const char* kColor = "_Color";
} // namespace

void ProjectileArcRenderer::Awake() {
    _line = GetSceneObject()->GetComponent<Engine::LineRenderer>();
    if (Engine::LineRenderer* line = _line.Get()) {
        Engine::MaterialPropertyBlock block;
        line->GetPropertyBlock(block);
        // A colour in the property block wins over the line's start colour.
        _initColor = block.HasColor(kColor) ? block.GetColor(kColor) : line->startColor;
    }
}

void ProjectileArcRenderer::UpdateArc(float speed, float distance, float gravity, float angle,
                                      Engine::Vector3 direction, bool valid) {
    std::vector<Engine::Vector2> points =
        Tools::ProjectileMath::ProjectileArcPoints(_iterations, speed, distance, gravity, angle);
    Engine::LineRenderer* line = _line.Get();
    if (!line) return;
    line->SetPositionCount(static_cast<int>(points.size()));
    // The arc's distance goes to local z and its height to y, so the rotation below swings the
    // whole curve towards the target.
    for (size_t i = 0; i < points.size(); ++i)
        line->SetPosition(static_cast<int>(i), Engine::Vector3{0, points[i].y, points[i].x});
    GetTransform()->SetRotation(Engine::Quaternion::LookRotation(direction, Engine::Vector3::Up()));
    Engine::MaterialPropertyBlock block;
    // Reads the current block first, so that writing it back keeps its other properties.
    line->GetPropertyBlock(block);
    block.SetColor(kColor, valid ? _initColor : _errorColor);
    line->SetPropertyBlock(block);
}

} // namespace Lumo::CustomComponent
