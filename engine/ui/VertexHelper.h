#pragma once
// Vertices and triangles of a UI graphic, built by its populate hook.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Math.h"

namespace Engine {

struct UIVertex {
    Vector3 position; // canvas units, local to the graphic's rect transform
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
    bool operator==(const UIVertex&) const = default;
};

// What a graphic hands to the renderer: vertices and triangle indices (three per triangle).
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

class VertexHelper {
public:
    VertexHelper() = default;
    explicit VertexHelper(const UIMesh& m) : verts_(m.vertices), indices_(m.indices) {}

    void Clear() {
        verts_.clear();
        indices_.clear();
    }
    int CurrentVertCount() const { return static_cast<int>(verts_.size()); }
    int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(Vector3 position, Color32 color, Vector2 uv0) { verts_.push_back({position, color, uv0}); }
    void AddVert(const UIVertex& v) { verts_.push_back(v); }
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // Corners in the order bottom-left, top-left, top-right, bottom-right: two triangles.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Appends vertices and triangles whose indices count from the first of `vertices`.
    void AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices);

    void PopulateUIVertex(UIVertex& v, int i) const { v = verts_.at(static_cast<size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int i) { verts_.at(static_cast<size_t>(i)) = v; }
    const std::vector<UIVertex>& Vertices() const { return verts_; }
    std::vector<UIVertex>& Vertices() { return verts_; }
    const std::vector<int>& Indices() const { return indices_; }
    std::vector<int>& Indices() { return indices_; }

    void FillMesh(UIMesh& mesh) const {
        mesh.vertices = verts_;
        mesh.indices = indices_;
    }

private:
    std::vector<UIVertex> verts_;
    std::vector<int> indices_;
};

// A component that changes a graphic's vertices after the graphic built them (outline, shadow).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

} // namespace Engine
