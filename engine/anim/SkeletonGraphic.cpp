/*
 * Ticking runs inside the graphic's enabled span: started last, stopped first.
 */
#include "engine/anim/SkeletonGraphic.h"

namespace Engine {

void SkeletonGraphic::OnEnable() {
    MaskableGraphic::OnEnable();
    StartTicking();
}

void SkeletonGraphic::OnDisable() {
    StopTicking();
    MaskableGraphic::OnDisable();
}

} // namespace Engine
