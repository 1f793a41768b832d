/*
 * Draws one quad over the rect, mapping uvRect_ onto its corners. The setters mark the vertices
 * dirty only on a real change, so assigning the same value costs no rebuild.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/core/RectTransform.h"

namespace Engine {

void RawImage::SetTexture(Texture* t) {
    if (texture_.Get() == t) return;
    texture_ = t;
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect r) {
    if (uvRect_ == r) return;
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    Texture* t = texture_.Get();
    RectTransform* rt = GetRectTransform();
    if (!t || !rt) return;
    // A 256 pixel wide texture with a uv width of 0.5 gives 128.
    float w = std::round(t->width * uvRect_.width);
    float h = std::round(t->height * uvRect_.height);
    // With both anchors at one point the size delta is the full size; with stretched anchors it
    // would be added to the parent's share.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({w, h});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Rect r = GetPixelAdjustedRect();
    Color32 c = Color32::FromColor(color_);
    const Rect& uv = uvRect_;
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {uv.xMin(), uv.yMin()});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {uv.xMin(), uv.yMax()});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {uv.xMax(), uv.yMax()});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {uv.xMax(), uv.yMin()});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

} // namespace Engine
