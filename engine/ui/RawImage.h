#pragma once
// A texture (or a plain rectangle without one) over the rect, showing the part of the texture in
// `uvRect`.
#include "engine/core/Ref.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/Texture.h"

namespace Engine {

class RawImage : public MaskableGraphic {
public:
    template <class V> void Fields(V& v) {
        MaskableGraphic::Fields(v);
        v("uvRect", uvRect_, &RawImage::SetUvRect);
        v.Copied(texture_);
    }
    RawImage() = default;

    Texture* GetTexture() const { return texture_.Get(); }
    void SetTexture(Texture* t);
    // Normalised texture coordinates (x, y, width, height) of the part shown.
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect r);
    // Sizes the rect transform to the shown part of the texture, in pixels.
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Ref<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

} // namespace Engine
