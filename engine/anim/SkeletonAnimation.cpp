/*
 * Waking puts the renderer in place before the skeleton is initialised; GetMeshRenderer looks it
 * up on each call.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace Engine {

MeshRenderer* SkeletonAnimation::GetMeshRenderer() const {
    return GetComponent<MeshRenderer>();
}

void SkeletonAnimation::Awake() {
    GetSceneObject()->GetOrAddComponent<MeshRenderer>();
    Initialize(false);
}

} // namespace Engine
