/*
 * Appends quads and whole vertex streams to the helper's buffers, shifting each batch's indices by
 * the vertex count before it.
 */
#include "engine/ui/VertexHelper.h"

namespace Engine {

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    int start = CurrentVertCount();
    for (const auto& v : quad)
        AddVert(v);
    // With 8 vertices present, the triangles are 8, 9, 10 and 10, 11, 8.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices) {
    int start = CurrentVertCount();
    verts_.insert(verts_.end(), vertices.begin(), vertices.end());
    for (int i : indices)
        indices_.push_back(start + i);
}

} // namespace Engine
