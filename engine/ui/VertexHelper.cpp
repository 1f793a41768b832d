#include "engine/ui/VertexHelper.h"

namespace Engine {

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    int start = CurrentVertCount();
    for (const auto& v : quad) AddVert(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

} // namespace Engine
