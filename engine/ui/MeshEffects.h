#pragma once
// Mesh effects of a graphic on the same object: a shadow draws a copy of the vertices offset and
// tinted under the original; an outline draws four such copies (one per diagonal).
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
protected:
    BaseMeshEffect() = default;
    // The graphic rebuilds when the effect turns on or off.
    void OnEnable() override;
    void OnDisable() override;
    void SetGraphicDirty();
};

class Shadow : public BaseMeshEffect {
public:
    template <class V> void Fields(V& v) {
        v("effectColor", effectColor_, &Shadow::SetEffectColor);
        v("effectDistance", effectDistance_, &Shadow::SetEffectDistance);
        v("useGraphicAlpha", useGraphicAlpha_, &Shadow::SetUseGraphicAlpha);
    }
    Shadow() = default;

    Color EffectColor() const { return effectColor_; }
    void SetEffectColor(Color c);
    // Canvas units; (1, -1) is down and to the right.
    Vector2 EffectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 d);
    // The copy's alpha is multiplied by the original vertex's alpha.
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool v);

    void ModifyMesh(VertexHelper& vh) override;

protected:
    // Prepends a copy of vertices [start, end) shifted by (x, y) in the effect colour.
    void ApplyShadow(VertexHelper& vh, int start, int end, float x, float y) const;

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

class Outline : public Shadow {
public:
    Outline() = default;

    void ModifyMesh(VertexHelper& vh) override;
};

} // namespace Engine
