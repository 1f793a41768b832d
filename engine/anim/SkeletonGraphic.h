#pragma once
// A skeleton animation in a canvas: a UI graphic (colour tint, raycast target, masking) that
// plays like SkeletonAnimation. It initialises itself when it wakes (Initialize(false)). No mesh
// of the skeleton is built here: its rect stands for it.
#include "engine/anim/SkeletonPlayer.h"
#include "engine/ui/MaskableGraphic.h"

namespace Engine {

class SkeletonGraphic final : public MaskableGraphic, public SkeletonPlayer {
public:
    template <class V> void Fields(V& v) {
        SkeletonPlayer::Fields(v);
        MaskableGraphic::Fields(v);
    }
    SkeletonGraphic() = default;

protected:
    void Awake() override { Initialize(false); }
    void OnEnable() override;
    void OnDisable() override;
    void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }
};

} // namespace Engine
