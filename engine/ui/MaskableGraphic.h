#pragma once
// A graphic that masks above it may clip (images, texts, raw images, custom meshes).
#include "engine/ui/Graphic.h"

namespace Engine {

class MaskableGraphic : public Graphic {
public:
    template <class V> void Fields(V& v) {
        Graphic::Fields(v);
        v("maskable", maskable_, &MaskableGraphic::SetMaskable);
    }
    bool Maskable() const { return maskable_; }
    void SetMaskable(bool v) { maskable_ = v; }

protected:
    MaskableGraphic() = default;

private:
    bool maskable_ = true;
};

} // namespace Engine
