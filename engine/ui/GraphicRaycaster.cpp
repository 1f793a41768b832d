#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/detail/ScreenRay.h"
#include "engine/ui/detail/UIService.h"

namespace Engine {

Canvas* GraphicRaycaster::GetCanvas() const { return GetSceneObject()->GetComponent<Canvas>(); }

Camera* GraphicRaycaster::EventCamera() const {
    Canvas* c = GetCanvas();
    return c ? c->EventCamera() : nullptr;
}

void GraphicRaycaster::OnEnable() { detail::UIService::Get().raycasters.push_back(this); }

void GraphicRaycaster::OnDisable() {
    if (auto* s = detail::UIService::Find()) std::erase(s->raycasters, this);
}

namespace {

struct Walk {
    const GraphicRaycaster* self;
    Vector2 point;
    const Camera* camera;
    Vector3 cameraForward;
    bool ignoreReversed;
    std::vector<RaycastResult>* out;
    // Graphics counted so far per sorting canvas (draw order within it).
    std::vector<std::pair<const Canvas*, int>> depths;

    int NextDepth(const Canvas* sorting) {
        for (auto& [c, n] : depths)
            if (c == sorting) return n++;
        depths.emplace_back(sorting, 1);
        return 0;
    }

    // World matrices are carried down the walk, so each object costs one multiply.
    void Visit(const Transform* t, const Matrix4x4& parentToWorld, const Canvas* canvas, bool top) {
        const SceneObject* o = t->GetSceneObject();
        if (!o->ActiveInHierarchy()) return;
        if (!top) {
            if (auto* c = o->GetComponent<Canvas>()) {
                if (!c->IsActiveAndEnabled()) return;
                // A nested canvas with a raycaster of its own is that raycaster's.
                if (auto* r = o->GetComponent<GraphicRaycaster>(); r && r != self && r->IsActiveAndEnabled()) return;
                canvas = c;
            }
        }
        Matrix4x4 m = parentToWorld * Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
        const Canvas* sorting = nullptr;
        for (auto& comp : o->Components()) {
            auto* g = dynamic_cast<const Graphic*>(comp.get());
            if (!g || !g->IsAlive() || !g->IsActive()) continue;
            if (!sorting) sorting = canvas->SortingCanvas();
            int depth = NextDepth(sorting);
            if (!g->RaycastTarget()) continue;
            auto* rt = dynamic_cast<const RectTransform*>(t);
            if (!rt) continue;
            if (ignoreReversed) {
                Vector3 fwd = m.MultiplyVector({0, 0, 1});
                if (Vector3::Dot(cameraForward, fwd) <= 0) continue;
            }
            detail::PlaneHit hit;
            if (!detail::ScreenPointToPlane(m, point, camera, hit)) continue;
            if (!rt->GetRect().Contains(hit.local)) continue;
            if (camera && (hit.distance < camera->nearClipPlane || hit.distance > camera->farClipPlane)) continue;
            if (!g->Raycast(point, camera)) continue;
            RaycastResult r;
            r.sceneObject = const_cast<SceneObject*>(o);
            r.module = const_cast<GraphicRaycaster*>(self);
            r.distance = hit.distance;
            r.depth = depth;
            r.sortingLayer = SortingLayer::GetLayerValueFromID(sorting->SortingLayerID());
            r.sortingOrder = sorting->SortingOrder();
            r.worldPosition = hit.world;
            r.screenPosition = point;
            out->push_back(std::move(r));
        }
        for (auto* ch : t->Children()) Visit(ch, m, canvas, false);
    }
};

} // namespace

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    if (!IsActive() || !canvas || !canvas->IsDrawn()) return;
    const Camera* cam = canvas->EventCamera();
    if (cam) {
        // Points outside the camera's viewport see nothing of its canvases.
        if (!cam->PixelRect().Contains(screenPoint)) return;
    }
    Walk w{this, screenPoint, cam, cam ? cam->GetTransform()->Forward() : Vector3{0, 0, 1}, ignoreReversedGraphics,
           &results, {}};
    const Transform* t = canvas->GetTransform();
    Matrix4x4 parent = t->Parent() ? t->Parent()->LocalToWorldMatrix() : Matrix4x4{};
    w.Visit(t, parent, canvas, true);
}

} // namespace Engine
