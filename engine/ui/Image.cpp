/*
 * Builds the mesh of a sprite rectangle, whole or partly filled, and reports the sprite's size to
 * the layout. The setters store a value and mark the graphic dirty only on a real change;
 * OnPopulateMesh later reads the stored state and rebuilds the vertices. GetDrawingRect first
 * shrinks the rect if the aspect is to be kept, then either one quad is written or GenerateFilled
 * cuts out a bar or a fan of triangles. Texture coordinates are measured against the whole drawing
 * rect, so a partial fill crops the sprite and does not squash it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void Image::SetSprite(Sprite* s) {
    if (sprite_.Get() == s) return;
    sprite_ = s;
    // The sprite determines the preferred size as well as the mesh, so more than the vertices is
    // marked.
    SetAllDirty();
}

void Image::SetType(Type t) {
    if (type_ == t) return;
    type_ = t;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod m) {
    if (fillMethod_ == m) return;
    fillMethod_ = m;
    // An origin number means a different side or corner in each method, so it goes back to 0. Set
    // the method before the origin, or the origin is lost.
    fillOrigin_ = 0;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (fillOrigin_ == origin) return;
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.5 on a full image changes nothing and causes no
    // rebuild.
    amount = Mathf::Clamp01(amount);
    if (fillAmount_ == amount) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool v) {
    if (fillClockwise_ == v) return;
    fillClockwise_ = v;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool v) {
    if (preserveAspect_ == v) return;
    preserveAspect_ = v;
    SetVerticesDirty();
}

// Sprite pixels per canvas unit: a sprite at 200 on a canvas with reference 100 gives 2, so 64
// pixels span 32 units. Missing objects count as 100, and a value of zero or less gives 1, so
// callers can divide by the result.
float Image::PixelsPerUnit() const {
    float spritePpu = sprite_ ? sprite_->pixelsPerUnit : 100;
    Canvas* c = GetCanvas();
    float ref = c ? c->referencePixelsPerUnit : 100;
    return ref > 0 && spritePpu > 0 ? spritePpu / ref : 1;
}

void Image::SetNativeSize() {
    Sprite* s = sprite_.Get();
    RectTransform* rt = GetRectTransform();
    if (!s || !rt) return;
    float ppu = PixelsPerUnit();
    // Brings the anchors together first, because the size delta equals the rect's size only when
    // they coincide.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({s->rect.width / ppu, s->rect.height / ppu});
    SetAllDirty();
}

float Image::PreferredWidth() const {
    Sprite* s = sprite_.Get();
    if (!s || type_ == Type::Sliced || type_ == Type::Tiled) return 0; // sprites carry no borders here
    return s->rect.width / PixelsPerUnit();
}

float Image::PreferredHeight() const {
    Sprite* s = sprite_.Get();
    if (!s || type_ == Type::Sliced || type_ == Type::Tiled) return 0;
    return s->rect.height / PixelsPerUnit();
}

Rect Image::GetDrawingRect() const {
    Rect r = GetPixelAdjustedRect();
    Sprite* s = sprite_.Get();
    // The positive sizes are needed for the ratios below; sliced and tiled images ignore the
    // aspect setting.
    if (!preserveAspect_ || !s || s->rect.width <= 0 || s->rect.height <= 0 || r.width <= 0 ||
        r.height <= 0 || (type_ != Type::Simple && type_ != Type::Filled))
        return r;
    RectTransform* rt = GetRectTransform();
    Vector2 pivot = rt ? rt->Pivot() : Vector2{0.5f, 0.5f};
    float spriteRatio = s->rect.width / s->rect.height;
    float rectRatio = r.width / r.height;
    // The sprite is relatively wider, so the width stays and the height shrinks. In the other case
    // a square sprite in a 200 by 100 rect becomes 100 wide, and a pivot of 0.5 moves it right by
    // 50.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Rect r = GetDrawingRect();
    Color32 c = Color32::FromColor(color_);
    if (type_ == Type::Filled) {
        GenerateFilled(vh, r, c);
        return;
    }
    // Sprites carry no borders here, so sliced and tiled draw as one quad over the rect.
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {0, 0});
    // The corners run clockwise from the lower left; the filled shapes keep the same winding.
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {0, 1});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {1, 1});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

namespace {

// Maps a point to 0..1 within the rect; a side of zero length gives 0 instead of dividing by it.
Vector2 UvOf(const Rect& r, Vector2 p) {
    return {r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? (p.y - r.y) / r.height : 0};
}

// Places `part` with the coordinates it has inside `full`: the left half of the rect gets u from 0
// to 0.5. Indices start at the current vertex count, so the quad can follow others.
void AddQuad(VertexHelper& vh, const Rect& full, const Rect& part, Color32 c) {
    int s = vh.CurrentVertCount();
    for (Vector2 p : {Vector2{part.xMin(), part.yMin()}, Vector2{part.xMin(), part.yMax()},
                      Vector2{part.xMax(), part.yMax()}, Vector2{part.xMax(), part.yMin()}})
        vh.AddVert({p.x, p.y, 0}, c, UvOf(full, p));
    vh.AddTriangle(s, s + 1, s + 2);
    vh.AddTriangle(s + 2, s + 3, s);
}

// Where the ray from `c` at `angle` (radians) leaves the rect.
Vector2 BoundaryPoint(const Rect& r, Vector2 c, float angle) {
    Vector2 d{std::cos(angle), std::sin(angle)};
    // Takes the nearest of the sides the ray heads for. The 1e-6 limits matter when the centre
    // lies on a side: cos(90 degrees) comes out as a tiny non-zero float, and without them that
    // side would be hit at distance 0, collapsing the point onto the centre.
    float t = INFINITY;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    if (!std::isfinite(t) || t < 0) t = 0;
    return c + d * t;
}

} // namespace

void Image::GenerateFilled(VertexHelper& vh, const Rect& r, Color32 c) const {
    // Nothing is added for an empty fill, which leaves the mesh without vertices.
    if (fillAmount_ <= 0 || r.width <= 0 || r.height <= 0) return;
    const float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal) {
        float w = r.width * f;
        // Origin 1 anchors the bar at the right; other values anchor it at the left.
        AddQuad(vh, r, {fillOrigin_ == 1 ? r.xMax() - w : r.xMin(), r.y, w, r.height}, c);
        return;
    }
    if (fillMethod_ == FillMethod::Vertical) {
        float h = r.height * f;
        AddQuad(vh, r, {r.x, fillOrigin_ == 1 ? r.yMax() - h : r.yMin(), r.width, h}, c);
        return;
    }
    // Radial fills sweep from a start direction about a centre: a corner (90), an edge's middle
    // (180) or the rect's centre (360). Angles in degrees, counter-clockwise from +x; the start
    // is the clockwise sweep's.
    int o = ((fillOrigin_ % 4) + 4) % 4;
    Vector2 centre;
    float sweep, cwStart;
    if (fillMethod_ == FillMethod::Radial90) {
        static constexpr float kStart[4] = {90, 0, -90, 180};
        const Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        centre = corners[o];
        sweep = 90;
        cwStart = kStart[o];
    } else if (fillMethod_ == FillMethod::Radial180) {
        static constexpr float kStart[4] = {180, 90, 0, -90};
        const Vector2 edges[4] = {{r.center().x, r.yMin()},
                                  {r.xMin(), r.center().y},
                                  {r.center().x, r.yMax()},
                                  {r.xMax(), r.center().y}};
        centre = edges[o];
        sweep = 180;
        cwStart = kStart[o];
    } else {
        static constexpr float kStart[4] = {-90, 0, 90, 180};
        centre = r.center();
        sweep = 360;
        cwStart = kStart[o];
    }
    // A counter-clockwise fill covers the same arc from its other end: for Radial90 at origin 0
    // the clockwise fill runs from 90 down to 0, the other from 0 up to 90.
    float a0 = fillClockwise_ ? cwStart : cwStart - sweep;
    float dir = fillClockwise_ ? -1.0f : 1.0f;
    float span = sweep * f;
    // The sweep's end points and the rect corners it passes, in sweep order.
    std::vector<float> steps{0, span};
    // Without the corners, a triangle spanning one would cut it off. For a square filled half way
    // clockwise by the 360 method from origin 0, the corners lie at progress 45, 135, 225 and 315;
    // the span is 180, so the steps become 0, 45, 135, 180.
    for (Vector2 corner : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()},
                           Vector2{r.xMax(), r.yMax()}, Vector2{r.xMax(), r.yMin()}}) {
        Vector2 d = corner - centre;
        // With Radial90 the centre is itself a corner and has no direction.
        if (d.SqrMagnitude() < 1e-10f) continue;
        float a = std::atan2(d.y, d.x) * kRad2Deg;
        float rel = (a - a0) * dir; // progress along the sweep
        // Wraps the progress into 0..360, since atan2 may place a corner a full turn away from the
        // start angle.
        rel = std::fmod(rel, 360.0f);
        if (rel < 0) rel += 360;
        // Corners that coincide with an end of the sweep are left out, as they would only add
        // empty triangles.
        if (rel > 1e-4f && rel < span - 1e-4f) steps.push_back(rel);
    }
    // The corners were added in rect order after both ends; the fan needs them in sweep order.
    std::sort(steps.begin(), steps.end());
    int base = vh.CurrentVertCount();
    vh.AddVert({centre.x, centre.y, 0}, c, UvOf(r, centre));
    for (float s : steps) {
        Vector2 p = BoundaryPoint(r, centre, (a0 + dir * s) * kDeg2Rad);
        vh.AddVert({p.x, p.y, 0}, c, UvOf(r, p));
    }
    int n = static_cast<int>(steps.size());
    // Vertex `base` is the centre and the rim points follow it, so n rim points make n - 1
    // triangles.
    for (int i = 1; i < n; ++i) {
        // Keep the triangles facing the same way whichever way the sweep turns.
        if (fillClockwise_)
            vh.AddTriangle(base, base + i, base + i + 1);
        else
            vh.AddTriangle(base, base + i + 1, base + i);
    }
}

} // namespace Engine
