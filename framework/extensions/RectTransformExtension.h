#pragma once
// Layout arithmetic on rect transforms: anchor and pivot presets, resizing about the pivot, corner
// placement, world corners and bounds, normalised points, and insets from the parent's edges that
// keep the anchors. The Set... operations return their argument so calls chain.
#include <cstdint>

#include "engine/core/Bounds.h"
#include "engine/core/RectTransform.h"

namespace Lumo::Extension::RectTransformExtension {

using Engine::Bounds;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Edge = Engine::RectTransform::Edge;

enum class AnchorPresets {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottonCenter = 7, // sic: content and callers use this spelling
    BottomRight = 8,
    VerticalStretchLeft = 9,
    VerticalStretchRight = 10,
    VerticalStretchCenter = 11,
    HorizontalStretchTop = 12,
    HorizontalStretchMiddle = 13,
    HorizontalStretchBottom = 14,
    StretchAll = 15,
};

enum class PivotPresets {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

// Anchored position first, then the preset's anchors; a value outside the presets keeps the anchors.
RectTransform* SetAnchor(RectTransform* self, AnchorPresets align, float offsetX = 0, float offsetY = 0);
// A value outside the presets changes nothing.
RectTransform* SetPivot(RectTransform* self, PivotPresets preset);
RectTransform* SetDefaultScale(RectTransform* self);

Vector2 GetSize(RectTransform* self);
float GetWidth(RectTransform* self);
float GetHeight(RectTransform* self);
// Grows or shrinks the rectangle about its pivot; the anchors stay.
RectTransform* SetSize(RectTransform* self, Vector2 newSize);
RectTransform* SetWidth(RectTransform* self, float newSize);
RectTransform* SetHeight(RectTransform* self, float newSize);

// Places the pivot, or one corner, at `newPos` in the parent's local space; depth stays.
RectTransform* SetPivotPosition(RectTransform* self, Vector2 newPos);
RectTransform* SetBottomLeftPosition(RectTransform* self, Vector2 newPos);
RectTransform* SetTopLeftPosition(RectTransform* self, Vector2 newPos);
RectTransform* SetBottomRightPosition(RectTransform* self, Vector2 newPos);
RectTransform* SetTopRightPosition(RectTransform* self, Vector2 newPos);

Vector3 GetBottomLeftWorldCorner(RectTransform* trans);
Vector3 GetTopLeftWorldCorner(RectTransform* trans);
Vector3 GetTopRightWorldCorner(RectTransform* trans);
Vector3 GetBottomRightWorldCorner(RectTransform* trans);
// World lengths of the top and the left edge.
Vector2 GetWorldSize(RectTransform* trans);
// Centre of the box through the pivot's world position and world corners 1, 2 and 3.
Vector3 WorldCenter(RectTransform* current);
// The world box of the rectangle, 0.015 deep: 0.01 towards its face normal, 0.005 behind.
Bounds GetBounds(RectTransform* current);
bool IsInsideBoundary(RectTransform* current, const Bounds& other);
// The point's position in the rectangle's own units from its lower-left corner; -1 on an axis where
// it lies outside the rectangle.
Vector2 GetPixelFromWorldPoint(RectTransform* rectTransform, Vector3 worldPoint);

// 0 at the left or bottom edge, 1 at the right or top edge.
Vector2 ConvertLocalPointToPointNormalizedBySize(RectTransform* rt, Vector2 localPoint);
Vector2 ConvertPointNormalizedBySizeToLocalPoint(RectTransform* rt, Vector2 normalizedBySize01);
// Edges count as inside. On a rectangle of zero width (or height) a point on its line normalises to
// not-a-number there, and counts as inside.
bool IsLocalPointInRect(RectTransform* rt, Vector2 localPoint);
// The lower-left corner's offset from the parent's lower-left corner; the parent must be a rect transform.
Vector2 GetBottomLeftCornerDisplacementFromParentBottomLeftCorner(RectTransform* rt);

float GetInsetFromParentLeftEdge(RectTransform* child, Vector2 parentPivot, Rect parentRect);
float GetInsetFromParentRightEdge(RectTransform* child, Vector2 parentPivot, Rect parentRect);
float GetInsetFromParentTopEdge(RectTransform* child, Vector2 parentPivot, Rect parentRect);
float GetInsetFromParentBottomEdge(RectTransform* child, Vector2 parentPivot, Rect parentRect);
float GetInsetFromParentLeftEdge(RectTransform* child, RectTransform* parentHint);
float GetInsetFromParentRightEdge(RectTransform* child, RectTransform* parentHint);
float GetInsetFromParentTopEdge(RectTransform* child, RectTransform* parentHint);
float GetInsetFromParentBottomEdge(RectTransform* child, RectTransform* parentHint);
float GetInsetFromParentEdge(RectTransform* child, RectTransform* parentHint, Edge parentEdge);

// The engine's inset-and-size placement, with the anchors the rectangle had put back.
void SetInsetAndSizeFromParentEdgeWithCurrentAnchors(RectTransform* child, Edge fixedEdge, float newInset,
                                                     float newSize);
void SetInsetAndSizeFromParentLeftEdgeWithCurrentAnchors(RectTransform* child, float newInset, float newSize);
void SetInsetAndSizeFromParentRightEdgeWithCurrentAnchors(RectTransform* child, float newInset,
                                                          float newSize);
void SetInsetAndSizeFromParentTopEdgeWithCurrentAnchors(RectTransform* child, float newInset, float newSize);
void SetInsetAndSizeFromParentBottomEdgeWithCurrentAnchors(RectTransform* child, float newInset,
                                                           float newSize);
void AfterSetInsetAndSizeFromParentEdgeWithCurrentAnchors_RestoreAnchorsIfNeeded(
    RectTransform* child, int32_t axisIndex, Vector2 origSizeDelta, Vector2 origAnchorMin,
    Vector2 origAnchorMax, float sizeChange);
// A new size along the edge's axis, keeping the inset from that edge.
void SetSizeFromParentEdgeWithCurrentAnchors(RectTransform* child, RectTransform* parentCached,
                                             Edge fixedEdge, float newSize);

// Covers the parent exactly; with `preservePivot` the old pivot is put back.
void MatchParentSize(RectTransform* rt, bool preservePivot);
// A rectangle whose bottom (or top) reaches the outermost canvas above it is put 20 inside its
// parent's bottom (or top) edge, keeping its height and anchors. Nothing happens without a canvas.
void TryClampPositionToParentBoundary(RectTransform* rt);

} // namespace Lumo::Extension::RectTransformExtension
