/*
 * Fetches or creates the companion MeshRenderer at wake-up, reusing one already there.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace Engine {

void TextMesh::Awake() {
    GetSceneObject()->GetOrAddComponent<MeshRenderer>();
}

} // namespace Engine
