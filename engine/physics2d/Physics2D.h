#pragma once
// World settings and queries of the 2D physics. Steps run in the fixed update of the frame loop;
// contact and trigger notices are gathered during a step and delivered after it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics2d/Collision2D.h"

namespace Engine {

class Physics2D {
public:
    static constexpr int kAllLayers = -1;

    static Vector2 Gravity();
    static void SetGravity(Vector2 g);

    // The layer collision matrix: all pairs collide until told otherwise.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Colliders (triggers included) overlapping the shape, ordered by creation.
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     int layerMask = kAllLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kAllLayers);
    // The nearest hit along the ray, or an empty hit.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e6f,
                                int layerMask = kAllLayers);

    // Pushes transform changes to the bodies now (steps do this by themselves).
    static void SyncTransforms();
    // Runs one step now, outside the frame loop (tests and tools).
    static void Simulate(float step);
};

} // namespace Engine
