#include "framework/utils/UIUtil.h"

#include <string_view>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "framework/base/Exceptions.h"

namespace Lumo::Utils {

using Engine::Camera;
using Engine::Canvas;
using Engine::RectTransform;
using Engine::RectTransformUtility;
using Engine::Text;
using Engine::Transform;
using Engine::UIVertex;
using Engine::Vector2;
using Engine::Vector3;

namespace {

using Quad = std::array<Vector3, 4>;

// A missing or destroyed engine object is the caller's null reference.
template <class T> T& Require(T* o) {
    if (Engine::IsNull(o)) throw NullReferenceError("Object reference not set to an instance of an object.");
    return *o;
}

// A nested canvas draws in its root's render mode.
const Camera* CameraFor(const Canvas* canvas, const Camera* camera) {
    return Require(canvas).RootCanvas()->GetRenderMode() == Engine::RenderMode::ScreenSpaceOverlay ? nullptr
                                                                                                   : camera;
}

// Length in UTF-16 code units, as text lengths are counted.
size_t Utf16Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n; // a character's first byte
        if (c >= 0xF0) ++n;          // beyond the basic plane: a surrogate pair
    }
    return n;
}

// The generator's four vertices of the character, in the label's own units.
std::optional<std::array<UIVertex, 4>> RawQuad(Text& text, int32_t charIndex) {
    if (charIndex < 0 || static_cast<size_t>(charIndex) >= Utf16Length(text.GetText())) return std::nullopt;
    const auto& verts = text.CachedTextGenerator().Verts();
    size_t first = 4 * static_cast<size_t>(charIndex);
    if (first + 3 >= verts.size()) return std::nullopt;
    return std::array<UIVertex, 4>{verts[first], verts[first + 1], verts[first + 2], verts[first + 3]};
}

std::optional<Quad> LocalQuad(Text* textComp, int32_t charIndex) {
    auto raw = RawQuad(Require(textComp), charIndex);
    if (!raw) return std::nullopt;
    return Quad{(*raw)[0].position, (*raw)[1].position, (*raw)[2].position, (*raw)[3].position};
}

std::optional<Quad> WorldQuad(Text* textComp, int32_t charIndex) {
    auto q = LocalQuad(textComp, charIndex);
    if (!q) return std::nullopt;
    const Transform* t = textComp->GetTransform();
    for (Vector3& p : *q)
        p = t->TransformPoint(p);
    return q;
}

std::optional<Vector3> Center(const std::optional<Quad>& q) {
    if (!q) return std::nullopt;
    return ((*q)[0] + (*q)[1] + (*q)[2] + (*q)[3]) / 4.0f;
}

// The rectangle's point at normalised coordinates (0 at its left or bottom edge, 1 at its right
// or top edge), relative to its pivot. The rect-transform extensions hold the same arithmetic, but
// that library links this one.
Vector2 NormalizedToLocal(const RectTransform& rt, Vector2 n) {
    Engine::Rect r = rt.GetRect();
    Vector2 p = rt.Pivot();
    return {n.x * r.width - r.width * p.x, n.y * r.height - r.height * p.y};
}

void ZeroOffsets(RectTransform& rt) {
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
}

} // namespace

Vector2 UIUtil::WorldToScreenPointForCanvas(const Canvas* canvas, const Camera* camera, Vector3 position) {
    return RectTransformUtility::WorldToScreenPoint(CameraFor(canvas, camera), position);
}

std::optional<Vector2> UIUtil::WorldToCanvasLocalPosition(const Canvas* canvas,
                                                          const RectTransform* canvasRect,
                                                          const Camera* camera, Vector3 position) {
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(CameraFor(canvas, camera), position);
    return ScreenPointToLocalPointInCanvas(canvas, canvasRect, camera, screen);
}

std::optional<Vector2> UIUtil::ScreenPointToLocalPointInCanvas(const Canvas* canvas,
                                                               const RectTransform* canvasRect,
                                                               const Camera* camera, Vector2 screenPoint) {
    const Camera* cam = CameraFor(canvas, camera);
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(Require(canvasRect), screenPoint, cam,
                                                                  local))
        return std::nullopt;
    return local;
}

std::optional<Vector3> UIUtil::ScreenPointToWorldPointInCanvas(const Canvas* canvas,
                                                               const RectTransform* canvasRect,
                                                               const Camera* camera, Vector2 screenPoint) {
    const Camera* cam = CameraFor(canvas, camera);
    Vector3 world;
    if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(Require(canvasRect), screenPoint, cam,
                                                                  world))
        return std::nullopt;
    return world;
}

