#include "engine/ui/MeshEffects.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void BaseMeshEffect::SetGraphicDirty() {
    if (auto* g = GetSceneObject()->GetComponent<Graphic>()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable() {
    SetGraphicDirty();
}

void BaseMeshEffect::OnDisable() {
    if (!GetSceneObject()->IsDestroyRequested()) SetGraphicDirty();
}

void Shadow::SetEffectColor(Color c) {
    if (effectColor_ == c) return;
    effectColor_ = c;
    SetGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 d) {
    // Very large distances are clamped, so a bad value cannot throw the copies off the canvas.
    constexpr float kMax = 600;
    d = {Mathf::Clamp(d.x, -kMax, kMax), Mathf::Clamp(d.y, -kMax, kMax)};
    if (effectDistance_ == d) return;
    effectDistance_ = d;
    SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool v) {
    if (useGraphicAlpha_ == v) return;
    useGraphicAlpha_ = v;
    SetGraphicDirty();
}

void Shadow::ApplyShadow(VertexHelper& vh, int start, int end, float x, float y) const {
    auto& verts = vh.Vertices();
    auto& idx = vh.Indices();
    int count = end - start;
    if (count <= 0) return;
    Color32 ec = Color32::FromColor(effectColor_);
    std::vector<UIVertex> copies(verts.begin() + start, verts.begin() + end);
    for (auto& v : copies) {
        v.position.x += x;
        v.position.y += y;
        uint8_t a = ec.a;
        if (useGraphicAlpha_) a = static_cast<uint8_t>(std::lround(ec.a * (v.color.a / 255.0f)));
        v.color = {ec.r, ec.g, ec.b, a};
    }
    // Copies go first so the original draws on top; the original triangles shift by `count`.
    std::vector<int> copyIdx;
    for (int& i : idx) {
        if (i >= start && i < end) copyIdx.push_back(i); // triangles of the copied range
        if (i >= start) i += count;
    }
    verts.insert(verts.begin() + start, copies.begin(), copies.end());
    idx.insert(idx.begin(), copyIdx.begin(), copyIdx.end());
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    ApplyShadow(vh, 0, vh.CurrentVertCount(), effectDistance_.x, effectDistance_.y);
}

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    Vector2 d = EffectDistance();
    // Each pass copies the original, which sits after the copies made so far.
    int n = vh.CurrentVertCount();
    for (Vector2 off : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}}) {
        int start = vh.CurrentVertCount() - n;
        ApplyShadow(vh, start, start + n, off.x, off.y);
    }
}

} // namespace Engine
