/*
 * Keeps a graphic's mesh, draw order and hit rules in step with the scene. Changes set a dirty
 * flag and register the graphic with CanvasUpdateRegistry, whose PreRender pass rebuilds the mesh
 * through OnPopulateMesh and then the mesh modifiers. An inactive graphic keeps only the flag, and
 * OnEnable registers it later. Depth and Raycast read the hierarchy afresh on each call.
 */
#include "engine/ui/Graphic.h"

#include <functional>

#include "engine/assets/Material.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace Engine {

Graphic::~Graphic() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
}

void Graphic::SetColor(Engine::Color c) {
    if (color_ == c) return;
    color_ = c;
    SetVerticesDirty();
}

Material* Graphic::GetMaterial() const {
    Material* m = material_.Get();
    return m ? m : Material::DefaultUIMaterial();
}

void Graphic::SetMaterial(Material* material) {
    // The default is stored as null, so HasCustomMaterial stays false and setting it again changes
    // nothing.
    if (material == Material::DefaultUIMaterial()) material = nullptr;
    if (material_.Get() == material) return;
    material_ = material;
    SetVerticesDirty();
}

Canvas* Graphic::GetCanvas() const {
    for (Transform* t = GetTransform(); t; t = t->Parent())
        if (auto* c = t->GetSceneObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool Graphic::IsDrawn() const {
    if (!IsActive()) return false;
    Canvas* c = GetCanvas();
    return c && c->IsDrawn();
}

// Walks parents before children and counts active graphics until it meets this one: with two ahead
// of it the result is 2. Inactive objects and canvases that sort separately are skipped with all
// below them. The number shifts as graphics come and go, so do not store it.
int Graphic::Depth() const {
    if (!IsDrawn()) return -1;
    // Hierarchy order among the graphics under the root of this graphic's sorting.
    const Canvas* sorting = GetCanvas()->SortingCanvas();
    int index = 0, found = -1;
    std::function<void(const Transform*)> walk = [&](const Transform* t) {
        if (found >= 0 || !t->GetSceneObject()->ActiveInHierarchy()) return;
        if (auto* c = t->GetSceneObject()->GetComponent<Canvas>(); c && c->SortingCanvas() != sorting) return;
        for (auto& comp : t->GetSceneObject()->Components()) {
            auto* g = dynamic_cast<const Graphic*>(comp.get());
            if (!g || !g->IsAlive() || !g->IsActive()) continue;
            if (g == this) {
                found = index;
                return;
            }
            ++index;
        }
        for (auto* ch : t->Children())
            walk(ch);
    };
    walk(sorting->GetTransform());
    return found;
}

Rect Graphic::GetPixelAdjustedRect() const {
    auto* rt = GetRectTransform();
    return rt ? rt->GetRect() : Rect{};
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
}

void Graphic::SetVerticesDirty() {
    if (!IsActive()) {
        vertsDirty_ = true; // rebuilt when enabled
        return;
    }
    vertsDirty_ = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
}

void Graphic::SetLayoutDirty() {
    // Nothing needs noting while inactive, as OnEnable marks the layout in any case.
    if (!IsActive()) return;
    if (auto* rt = GetRectTransform()) CanvasUpdateRegistry::MarkLayoutDirty(*rt);
}

void Graphic::UpdateGeometryIfDirty() {
    if (!vertsDirty_) return;
    // Cleared first, so a SetVerticesDirty made during the rebuild leaves the flag set.
    vertsDirty_ = false;
    UpdateGeometry();
}

void Graphic::Rebuild(CanvasUpdate executing) {
    if (executing == CanvasUpdate::PreRender) UpdateGeometryIfDirty();
}

void Graphic::UpdateGeometry() {
    VertexHelper vh;
    OnPopulateMesh(vh);
    // Modifiers run in component order, each on the result of the one before, so reordering
    // components can change the mesh.
    for (auto& c : GetSceneObject()->Components()) {
        if (!c->IsAlive()) continue;
        auto* m = dynamic_cast<IMeshModifier*>(c.get());
        if (!m) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
        m->ModifyMesh(vh);
    }
    vh.FillMesh(mesh_);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Rect r = GetPixelAdjustedRect();
    Color32 c = Color32::FromColor(color_);
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {0, 0});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {0, 1});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {1, 1});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {1, 0});
    // Corners run bottom-left, top-left, top-right, bottom-right; the two triangles share the
    // diagonal from 0 to 2.
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!IsActive()) return false;
    bool ignoreParentGroups = false;
    for (Transform* t = GetTransform(); t; t = t->Parent()) {
        for (auto& comp : t->GetSceneObject()->Components()) {
            if (!comp->IsAlive()) continue;
            auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(comp.get());
            if (!filter) continue;
            if (auto* b = dynamic_cast<const Behaviour*>(comp.get()); b && !b->IsActiveAndEnabled()) continue;
            if (auto* group = dynamic_cast<const CanvasGroup*>(comp.get())) {
                // Groups above one that ignores its parents do not count.
                if (ignoreParentGroups) continue;
                // The group that ignores its parents is still asked below; only groups further up
                // are skipped, while other filters there can still refuse the hit.
                if (group->IgnoreParentGroups()) ignoreParentGroups = true;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
    }
    return true;
}

void Graphic::OnEnable() {
    // The flag starts true, so the first enable builds the mesh too.
    if (vertsDirty_) CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    // A disabled graphic must not stay queued; its dirty flag survives and queues it again in
    // OnEnable.
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    // The layout around it changes as it leaves.
    if (auto* rt = GetRectTransform(); rt && !World::Get().IsShuttingDown())
        CanvasUpdateRegistry::MarkLayoutDirty(*rt);
}

void Graphic::OnDestroy() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
}

// Inactive graphics only note the change; they rebuild when enabled.
void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}

void Graphic::OnTransformParentChanged() {
    SetAllDirty();
}

} // namespace Engine
