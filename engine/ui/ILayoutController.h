#pragma once
// Components that place rects during a layout rebuild. Layout runs per axis: every element's
// input is calculated (children before parents), then the controllers set sizes and positions
// (parents before children), horizontally first, then vertically.
namespace Engine {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Places its children (layout groups).
class ILayoutGroup : public ILayoutController {};

// Sizes its own rect (content size fitter); runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

// A child that a layout group leaves out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace Engine
