#pragma once
// Base of everything a canvas draws: colour, raycast target, the canvas it belongs to, its draw
// order, and a mesh rebuilt once per frame after SetVerticesDirty (the populate hook).
#include <nlohmann/json_fwd.hpp>

#include "engine/assets/AssetLoad.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

class Canvas;
class Camera;
class Material;
class TemplateContext;

class Graphic : public UIBehaviour, public ICanvasElement {
public:
    template <class V> void Fields(V& v) {
        v("color", color_, &Graphic::SetColor);
        v("raycastTarget", raycastTarget_, &Graphic::SetRaycastTarget);
        // A material's content key, kept loaded while the graphic (and its copies) live.
        v.Custom("material", &Graphic::ReadMaterialField, material_, materialLoad_);
    }
    Graphic() : UIBehaviour(Kind::Graphic) {}
    ~Graphic() override;

    Engine::Color GetColor() const { return color_; }
    void SetColor(Engine::Color c);
    // Only raycast targets take pointer hits.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // What it is drawn with: the one set, else the default UI material. Null puts the default back.
    Material* GetMaterial() const;
    void SetMaterial(Material* material);
    bool HasCustomMaterial() const { return !material_.IsNull(); }
    static void ReadMaterialField(Graphic& g, const nlohmann::json& fields, TemplateContext& ctx);

    // The nearest canvas on this object or above it; null outside any canvas.
    Canvas* GetCanvas() const;
    // Drawn: active, enabled, under a canvas, and that canvas and every canvas above it enabled.
    bool IsDrawn() const;
    // Place in its canvas's draw order (hierarchy order among the canvas's graphics, nested
    // canvases included); -1 when not drawn. Later draws on top.
    int Depth() const;

    // The rectangle in local space; what is drawn and what takes hits.
    Rect GetPixelAdjustedRect() const;

    void SetAllDirty();
    // The mesh is rebuilt (OnPopulateMesh, then the mesh modifiers) before the next draw.
    void SetVerticesDirty();
    // Tells the layout that this graphic's preferred size may have changed.
    void SetLayoutDirty();
    bool VerticesDirty() const { return vertsDirty_; }

    // The mesh as of the last rebuild.
    const UIMesh& Mesh() const { return mesh_; }
    // Rebuilds now if dirty (tests and layout read the mesh without waiting a frame).
    void UpdateGeometryIfDirty();

    // Whether the screen point, inside this rect, is a hit: every raycast filter on this object
    // and above it must allow it (canvas groups, masks).
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // Size of the content (sprite, text) where the graphic has one.
    virtual void SetNativeSize() {}

    // ICanvasElement
    void Rebuild(CanvasUpdate executing) override;
    bool IsDestroyed() const override { return UIBehaviour::IsDestroyed(); }
    Transform* GetElementTransform() const override { return GetTransform(); }

protected:
    // Builds the vertices, local to the rect transform. Base: one quad over the rect in the colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Rect transform size changes, parent moves and colour changes call these.
    virtual void UpdateGeometry();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;

    Engine::Color color_ = Engine::Color::White();
    bool raycastTarget_ = true;
    Ref<Material> material_;
    AssetLoad<Material> materialLoad_;

private:
    UIMesh mesh_;
    bool vertsDirty_ = true;
};

} // namespace Engine
