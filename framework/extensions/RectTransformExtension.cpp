/*
 * Places, sizes and measures UI rectangles through their anchors, pivot, local position and world
 * corners. Many setters return the rectangle they were given, so calls can be chained. Positions
 * and insets are worked out from the pivot, because a local position is where the pivot sits and
 * the rect's coordinates are relative to it. The inset setters for single edges meet in one
 * function, which lets the engine move the rectangle and then puts back the anchors it had before.
 */
#include "framework/extensions/RectTransformExtension.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/extensions/detail/Errors.h"

namespace Lumo::Extension::RectTransformExtension {
namespace {

using detail::Require;

// The engine's vector equality: closer than 1e-5 counts as equal.
bool Differ(Vector2 a, Vector2 b) {
    // Compares squared lengths, which saves a square root: 1e-5 squared is about 1e-10. The
    // negated "less than" makes a NaN count as a difference.
    return !((a - b).SqrMagnitude() < 9.99999944e-11f);
}

// Checks the edge before it is used as a table index or halved into an axis, so a value cast from
// a bad integer throws instead of reading past the table.
int EdgeIndex(Edge edge) {
    int e = static_cast<int>(edge);
    if (e < 0 || e > 3) detail::ThrowOutOfRange("edge", "An edge is Left, Right, Top or Bottom.");
    return e;
}

using InsetFn = float (*)(RectTransform*, RectTransform*);
// Indexed by EdgeIndex, so the entries must stay in the order of the Edge values. The lambdas pick
// the overload that takes two pointers.
const std::array<InsetFn, 4> GetInsetFromParentEdge_MappedActions = {
    [](RectTransform* c, RectTransform* p) { return GetInsetFromParentLeftEdge(c, p); },
    [](RectTransform* c, RectTransform* p) { return GetInsetFromParentRightEdge(c, p); },
    [](RectTransform* c, RectTransform* p) { return GetInsetFromParentTopEdge(c, p); },
    [](RectTransform* c, RectTransform* p) { return GetInsetFromParentBottomEdge(c, p); },
};

} // namespace

// Anchors are fractions of the parent, with 0 at the left or bottom and 1 at the right or top.
// Equal minimum and maximum pin the rectangle to a point; where they differ on an axis, it
// stretches with the parent along that axis. A value outside the enum still sets the offset but
// leaves the anchors alone.
RectTransform* SetAnchor(RectTransform* self, AnchorPresets align, float offsetX, float offsetY) {
    Require(self)->SetAnchoredPosition({offsetX, offsetY});
    auto set = [&](Vector2 min, Vector2 max) {
        self->SetAnchorMin(min);
        self->SetAnchorMax(max);
    };
    // clang-format off
    switch (align) {
    case AnchorPresets::TopLeft: set({0, 1}, {0, 1}); break;
    case AnchorPresets::TopCenter: set({0.5f, 1}, {0.5f, 1}); break;
    case AnchorPresets::TopRight: set({1, 1}, {1, 1}); break;
    case AnchorPresets::MiddleLeft: set({0, 0.5f}, {0, 0.5f}); break;
    case AnchorPresets::MiddleCenter: set({0.5f, 0.5f}, {0.5f, 0.5f}); break;
    case AnchorPresets::MiddleRight: set({1, 0.5f}, {1, 0.5f}); break;
    case AnchorPresets::BottomLeft: set({0, 0}, {0, 0}); break;
    case AnchorPresets::BottonCenter: set({0.5f, 0}, {0.5f, 0}); break;
    case AnchorPresets::BottomRight: set({1, 0}, {1, 0}); break;
    case AnchorPresets::VerticalStretchLeft: set({0, 0}, {0, 1}); break;
    case AnchorPresets::VerticalStretchRight: set({1, 0}, {1, 1}); break;
    case AnchorPresets::VerticalStretchCenter: set({0.5f, 0}, {0.5f, 1}); break;
    case AnchorPresets::HorizontalStretchTop: set({0, 1}, {1, 1}); break;
    case AnchorPresets::HorizontalStretchMiddle: set({0, 0.5f}, {1, 0.5f}); break;
    case AnchorPresets::HorizontalStretchBottom: set({0, 0}, {1, 0}); break;
    case AnchorPresets::StretchAll: set({0, 0}, {1, 1}); break;
    }
    // clang-format on
    return self;
}

// The pivot is a fraction of the rectangle's own size, counted from its bottom left corner.
RectTransform* SetPivot(RectTransform* self, PivotPresets preset) {
    Require(self);
    // clang-format off
    switch (preset) {
    case PivotPresets::TopLeft: self->SetPivot({0, 1}); break;
    case PivotPresets::TopCenter: self->SetPivot({0.5f, 1}); break;
    case PivotPresets::TopRight: self->SetPivot({1, 1}); break;
    case PivotPresets::MiddleLeft: self->SetPivot({0, 0.5f}); break;
    case PivotPresets::MiddleCenter: self->SetPivot({0.5f, 0.5f}); break;
    case PivotPresets::MiddleRight: self->SetPivot({1, 0.5f}); break;
    case PivotPresets::BottomLeft: self->SetPivot({0, 0}); break;
    case PivotPresets::BottomCenter: self->SetPivot({0.5f, 0}); break;
    case PivotPresets::BottomRight: self->SetPivot({1, 0}); break;
    }
    // clang-format on
    return self;
}

RectTransform* SetDefaultScale(RectTransform* self) {
    Require(self)->SetLocalScale({1, 1, 1});
    return self;
}

// The size in the rectangle's own units; GetWorldSize measures it in world space instead.
Vector2 GetSize(RectTransform* self) {
    return Require(self)->GetRect().size();
}
float GetWidth(RectTransform* self) {
    return Require(self)->GetRect().width;
}
float GetHeight(RectTransform* self) {
    return Require(self)->GetRect().height;
}

// Shares the change in size between the two sides in proportion to the pivot, so the pivot point
// stays where it is. Going from width 100 to 140 with pivot x 0.25 moves the left side out by 10
// and the right side by 30.
RectTransform* SetSize(RectTransform* self, Vector2 newSize) {
    // GetSize also makes the null check that the direct uses of self below rely on.
    Vector2 d = newSize - GetSize(self);
    Vector2 p = self->Pivot();
    self->SetOffsetMin(self->OffsetMin() - Vector2{d.x * p.x, d.y * p.y});
    self->SetOffsetMax(self->OffsetMax() + Vector2{d.x * (1.0f - p.x), d.y * (1.0f - p.y)});
    return self;
}

// Passing the present height makes the vertical difference zero, so the top and bottom offsets
// keep their values.
RectTransform* SetWidth(RectTransform* self, float newSize) {
    return SetSize(self, {newSize, GetHeight(self)});
}
RectTransform* SetHeight(RectTransform* self, float newSize) {
    return SetSize(self, {GetWidth(self), newSize});
}

// Works in the parent's local space and keeps z, so the depth of the rectangle does not change.
RectTransform* SetPivotPosition(RectTransform* self, Vector2 newPos) {
    Require(self)->SetLocalPosition({newPos.x, newPos.y, self->LocalPosition().z});
    return self;
}

// Finds where the pivot must go for the corner to land on newPos. With width 200, pivot x 0.5 and
// newPos.x 10, the pivot goes to 110. The rect's size enters unscaled and along the parent's axes.
RectTransform* SetBottomLeftPosition(RectTransform* self, Vector2 newPos) {
    Rect r = Require(self)->GetRect();
    Vector2 p = self->Pivot();
    return SetPivotPosition(self, {newPos.x + p.x * r.width, newPos.y + p.y * r.height});
}

// The pivot lies below the top edge by the part of the height above it, hence the subtraction:
// height 100, pivot y 0.25 and newPos.y 0 put it at -75.
RectTransform* SetTopLeftPosition(RectTransform* self, Vector2 newPos) {
    Rect r = Require(self)->GetRect();
    Vector2 p = self->Pivot();
    return SetPivotPosition(self, {newPos.x + p.x * r.width, newPos.y - (1.0f - p.y) * r.height});
}

RectTransform* SetBottomRightPosition(RectTransform* self, Vector2 newPos) {
    Rect r = Require(self)->GetRect();
    Vector2 p = self->Pivot();
    return SetPivotPosition(self, {newPos.x - (1.0f - p.x) * r.width, newPos.y + p.y * r.height});
}

// Both parts are subtracted, as the pivot lies to the left of and below this corner.
RectTransform* SetTopRightPosition(RectTransform* self, Vector2 newPos) {
    Rect r = Require(self)->GetRect();
    Vector2 p = self->Pivot();
    return SetPivotPosition(self, {newPos.x - (1.0f - p.x) * r.width, newPos.y - (1.0f - p.y) * r.height});
}

// The corner array runs clockwise from the bottom left: 0 bottom left, 1 top left, 2 top right, 3
// bottom right. The other functions that index it rely on this order.
Vector3 GetBottomLeftWorldCorner(RectTransform* trans) {
    return Require(trans)->GetWorldCorners()[0];
}
Vector3 GetTopLeftWorldCorner(RectTransform* trans) {
    return Require(trans)->GetWorldCorners()[1];
}
Vector3 GetTopRightWorldCorner(RectTransform* trans) {
    return Require(trans)->GetWorldCorners()[2];
}
Vector3 GetBottomRightWorldCorner(RectTransform* trans) {
    return Require(trans)->GetWorldCorners()[3];
}

// Takes the length of the top edge as the width and of the left edge as the height. Being
// distances between corners, they stay right when the rectangle is rotated.
Vector2 GetWorldSize(RectTransform* trans) {
    auto c = Require(trans)->GetWorldCorners();
    return {Vector3::Distance(c[1], c[2]), Vector3::Distance(c[1], c[0])};
}

Vector3 WorldCenter(RectTransform* current) {
    auto c = Require(current)->GetWorldCorners();
    // Starts at the rectangle's own position, since a box started at the world origin would
    // stretch to take the origin in.
    Bounds b(current->Position(), Vector3::Zero());
    b.Encapsulate(c[1]);
    b.Encapsulate(c[2]);
    b.Encapsulate(c[3]);
    return b.center;
}

Bounds GetBounds(RectTransform* current) {
    Vector3 center = WorldCenter(current);
    Vector2 size = GetWorldSize(current);
    Bounds b(center, {size.x, size.y, 0});
    auto c = current->GetWorldCorners();
    // The cross product of two directions in the rectangle's plane is its normal. Growing the box
    // along it gives the flat box, whose z size starts at 0, a little depth.
    Vector3 normal = Vector3::Cross(c[1] - c[0], c[2] - c[0]).Normalized();
    b.Encapsulate(b.center + normal * 0.01f);
    b.Encapsulate(b.center - normal * 0.01f);
    return b;
}

// True as soon as the two boxes overlap; the rectangle need not lie wholly within the other.
bool IsInsideBoundary(RectTransform* current, const Bounds& other) {
    return GetBounds(current).Intersects(other);
}

// Gives the point's distance from the left and bottom edges in the rect's units, with -1 on an
// axis where it falls outside. On a rectangle 200 wide, a point a quarter of the way in from the
// left gives x 50. Any distance from the rectangle's plane drops out in the projection onto the
// edges.
Vector2 GetPixelFromWorldPoint(RectTransform* rectTransform, Vector3 worldPoint) {
    auto c = Require(rectTransform)->GetWorldCorners();
    Vector2 size = rectTransform->GetRect().size();
    Vector3 v = c[0] - worldPoint;
    // Signed fractions along the top edge (towards the left) and the left edge (downwards): a point
    // before the near edge comes out negative, not mirrored into the rectangle.
    auto fraction = [&](Vector3 edge) {
        float sq = Vector3::Dot(edge, edge);
        // An edge of zero length would mean dividing by zero. NaN fails both range comparisons
        // below, so that axis reports -1.
        if (sq < std::numeric_limits<float>::denorm_min()) return std::numeric_limits<float>::quiet_NaN();
        return Vector3::Dot(v, edge) / sq;
    };
    // Both v and this edge point left for a point inside, so the fraction grows from 0 at the left
    // side to 1 at the right.
    float fx = fraction(c[1] - c[2]);
    float fy = fraction(c[0] - c[1]);
    float x = fx >= 0 && fx <= 1 ? size.x * fx : -1.0f;
    float y = fy >= 0 && fy <= 1 ? size.y * fy : -1.0f;
    return {x, y};
}

// A local point is counted from the pivot; adding the pivot's share of the size counts it from the
// bottom left corner. With width 200 and pivot x 0.5, local x -50 becomes (-50 + 100) / 200 =
// 0.25. Needs a width and height other than zero.
Vector2 ConvertLocalPointToPointNormalizedBySize(RectTransform* rt, Vector2 localPoint) {
    Rect r = Require(rt)->GetRect();
    Vector2 p = rt->Pivot();
    return {(localPoint.x + r.width * p.x) / r.width, (localPoint.y + r.height * p.y) / r.height};
}

// The inverse of the conversion above: 0.25 of width 200 with pivot x 0.5 gives 50 - 100 = -50.
Vector2 ConvertPointNormalizedBySizeToLocalPoint(RectTransform* rt, Vector2 n) {
    Rect r = Require(rt)->GetRect();
    Vector2 p = rt->Pivot();
    return {n.x * r.width - r.width * p.x, n.y * r.height - r.height * p.y};
}

bool IsLocalPointInRect(RectTransform* rt, Vector2 localPoint) {
    Vector2 n = ConvertLocalPointToPointNormalizedBySize(rt, localPoint);
    // Points exactly on an edge count as inside.
    return !(n.x > 1 || n.x < 0 || n.y < 0 || n.y > 1);
}

Vector2 GetBottomLeftCornerDisplacementFromParentBottomLeftCorner(RectTransform* rt) {
    // The cast gives null both for a missing parent and for one that is a plain transform; either
    // one throws.
    auto* parent = dynamic_cast<RectTransform*>(Require(rt)->Parent());
    if (!parent) detail::ThrowNullReference();
    Vector3 lp = rt->LocalPosition();
    Rect r = rt->GetRect(), pr = parent->GetRect();
    // Local position plus rect origin is the child's corner in the parent's space. With the child
    // at x 10, its rect starting at -50 and the parent's at -200, the result is 10 + (-50 + 200) =
    // 160.
    return {lp.x + (r.x - pr.x), lp.y + (r.y - pr.y)};
}

// Positive while the child's edge is inside the parent's, negative once it sticks out. For a
// parent 400 wide with pivot x 0.5 and a child at x 10 with xMin -50, the inset is 10 + 200 - 50 =
// 160.
float GetInsetFromParentLeftEdge(RectTransform* child, Vector2 parentPivot, Rect parentRect) {
    return Require(child)->LocalPosition().x + parentPivot.x * parentRect.width + child->GetRect().xMin();
}
// Measured from the far side, so the child's position is subtracted. For the same parent and
// child, with xMax 50, it is 200 - 50 - 10 = 140; the two insets and the child's width of 100 add
// up to 400.
float GetInsetFromParentRightEdge(RectTransform* child, Vector2 parentPivot, Rect parentRect) {
    return (1.0f - parentPivot.x) * parentRect.width - Require(child)->GetRect().xMax() -
           child->LocalPosition().x;
}
float GetInsetFromParentTopEdge(RectTransform* child, Vector2 parentPivot, Rect parentRect) {
    return (1.0f - parentPivot.y) * parentRect.height - Require(child)->GetRect().yMax() -
           child->LocalPosition().y;
}
float GetInsetFromParentBottomEdge(RectTransform* child, Vector2 parentPivot, Rect parentRect) {
    return Require(child)->LocalPosition().y + parentPivot.y * parentRect.height + child->GetRect().yMin();
}

// parentHint is taken at its word and not compared with the child's real parent, so the inset
// means something only when the two are the same.
float GetInsetFromParentLeftEdge(RectTransform* child, RectTransform* parentHint) {
    return GetInsetFromParentLeftEdge(child, Require(parentHint)->Pivot(), parentHint->GetRect());
}
float GetInsetFromParentRightEdge(RectTransform* child, RectTransform* parentHint) {
    return GetInsetFromParentRightEdge(child, Require(parentHint)->Pivot(), parentHint->GetRect());
}
float GetInsetFromParentTopEdge(RectTransform* child, RectTransform* parentHint) {
    return GetInsetFromParentTopEdge(child, Require(parentHint)->Pivot(), parentHint->GetRect());
}
float GetInsetFromParentBottomEdge(RectTransform* child, RectTransform* parentHint) {
    return GetInsetFromParentBottomEdge(child, Require(parentHint)->Pivot(), parentHint->GetRect());
}

float GetInsetFromParentEdge(RectTransform* child, RectTransform* parentHint, Edge parentEdge) {
    return GetInsetFromParentEdge_MappedActions[static_cast<size_t>(EdgeIndex(parentEdge))](child,
                                                                                            parentHint);
}

// Sets inset and size through the engine, then undoes any change that made to the anchors. The
// anchors and size delta must be read before the engine call, as they are what gets restored.
void SetInsetAndSizeFromParentEdgeWithCurrentAnchors(RectTransform* child, Edge fixedEdge, float newInset,
                                                     float newSize) {
    Vector2 anchorMin = Require(child)->AnchorMin(), anchorMax = child->AnchorMax();
    Vector2 sizeDelta = child->SizeDelta();
    // Left and Right (0 and 1) halve to axis 0, Top and Bottom (2 and 3) to axis 1.
    int axis = EdgeIndex(fixedEdge) / 2;
    // Taken from the rect, because on stretched anchors the size delta is not the size but its
    // difference from the anchored span.
    float oldSize = child->GetRect().size()[axis];
    child->SetInsetAndSizeFromParentEdge(fixedEdge, newInset, newSize);
    AfterSetInsetAndSizeFromParentEdgeWithCurrentAnchors_RestoreAnchorsIfNeeded(
        child, axis, sizeDelta, anchorMin, anchorMax, newSize - oldSize);
}

void SetInsetAndSizeFromParentLeftEdgeWithCurrentAnchors(RectTransform* child, float newInset,
                                                         float newSize) {
    SetInsetAndSizeFromParentEdgeWithCurrentAnchors(child, Edge::Left, newInset, newSize);
}
void SetInsetAndSizeFromParentRightEdgeWithCurrentAnchors(RectTransform* child, float newInset,
                                                          float newSize) {
    SetInsetAndSizeFromParentEdgeWithCurrentAnchors(child, Edge::Right, newInset, newSize);
}
void SetInsetAndSizeFromParentTopEdgeWithCurrentAnchors(RectTransform* child, float newInset, float newSize) {
    SetInsetAndSizeFromParentEdgeWithCurrentAnchors(child, Edge::Top, newInset, newSize);
}
void SetInsetAndSizeFromParentBottomEdgeWithCurrentAnchors(RectTransform* child, float newInset,
                                                           float newSize) {
    SetInsetAndSizeFromParentEdgeWithCurrentAnchors(child, Edge::Bottom, newInset, newSize);
}

void AfterSetInsetAndSizeFromParentEdgeWithCurrentAnchors_RestoreAnchorsIfNeeded(
    RectTransform* child, int32_t axisIndex, Vector2 origSizeDelta, Vector2 origAnchorMin,
    Vector2 origAnchorMax, float sizeChange) {
    // Read before the anchors are touched, so that the position the inset gave can be set again
    // afterwards.
    Vector3 p = Require(child)->LocalPosition();
    bool restored = false;
    if (Differ(child->AnchorMin(), origAnchorMin)) {
        child->SetAnchorMin(origAnchorMin);
        restored = true;
    }
    if (Differ(child->AnchorMax(), origAnchorMax)) {
        child->SetAnchorMax(origAnchorMax);
        restored = true;
    }
    // With the anchors unchanged, the engine's own position and size already stand.
    if (!restored) return;
    // The anchors moved back: keep the place the inset put the rectangle at, and its new size.
    child->SetLocalPosition(p);
    if (axisIndex != 0 && axisIndex != 1) detail::ThrowOutOfRange("axisIndex", "An axis index is 0 or 1.");
    Vector2 sizeDelta = origSizeDelta;
    // With fixed anchors, size and size delta change by the same amount. Stretched across a parent
    // 400 wide, a width of 300 is a delta of -100; growing to 340 adds 40, and 400 - 60 gives 340.
    sizeDelta[axisIndex] += sizeChange;
    child->SetSizeDelta(sizeDelta);
}

// Reads the edge's present inset and sets it again with the new size, so this edge stays put and
// the opposite one moves. parentCached must be the child's parent for that to hold.
void SetSizeFromParentEdgeWithCurrentAnchors(RectTransform* child, RectTransform* parentCached,
                                             Edge fixedEdge, float newSize) {
    SetInsetAndSizeFromParentEdgeWithCurrentAnchors(
        child, fixedEdge, GetInsetFromParentEdge(child, parentCached, fixedEdge), newSize);
}

// Full anchors with a zero size delta give the rectangle its parent's size, and a centred pivot at
// zero offset lines it up. The old pivot is saved before it is overwritten; without preservePivot
// it stays at the centre.
void MatchParentSize(RectTransform* rt, bool preservePivot) {
    Require(rt)->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    Vector2 pivot = rt->Pivot();
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    if (preservePivot) rt->SetPivot(pivot);
}

void TryClampPositionToParentBoundary(RectTransform* rt) {
    Require(rt);
    Engine::Canvas* canvas = nullptr;
    // The walk goes on after a hit and overwrites it, so the topmost canvas above the rectangle
    // wins. A canvas on the rectangle itself is not looked at.
    for (Engine::Transform* t = rt->Parent(); t; t = t->Parent())
        if (auto* c = t->GetSceneObject()->GetComponent<Engine::Canvas>()) canvas = c;
    if (!canvas) return;
    RectTransform* area = canvas->GetSceneObject()->GetRectTransform();
    if (!area) return;
    auto c = area->GetWorldCorners(), r = rt->GetWorldCorners();
    Edge edge;
    // Only the vertical direction is tested. Touching the edge already counts, and the bottom is
    // tried first, so it wins when both ends reach past the canvas.
    if (r[0].y <= c[0].y)
        edge = Edge::Bottom;
    else if (r[1].y >= c[1].y)
        edge = Edge::Top;
    else
        return;
    // The present height is passed back in, so the rectangle is moved and not resized.
    SetInsetAndSizeFromParentEdgeWithCurrentAnchors(rt, edge, 20, rt->GetRect().height);
}

} // namespace Lumo::Extension::RectTransformExtension
