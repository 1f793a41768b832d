/*
 * Forwards settings and queries to the shared physics world. Overlap queries build a Box2D shape
 * and share one helper that gathers candidates by bounding box, then tests the exact shapes.
 * Queries read the bodies as last synced, so a transform moved since then is seen only after
 * SyncTransforms or a step.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics2d/detail/PhysicsWorld2D.h"

namespace Engine {

namespace {

struct Collect : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

// Bit n stands for layer n: mask 5 takes layers 0 and 2, and -1 takes them all.
bool InMask(const Collider2D* c, int mask) {
    return (mask >> c->GetSceneObject()->Layer()) & 1;
}

std::vector<Collider2D*> Overlap(const b2Shape& shape, const b2Transform& xf, int mask) {
    auto& w = PhysicsWorld2D::Get();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    Collect q;
    w.B2().QueryAABB(&q, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : q.found) {
        Collider2D* c = ColliderOf(f);
        if (!c || !c->IsAlive() || !InMask(c, mask)) continue;
        if (!b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) continue;
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

} // namespace

Vector2 Physics2D::Gravity() {
    b2Vec2 g = PhysicsWorld2D::Get().B2().GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 g) {
    PhysicsWorld2D::Get().B2().SetGravity({g.x, g.y});
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& w = PhysicsWorld2D::Get();
    // Both rows are written because the contact filter reads just the first collider's row, and
    // either may come first.
    auto set = [&](int x, int y) {
        if (ignore)
            w.layerMasks[x] &= ~(1u << y);
        else
            w.layerMasks[x] |= 1u << y;
    };
    set(a, b);
    set(b, a);
    // Contacts that already exist are filtered again at the next step.
    w.RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !((PhysicsWorld2D::Get().layerMasks[a] >> b) & 1u);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, int mask) {
    b2PolygonShape box;
    // SetAsBox takes half extents: size 2 by 1 gives 1 and 0.5. The floor keeps a zero or negative
    // size from making a degenerate box.
    box.SetAsBox(std::max(size.x * 0.5f, 0.0001f), std::max(size.y * 0.5f, 0.0001f));
    b2Transform xf({center.x, center.y}, b2Rot(angle * kDeg2Rad));
    return Overlap(box, xf, mask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int mask) {
    b2CircleShape c;
    c.m_radius = std::max(radius, 0.0001f);
    b2Transform xf({center.x, center.y}, b2Rot(0));
    return Overlap(c, xf, mask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int mask) {
    auto all = OverlapCircleAll(center, radius, mask);
    // The lowest instance ID, not the nearest.
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int mask) {
    struct Ray : b2RayCastCallback {
        int mask;
        RaycastHit2D hit;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !InMask(c, mask)) return -1;
            hit.collider = c;
            hit.point = {p.x, p.y};
            hit.normal = {n.x, n.y};
            hit.fraction = fraction;
            // Clips the ray here, so the last hit kept is the nearest: after one at 0.6, a fixture
            // at 0.8 is skipped and one at 0.3 replaces it. The -1 above passes over a fixture
            // without clipping.
            return fraction;
        }
    } ray;
    ray.mask = mask;
    Vector2 d = direction.Normalized();
    // Box2D asserts on a ray of no length.
    if (d.SqrMagnitude() == 0 || distance <= 0) return {};
    Vector2 end = origin + d * distance;
    PhysicsWorld2D::Get().B2().RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
    ray.hit.distance = ray.hit.fraction * distance;
    return ray.hit;
}

void Physics2D::SyncTransforms() {
    PhysicsWorld2D::Get().SyncTransforms();
}
void Physics2D::Simulate(float step) {
    // A step of zero or less does nothing.
    PhysicsWorld2D::Get().Step(step);
}

} // namespace Engine
