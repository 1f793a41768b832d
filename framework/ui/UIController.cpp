/*
 * Fills canvas and canvasGroup in Awake from the component's own object, adding whichever
 * component it lacks.
 */
#include "framework/ui/UIController.h"

#include "engine/core/SceneObject.h"

namespace Lumo::UI {

void UIController::Awake() {
    Engine::SceneObject* self = GetSceneObject();
    canvas = self->GetOrAddComponent<Engine::Canvas>();
    canvasGroup = self->GetOrAddComponent<Engine::CanvasGroup>();
}

} // namespace Lumo::UI
