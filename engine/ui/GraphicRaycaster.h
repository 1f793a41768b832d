#pragma once
// Finds the raycast-target graphics under a screen point in its canvas and the canvases nested in
// it that have no raycaster of their own.
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Canvas;
class Graphic;

class GraphicRaycaster : public UIBehaviour {
public:
    template <class V> void Fields(V& v) { v("ignoreReversedGraphics", ignoreReversedGraphics); }
    GraphicRaycaster() : UIBehaviour(Kind::Raycaster) {}

    // Graphics facing away from the camera are skipped unless this is off.
    bool ignoreReversedGraphics = true;

    Canvas* GetCanvas() const;
    // Null for overlay canvases (and screen-space-camera ones without a camera).
    Camera* EventCamera() const;
    // Appends the hits at `screenPoint` (unsorted between raycasters; the event system sorts).
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
