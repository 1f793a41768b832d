#pragma once
// Coordinate arithmetic of the canvas UI: conversions that respect a canvas's render mode, anchor
// and offset editing of UI rectangles, and where single characters of a UI text are drawn.
// Screen points are pixels from the bottom-left corner of the screen.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {
class Camera;
class Canvas;
class PointerEventData;
class Text;
class Transform;
} // namespace Engine

namespace Lumo::Utils {

class UIUtil {
public:
    UIUtil() = delete;

    // The camera argument of the canvas forms is passed on only when the canvas (or the root it
    // draws in) is not a screen-space overlay.
    static Engine::Vector2 WorldToScreenPointForCanvas(const Engine::Canvas* canvas,
                                                       const Engine::Camera* camera,
                                                       Engine::Vector3 position);
    // None when the screen ray misses the plane of `canvasRect`.
    static std::optional<Engine::Vector2> WorldToCanvasLocalPosition(const Engine::Canvas* canvas,
                                                                     const Engine::RectTransform* canvasRect,
                                                                     const Engine::Camera* camera,
                                                                     Engine::Vector3 position);
    static std::optional<Engine::Vector2>
    ScreenPointToLocalPointInCanvas(const Engine::Canvas* canvas, const Engine::RectTransform* canvasRect,
                                    const Engine::Camera* camera, Engine::Vector2 screenPoint);
    static std::optional<Engine::Vector3>
    ScreenPointToWorldPointInCanvas(const Engine::Canvas* canvas, const Engine::RectTransform* canvasRect,
                                    const Engine::Camera* camera, Engine::Vector2 screenPoint);
    // The local point of `rt` under the event's position, seen through the camera of the press;
    // the zero point on a miss.
    static Engine::Vector2 ScreenPointToLocalPointInRectangle(const Engine::RectTransform* rt,
                                                              const Engine::PointerEventData& eventData);
    // World x and y from a normalised point of the first rectangle (0 at its left or bottom edge,
    // 1 at its right or top edge) to one of the second. The canvas arguments take no part.
    static Engine::Vector2 GetWorldVectorBetweenCustomLocalPivots(
        const Engine::RectTransform* firstRT, Engine::Vector2 customPivotOnFirstRect01,
        const Engine::RectTransform* secondRT, Engine::Vector2 customPivotOnSecondRect01,
        const Engine::Canvas* canvas, const Engine::RectTransform* canvasRectTransform);
    // Whether the rectangle, its size delta taken as pixels and its pivot put at the screen point,
    // lies wholly on the screen; if not, `offset` is the shift that brings it in. Where it sticks
    // out on both sides of an axis, the right and the bottom side decide.
    static bool IsInScreenRange(const Engine::RectTransform* rect, Engine::Vector2 mousePosition,
                                Engine::Vector2& offset);

    // Zero offsets: a UI rectangle fills its anchors. Other transforms and null are left alone.
    static void BringRectToAnchorsFor(Engine::Transform* transform);
    static void BringRectToAnchorsFor(std::span<Engine::Transform* const> transforms);
    // Anchors onto the rectangle's corners (clamped to the parent), then zero offsets. Under a
    // parent that is not a UI rectangle the anchors span it whole; under an empty parent rectangle
    // they stay. Other transforms and null are left alone.
    static void BringAnchorsToRectFor(Engine::Transform* transform);
    static void BringAnchorsToRectFor(std::span<Engine::Transform* const> transforms);
    // Grows the rectangle by `amount` along the edge's axis with its anchors kept, and moves it by
    // half of `amount` towards that edge: with a centred pivot the opposite edge stays.
    static void GrowSizeDirectionally(Engine::RectTransform* rectTransform, Engine::RectTransform::Edge edge,
                                      float amount);

    // Character `charIndex` of a text's laid-out characters; none when it is outside the text or
    // produced no quad (a line cut off). Vertices come in the order top-left, top-right,
    // bottom-right, bottom-left. The engine lays text out in the label's own units; the unscaled
    // form gives them in screen pixels (times the root canvas's scale factor) as a pixel-based
    // generator would, and the scaled forms in the label's local units.
    static std::optional<std::array<Engine::UIVertex, 4>>
    GetCharQuadVertsInObjectSpaceUnscaledByCanvas(Engine::Text* textComp, int32_t charIndex);
    static std::optional<std::array<Engine::Vector3, 4>>
    GetCharQuadVertsPositionsInObjectSpaceScaledByCanvas(Engine::Text* textComp, int32_t charIndex);
    static void GetUITextCharQuadVertsPositionsInObjectSpaceScaledByCanvas(
        Engine::Text* textComp, int32_t charIndex, std::optional<std::array<Engine::Vector3, 4>>& positions);
    static std::optional<std::array<Engine::Vector3, 4>>
    GetCharQuadVertsPositionsInWorldSpaceScaledByCanvas(Engine::Text* textComp, int32_t charIndex);
    static std::optional<Engine::Vector3>
    GetCharQuadCenterPositionInObjectSpaceScaledByCanvas(Engine::Text* textComp, int32_t charIndex);
    static std::optional<Engine::Vector3>
    GetCharQuadCenterPositionInWorldSpaceScaledByCanvas(Engine::Text* textComp, int32_t charIndex);
    // The middle of the character's left edge.
    static std::optional<Engine::Vector3>
    GetCharQuadCenterLeftPositionInWorldSpaceScaledByCanvas(Engine::Text* textComp, int32_t charIndex);
};

} // namespace Lumo::Utils
