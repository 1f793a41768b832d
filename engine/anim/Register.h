#pragma once

namespace Engine {

// The skeleton data asset kind ("SkeletonDataAsset", loaded by key) and the skeleton components
// by name, with their template field readers:
//   SkeletonAnimation and SkeletonGraphic: "skeletonDataAsset" (the data's catalogue key, held
//     while the component exists), "initialSkinName", "startingAnimation" (must be in the data),
//     "startingLoop", "initialFlipX", "initialFlipY", "timeScale";
//   SkeletonGraphic also: "color", "raycastTarget", "maskable".
void RegisterAnim();

} // namespace Engine
