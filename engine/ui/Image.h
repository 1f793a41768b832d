#pragma once
// A sprite (or a plain rectangle without one) in the graphic's colour, drawn simple, sliced,
// tiled or filled. Fills cut the drawn area only; hits cover the whole rect.
#include <nlohmann/json_fwd.hpp>

#include "engine/assets/AssetLoad.h"
#include "engine/assets/Sprite.h"
#include "engine/core/EnumMembers.h"
#include "engine/core/Ref.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"

namespace Engine {

class TemplateContext;

class Image : public MaskableGraphic, public ILayoutElement {
public:
    template <class V> void Fields(V& v) {
        MaskableGraphic::Fields(v);
        // A sprite's content key, or {"atlas": name, "name": sprite name} bound once the atlas is loaded.
        v.Custom("sprite", &Image::ReadSpriteField, sprite_, spriteLoad_);
        // "type" names the component, so the image kind is "imageType".
        v("imageType", type_, &Image::SetType);
        v("fillMethod", fillMethod_, &Image::SetFillMethod);
        v("fillOrigin", fillOrigin_, &Image::SetFillOrigin);
        v("fillAmount", fillAmount_, &Image::SetFillAmount);
        v("fillClockwise", fillClockwise_, &Image::SetFillClockwise);
        v("preserveAspect", preserveAspect_, &Image::SetPreserveAspect);
    }
    static void ReadSpriteField(Image& image, const nlohmann::json& fields, TemplateContext& ctx);
    enum class Type { Simple, Sliced, Tiled, Filled };
    static constexpr EnumMember<Type> kTypeNames[] = {
        {Type::Simple, "Simple"}, {Type::Sliced, "Sliced"}, {Type::Tiled, "Tiled"}, {Type::Filled, "Filled"}};
    friend constexpr std::span<const EnumMember<Type>> EnumMembers(Type) { return kTypeNames; }
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    static constexpr EnumMember<FillMethod> kFillMethodNames[] = {{FillMethod::Horizontal, "Horizontal"},
                                                                  {FillMethod::Vertical, "Vertical"},
                                                                  {FillMethod::Radial90, "Radial90"},
                                                                  {FillMethod::Radial180, "Radial180"},
                                                                  {FillMethod::Radial360, "Radial360"}};
    friend constexpr std::span<const EnumMember<FillMethod>> EnumMembers(FillMethod) {
        return kFillMethodNames;
    }
    // Fill origins by method: Horizontal Left 0, Right 1; Vertical Bottom 0, Top 1; Radial90 the
    // corner BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180 the edge Bottom 0,
    // Left 1, Top 2, Right 3; Radial360 the start Bottom 0, Right 1, Top 2, Left 3.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };

    Image() = default;

    // Null draws the rect in the colour.
    Sprite* GetSprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* s);

    Type GetType() const { return type_; }
    void SetType(Type t);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    // 0..1; values outside are limited.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);

    // Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference.
    float PixelsPerUnit() const;
    // Sizes the rect transform to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize() override;

    // ILayoutElement: the sprite's native size.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    // The part of the rect that is drawn before filling (the sprite's aspect kept if asked).
    Rect GetDrawingRect() const;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void GenerateFilled(VertexHelper& vh, const Rect& r, Color32 c) const;

    Ref<Sprite> sprite_;
    AssetLoad<Sprite> spriteLoad_; // the load of a sprite named by key in a template
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

} // namespace Engine
