#pragma once
// What a UI component tells the layout about its size. -1 means "no opinion" for the sizes.
namespace Engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Layout calls these before reading the horizontal, then the vertical values.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return 0; }
    virtual float PreferredWidth() const { return 0; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return 0; }
    virtual float PreferredHeight() const { return 0; }
    virtual float FlexibleHeight() const { return -1; }
    // The element with the highest priority on an object wins.
    virtual int LayoutPriority() const { return 0; }
};

} // namespace Engine
