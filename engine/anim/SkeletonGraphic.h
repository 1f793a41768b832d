#pragma once
// A skeleton animation in a canvas: a UI graphic (colour tint, raycast target, masking) that
// plays like SkeletonAnimation. It initialises itself when it wakes (Initialize(false)). No mesh
// of the skeleton is built here: its rect stands for it.
#include "engine/anim/SkeletonPlayer.h"
#include "engine/ui/MaskableGraphic.h"

namespace Engine {

class SkeletonGraphic final : public MaskableGraphic, public SkeletonPlayer {
public:
    SkeletonGraphic() = default;
    SkeletonGraphic(const SkeletonGraphic&) = default;
    const char* TypeName() const override { return "SkeletonGraphic"; }

protected:
    void Awake() override { Initialize(false); }
    void OnEnable() override;
    void OnDisable() override;
    void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }
};

} // namespace Engine
