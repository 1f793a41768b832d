/*
 * Keeps a root canvas fitted to the screen or its camera and answers how nested canvases relate.
 * Setters that affect placement store the value, then call UpdateRootPlacement only for an active
 * root; an inactive canvas catches up in OnEnable. Nesting is not cached: ParentCanvas walks the
 * transforms on each call, and the root, sorting and drawn queries climb through it. UIService
 * lists enabled canvases by raw pointer, so a canvas must leave that list before it dies.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/SortingLayer.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/detail/UIService.h"

namespace Engine {

using detail::UIService;

void Canvas::SetRenderMode(RenderMode m) {
    if (renderMode_ == m) return;
    renderMode_ = m;
    if (IsActive() && IsRootCanvas()) UpdateRootPlacement();
}

void Canvas::SetWorldCamera(Camera* c) {
    if (worldCamera_.Get() == c) return;
    worldCamera_ = c;
    if (IsActive() && IsRootCanvas()) UpdateRootPlacement();
}

void Canvas::SetPlaneDistance(float d) {
    if (planeDistance_ == d) return;
    planeDistance_ = d;
    if (IsActive() && IsRootCanvas()) UpdateRootPlacement();
}

void Canvas::SetOverrideSorting(bool v) {
    overrideSorting_ = v;
}
void Canvas::SetSortingLayerID(int id) {
    sortingLayerId_ = id;
}
std::string Canvas::SortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerId_);
}
void Canvas::SetSortingLayerName(const std::string& name) {
    sortingLayerId_ = SortingLayer::NameToID(name);
}
void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
}

void Canvas::SetScaleFactor(float f) {
    // Negating the comparison also turns NaN into 1, since NaN fails f > 0.
    if (!(f > 0)) f = 1; // a zero or negative factor would collapse the canvas
    if (scaleFactor_ == f) return;
    scaleFactor_ = f;
    if (IsActive() && IsRootCanvas()) UpdateRootPlacement();
}

// Starts at the parent transform, so a canvas never finds itself. No enabled check is made here;
// IsDrawn makes it.
Canvas* Canvas::ParentCanvas() const {
    Transform* p = GetTransform()->Parent();
    for (; p; p = p->Parent())
        if (auto* c = p->GetSceneObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->ParentCanvas())
        c = p;
    return const_cast<Canvas*>(c);
}

const Canvas* Canvas::SortingCanvas() const {
    const Canvas* c = this;
    // Climbs until a canvas overrides the sorting or none is left above. With a plain canvas
    // inside an overriding one inside a root, the plain one sorts with the overriding one.
    while (!c->overrideSorting_) {
        Canvas* p = c->ParentCanvas();
        if (!p) break;
        c = p;
    }
    return c;
}

bool Canvas::IsDrawn() const {
    for (const Canvas* c = this; c; c = c->ParentCanvas())
        if (!c->IsActiveAndEnabled()) return false;
    return true;
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = root->worldCamera_.Get();
    // Only a world canvas falls back to the main camera; a camera canvas without one returns null,
    // like an overlay.
    if (root->renderMode_ == RenderMode::WorldSpace && !cam) return Camera::Main();
    return cam;
}

void Canvas::UpdateRootPlacement() {
    if (!IsRootCanvas()) return;
    RectTransform* rt = GetSceneObject()->EnsureRectTransform();
    if (renderMode_ == RenderMode::WorldSpace) return; // placed by its owner
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
    Rect px = cam ? cam->PixelRect() : Rect{0, 0, float(Screen::Width()), float(Screen::Height())};
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // Size times scale must give back the pixel area: 1000 pixels at factor 2 make a rect of 500
    // units, which the overlay scale of 2 turns into 1000 again.
    rt->SetSizeDelta({px.width / scaleFactor_, px.height / scaleFactor_});
    if (!cam) {
        // Overlay: canvas world units are screen pixels.
        rt->SetLocalRotation(Quaternion::Identity());
        rt->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
        rt->SetPosition({px.x + px.width / 2, px.y + px.height / 2, 0});
        return;
    }
    Transform* ct = cam->GetTransform();
    float distance = planeDistance_;
    float worldHeight = cam->orthographic ? 2 * cam->orthographicSize
                                          : 2 * distance * std::tan(cam->fieldOfView * 0.5f * kDeg2Rad);
    // With orthographicSize 5, 1000 pixels and factor 2, worldHeight is 10 and s is 0.02, so the
    // 500 unit rect spans 10 world units. A zero pixel height skips the division.
    float s = px.height > 0 ? worldHeight / px.height * scaleFactor_ : 1;
    rt->SetRotation(ct->Rotation());
    rt->SetLocalScale({s, s, s});
    rt->SetPosition(ct->Position() + ct->Forward() * distance);
}

void Canvas::ForceUpdateCanvases() {
    CanvasUpdateRegistry::PerformUpdate();
}

void Canvas::OnEnable() {
    GetSceneObject()->EnsureRectTransform();
    UIService::Get().canvases.push_back(this);
    if (IsRootCanvas()) UpdateRootPlacement();
    UIBehaviour::NotifyCanvasHierarchyChanged(*GetSceneObject());
}

void Canvas::OnDisable() {
    if (auto* s = UIService::Find()) std::erase(s->canvases, this);
    // A subtree on its way out needs no notice.
    if (!World::Get().IsShuttingDown() && !GetSceneObject()->IsDestroyRequested())
        UIBehaviour::NotifyCanvasHierarchyChanged(*GetSceneObject());
}

void Canvas::OnDestroy() {
    if (auto* s = UIService::Find()) std::erase(s->canvases, this);
}

void Canvas::OnTransformParentChanged() {
    // A canvas moved out from under another is now a root and needs placing; one that became
    // nested is left as it is.
    if (IsActive() && IsRootCanvas()) UpdateRootPlacement();
}

} // namespace Engine
