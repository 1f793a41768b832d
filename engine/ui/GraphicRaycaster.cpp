/*
 * Joins the UI service's raycaster list while enabled, and turns a screen point into hits by
 * walking the canvas's transform tree depth first. Raycast sets up a Walk with the ray, the camera
 * and the result vector, then Visit descends from the canvas object, handing each child its
 * parent's matrix, rect and governing canvas. Walk holds the state shared by one query: a
 * draw-order counter per sorting canvas and a scratch list of graphics. The visiting order sets
 * the depth values, so an object's own graphics are numbered before those of its children.
 */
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

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetSceneObject()->GetComponent<Canvas>();
}

Camera* GraphicRaycaster::EventCamera() const {
    Canvas* c = GetCanvas();
    return c ? c->EventCamera() : nullptr;
}

void GraphicRaycaster::OnEnable() {
    detail::UIService::Get().raycasters.push_back(this);
}

void GraphicRaycaster::OnDisable() {
    // Find() may return null, and then there is no list to leave.
    if (auto* s = detail::UIService::Find()) std::erase(s->raycasters, this);
}

namespace {

struct Walk {
    const GraphicRaycaster* self;
    Vector2 point;
    const Camera* camera;
    detail::ScreenRay ray;
    Vector3 cameraForward;
    bool ignoreReversed;
    std::vector<RaycastResult>* out;
    // Graphics counted so far per sorting canvas (draw order within it).
    std::vector<std::pair<const Canvas*, int>> depths;
    std::vector<const Graphic*> graphics; // scratch

    // Returns the next zero-based index for this canvas: the first call stores 1 and returns 0,
    // the second returns 1. The search is linear over the canvases met so far.
    int NextDepth(const Canvas* sorting) {
        for (auto& [c, n] : depths)
            if (c == sorting) return n++;
        depths.emplace_back(sorting, 1);
        return 0;
    }

    // World matrices and parent rects are carried down the walk, so each object costs one
    // matrix product and no walk up its parents.
    void Visit(const Transform* t, const Matrix4x4& parentToWorld, const Rect& parentRect,
               const Canvas* canvas, bool top) {
        const SceneObject* o = t->GetSceneObject();
        // An inactive object ends the descent here, so nothing below it takes a depth number.
        if (!o->ActiveInHierarchy()) return;
        const Canvas* ownCanvas = nullptr;
        const GraphicRaycaster* ownRaycaster = nullptr;
        size_t firstGraphic = graphics.size();
        const auto& comps = o->Components();
        for (size_t i = 1; i < comps.size(); ++i) { // [0] is the transform
            auto* ui = dynamic_cast<const UIBehaviour*>(comps[i].get());
            if (!ui || !ui->IsAlive()) continue;
            switch (ui->GetKind()) {
            case UIBehaviour::Kind::Graphic:
                graphics.push_back(static_cast<const Graphic*>(ui));
                break;
            case UIBehaviour::Kind::Canvas:
                if (!ownCanvas) ownCanvas = static_cast<const Canvas*>(ui);
                break;
            case UIBehaviour::Kind::Raycaster:
                if (!ownRaycaster) ownRaycaster = static_cast<const GraphicRaycaster*>(ui);
                break;
            case UIBehaviour::Kind::Other:
                break;
            }
        }
        // Raycast has already checked the top canvas, so this tests nested ones. A skipped canvas
        // takes its whole subtree with it. A disabled raycaster does not claim its canvas, whose
        // graphics then stay with this walk.
        if (!top && ownCanvas) {
            bool skip = !ownCanvas->IsActiveAndEnabled() ||
                        // A nested canvas with a raycaster of its own is that raycaster's.
                        (ownRaycaster && ownRaycaster != self && ownRaycaster->IsActiveAndEnabled());
            if (skip) {
                graphics.resize(firstGraphic);
                return;
            }
            canvas = ownCanvas;
        }
        auto* rt = dynamic_cast<const RectTransform*>(t);
        Vector3 localPos = rt ? rt->LocalPositionIn(parentRect) : t->LocalPosition();
        // A plain Transform has no rect: it hands a default one to its children, and its own
        // graphics are counted but not hit.
        Rect rect = rt ? rt->GetRectIn(parentRect) : Rect{};
        Matrix4x4 m = parentToWorld * Matrix4x4::TRS(localPos, t->LocalRotation(), t->LocalScale());
        const Canvas* sorting = nullptr;
        for (size_t gi = firstGraphic; gi < graphics.size(); ++gi) {
            const Graphic* g = graphics[gi];
            if (!g->IsActive()) continue;
            if (!sorting) sorting = canvas->SortingCanvas();
            // The number is taken before the hit tests, so graphics that can't be hit still count.
            // With three active graphics on one sorting canvas and the middle one no raycast
            // target, the last still gets depth 2.
            int depth = NextDepth(sorting);
            if (!g->RaycastTarget() || !rt) continue;
            // Zero is rejected too, so a graphic seen exactly edge-on counts as reversed.
            if (ignoreReversed && Vector3::Dot(cameraForward, m.MultiplyVector({0, 0, 1})) <= 0) continue;
            detail::PlaneHit hit;
            if (!detail::IntersectPlane(m, ray, hit) || !rect.Contains(hit.local)) continue;
            if (camera && (hit.distance < camera->nearClipPlane || hit.distance > camera->farClipPlane))
                continue;
            // The graphic's own test comes last, once the point is known to lie in its rect and,
            // with a camera, between the clip planes.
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
        // Dropped before the descent, so the scratch list holds one object's graphics at a time.
        graphics.resize(firstGraphic);
        for (auto* ch : t->Children())
            Visit(ch, m, rect, canvas, false);
    }
};

} // namespace

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    // `results` may already hold other raycasters' hits; the early exits leave it untouched.
    if (!IsActive() || !canvas || !canvas->IsDrawn()) return;
    const Camera* cam = canvas->EventCamera();
    if (cam) {
        // Points outside the camera's viewport see nothing of its canvases.
        if (!cam->PixelRect().Contains(screenPoint)) return;
    }
    // The ray and camera come from the top canvas and serve the nested ones too, so they are
    // worked out once per query.
    Walk w{this,
           screenPoint,
           cam,
           detail::MakeScreenRay(screenPoint, cam),
           cam ? cam->GetTransform()->Forward() : Vector3{0, 0, 1},
           ignoreReversedGraphics,
           &results,
           {},
           {}};
    const RectTransform* rt = canvas->GetSceneObject()->GetRectTransform();
    const Transform* parent = rt->Parent();
    // The walk starts from the parent's matrix and rect because Visit applies the canvas object's
    // own position, rotation and scale itself.
    w.Visit(rt, parent ? parent->LocalToWorldMatrix() : Matrix4x4{}, rt->ParentRect(), canvas, true);
}

} // namespace Engine
