#pragma once
// What the event system hands to handlers: the raycast hit and the state of one pointer.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;
class Camera;
class EventSystem;
class GraphicRaycaster;

struct RaycastResult {
    Ref<SceneObject> sceneObject; // the graphic's object
    Ref<GraphicRaycaster> module; // the raycaster that found it
    float distance = 0;           // from the event camera (0 for overlay canvases)
    int index = 0;                // place in the sorted hit list
    int depth = 0;                // draw order within its canvas
    int sortingLayer = 0;         // sorting layer value (draw order of the layer)
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;

    bool IsValid() const { return !sceneObject.IsNull(); }
    SceneObject* Object() const { return sceneObject.Get(); }
    // Null for overlay canvases and when the raycaster is gone.
    Camera* EventCamera() const;
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    virtual ~BaseEventData() = default;
    // A handler that uses the event stops further handling of it where the sender checks.
    void Use() { used_ = true; }
    bool Used() const { return used_; }
    void Reset() { used_ = false; }

    EventSystem* eventSystem;

private:
    bool used_ = false;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// One pointer (a finger, or the mouse). Screen positions are pixels from the bottom-left.
class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;      // now
    Vector2 delta;         // since the last processed event of this pointer
    Vector2 pressPosition; // where the press began
    Vector2 scrollDelta;

    Ref<SceneObject> pointerEnter; // the object under the pointer that got the enter event
    Ref<SceneObject> pointerPress; // the object that handled the down (or the click target)
    Ref<SceneObject> lastPress;
    Ref<SceneObject> rawPointerPress; // the object hit at the press, handler or not
    Ref<SceneObject> pointerDrag;     // the object getting the drag events
    Ref<SceneObject> pointerClick;    // the object that received the last click
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<SceneObject>> hovered; // objects that got enter and not yet exit

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0; // unscaled seconds of the last click

    // The cameras of the raycasters that found the current and the press hits (null: overlay).
    Camera* enterEventCamera() const { return pointerCurrentRaycast.EventCamera(); }
    Camera* pressEventCamera() const { return pointerPressRaycast.EventCamera(); }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0; }
};

} // namespace Engine
