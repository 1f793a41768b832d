#pragma once
// Pointer input for the UI. Input is injected (by tests now, by a window later) and processed in
// the frame loop's update phase: each pointer is hit-tested against what is drawn on top and the
// handlers get down, up, click, enter, exit, drag and scroll events.
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class EventSystem : public UIBehaviour {
public:
    template <class V> void Fields(V& v) { v("pixelDragThreshold", pixelDragThreshold); }
    EventSystem();
    EventSystem(const EventSystem&) = delete;
    ~EventSystem() override;

    // The last enabled event system (null when none).
    static EventSystem* Current();

    // Pixels a press must move before a drag begins.
    int pixelDragThreshold = 10;

    // Queued; handled in the next update phase, in order. Screen positions in pixels from the
    // bottom-left. Move without a press only hovers (enter and exit).
    void InjectPointerDown(int pointerId, Vector2 screenPosition);
    void InjectPointerMove(int pointerId, Vector2 screenPosition);
    void InjectPointerUp(int pointerId, Vector2 screenPosition);
    void InjectScroll(int pointerId, Vector2 screenPosition, Vector2 scrollDelta);
    // Handles the queued input now (the update hook calls it).
    void ProcessInput();
    bool HasPendingInput() const { return !queue_.empty(); }

    // Every raycast target under the point, top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    // The top-most raycast target's object under the point, or null.
    SceneObject* TopObjectAt(Vector2 screenPosition);

    // The pointer's state; null when that pointer was never seen (or was released and forgotten).
    const PointerEventData* GetPointerData(int pointerId) const;
    bool IsPointerPressed(int pointerId) const;
    // True when the pointer is over a raycast target.
    bool IsPointerOverGameObject(int pointerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pending {
        enum Kind { Down, Move, Up, Scroll } kind;
        int pointerId;
        Vector2 position;
        Vector2 scroll;
    };
    struct PointerState;

    void Handle(const Pending& e);
    PointerState& GetPointer(int id, Vector2 position, bool& created);
    void ProcessPress(PointerState& p);
    void ProcessRelease(PointerState& p);
    void ProcessMove(PointerState& p);
    void ProcessDrag(PointerState& p);
    void HandleEnterExit(PointerEventData& data, SceneObject* newEnter);
    void ReleaseAll();

    std::deque<Pending> queue_;
    std::map<int, std::unique_ptr<PointerState>> pointers_;
};

} // namespace Engine