Vector2 UIUtil::ScreenPointToLocalPointInRectangle(const RectTransform* rt,
                                                   const Engine::PointerEventData& eventData) {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(Require(rt), eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return {};
    return local;
}

Vector2 UIUtil::GetWorldVectorBetweenCustomLocalPivots(const RectTransform* firstRT,
                                                       Vector2 customPivotOnFirstRect01,
                                                       const RectTransform* secondRT,
                                                       Vector2 customPivotOnSecondRect01, const Canvas*,
                                                       const RectTransform*) {
    const RectTransform& first = Require(firstRT);
    const RectTransform& second = Require(secondRT);
    Vector3 from = first.TransformPoint(NormalizedToLocal(first, customPivotOnFirstRect01));
    Vector3 to = second.TransformPoint(NormalizedToLocal(second, customPivotOnSecondRect01));
    return {to.x - from.x, to.y - from.y};
}

bool UIUtil::IsInScreenRange(const RectTransform* rect, Vector2 mousePosition, Vector2& offset) {
    const RectTransform& rt = Require(rect);
    Vector2 size = rt.SizeDelta(), pivot = rt.Pivot();
    float width = static_cast<float>(Engine::Screen::Width());
    float height = static_cast<float>(Engine::Screen::Height());
    float left = mousePosition.x - size.x * pivot.x;
    float right = mousePosition.x + size.x * (1 - pivot.x);
    float bottom = mousePosition.y - size.y * pivot.y;
    float top = mousePosition.y + size.y * (1 - pivot.y);
    offset = {0, 0};
    if (left >= 0 && right <= width && bottom >= 0 && top <= height) return true;
    if (right > width)
        offset.x = width - right;
    else if (left < 0)
        offset.x = -left;
    if (bottom < 0)
        offset.y = -bottom;
    else if (top > height)
        offset.y = height - top;
    return false;
}

void UIUtil::BringRectToAnchorsFor(Transform* transform) {
    if (Engine::IsNull(transform)) return;
    if (auto* rt = dynamic_cast<RectTransform*>(transform)) ZeroOffsets(*rt);
}

void UIUtil::BringRectToAnchorsFor(std::span<Transform* const> transforms) {
    for (Transform* t : transforms)
        BringRectToAnchorsFor(t);
}

void UIUtil::BringAnchorsToRectFor(Transform* transform) {
    if (Engine::IsNull(transform)) return;
    auto* rt = dynamic_cast<RectTransform*>(transform);
    if (!rt) return;
    auto* parent = dynamic_cast<RectTransform*>(rt->Parent());
    if (!parent) {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
    } else {
        Engine::Rect r = rt->GetRect(), p = parent->GetRect();
        Vector3 position = rt->LocalPosition();
        // The lower-left corner's displacement from the parent's lower-left corner.
        Vector2 d{position.x + (r.x - p.x), position.y + (r.y - p.y)};
        if (p.width > 0 && p.height > 0) {
            using Engine::Mathf::Clamp01;
            rt->SetAnchorMin({Clamp01(d.x / p.width), Clamp01(d.y / p.height)});
            rt->SetAnchorMax({Clamp01((d.x + r.width) / p.width), Clamp01((d.y + r.height) / p.height)});
        }
    }
    ZeroOffsets(*rt);
}

void UIUtil::BringAnchorsToRectFor(std::span<Transform* const> transforms) {
    for (Transform* t : transforms)
        BringAnchorsToRectFor(t);
}

void UIUtil::GrowSizeDirectionally(RectTransform* rectTransform, RectTransform::Edge edge, float amount) {
    RectTransform& rt = Require(rectTransform);
    Vector2 size = rt.GetRect().size();
    Vector3 move;
    switch (edge) {
    case RectTransform::Edge::Left:
        rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x + amount);
        move = {-amount / 2, 0, 0};
        break;
    case RectTransform::Edge::Right:
        rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x + amount);
        move = {amount / 2, 0, 0};
        break;
    case RectTransform::Edge::Top:
        rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y + amount);
        move = {0, amount / 2, 0};
        break;
    case RectTransform::Edge::Bottom:
        rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y + amount);
        move = {0, -amount / 2, 0};
        break;
    default:
        return;
    }
    rt.SetLocalPosition(rt.LocalPosition() + move);
}

std::optional<std::array<UIVertex, 4>>
UIUtil::GetCharQuadVertsInObjectSpaceUnscaledByCanvas(Text* textComp, int32_t charIndex) {
    auto quad = RawQuad(Require(textComp), charIndex);
    if (!quad) return std::nullopt;
    // Pixels per label unit; a label outside any canvas is laid out at one.
    const Canvas* canvas = textComp->GetCanvas();
    float scale = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
    for (UIVertex& v : *quad)
        v.position = v.position * scale;
    return quad;
}

std::optional<Quad> UIUtil::GetCharQuadVertsPositionsInObjectSpaceScaledByCanvas(Text* textComp,
                                                                                 int32_t charIndex) {
    return LocalQuad(textComp, charIndex);
}

void UIUtil::GetUITextCharQuadVertsPositionsInObjectSpaceScaledByCanvas(Text* textComp, int32_t charIndex,
                                                                        std::optional<Quad>& positions) {
    positions = LocalQuad(textComp, charIndex);
}

std::optional<Quad> UIUtil::GetCharQuadVertsPositionsInWorldSpaceScaledByCanvas(Text* textComp,
                                                                                int32_t charIndex) {
    return WorldQuad(textComp, charIndex);
}

std::optional<Vector3> UIUtil::GetCharQuadCenterPositionInObjectSpaceScaledByCanvas(Text* textComp,
                                                                                    int32_t charIndex) {
    return Center(LocalQuad(textComp, charIndex));
}

std::optional<Vector3> UIUtil::GetCharQuadCenterPositionInWorldSpaceScaledByCanvas(Text* textComp,
                                                                                   int32_t charIndex) {
    return Center(WorldQuad(textComp, charIndex));
}

std::optional<Vector3> UIUtil::GetCharQuadCenterLeftPositionInWorldSpaceScaledByCanvas(Text* textComp,
                                                                                       int32_t charIndex) {
    auto q = WorldQuad(textComp, charIndex);
    if (!q) return std::nullopt;
    return ((*q)[0] + (*q)[3]) / 2.0f;
}

} // namespace Lumo::Utils
