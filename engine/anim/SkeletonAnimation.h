#pragma once
// A skeleton animation in the world. It is drawn by the MeshRenderer on the same object, which
// carries its sorting; one is added when it wakes without one. It initialises itself when it
// wakes (Initialize(false)).
#include "engine/anim/SkeletonPlayer.h"
#include "engine/core/Component.h"

namespace Engine {

class MeshRenderer;

class SkeletonAnimation final : public Behaviour, public SkeletonPlayer {
public:
    template <class V> void Fields(V& v) { SkeletonPlayer::Fields(v); }
    SkeletonAnimation() = default;

    MeshRenderer* GetMeshRenderer() const;

protected:
    void Awake() override;
    void OnEnable() override { StartTicking(); }
    void OnDisable() override { StopTicking(); }
};

} // namespace Engine
