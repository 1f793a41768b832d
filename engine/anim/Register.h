#pragma once

namespace Engine {

// The skeleton data asset kind ("SkeletonDataAsset", loaded by key) and the skeleton components
// by name (SkeletonAnimation, SkeletonGraphic); each reads the fields of its Fields list.
void RegisterAnim();

} // namespace Engine
