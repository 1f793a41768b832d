/*
 * Asks for a layout rebuild as the element comes and goes.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

void LayoutElement::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void LayoutElement::OnEnable() {
    LayoutRebuilder::EnsureInstalled();
    SetDirty();
}

// The flag lets the mark through although the component may no longer count as active.
void LayoutElement::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(*this, true);
}

} // namespace Engine
