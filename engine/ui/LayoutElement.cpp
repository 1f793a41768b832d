#include "engine/ui/LayoutElement.h"

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

void LayoutElement::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutElement::OnEnable() {
    LayoutRebuilder::EnsureInstalled();
    SetDirty();
}

void LayoutElement::OnDisable() {
    if (World::Get().IsShuttingDown()) return;
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

} // namespace Engine
