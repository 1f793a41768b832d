/*
 * Holds one fit mode per axis. The setters store a mode and mark the layout dirty; the size
 * changes later, when layout calls SetLayoutHorizontal and SetLayoutVertical, which share
 * FitAlongAxis.
 */
#pragma once
// Sizes its own rect to what the layout elements on its object ask (a layout group's children,
// a text's content), per axis.
#include "engine/core/EnumMembers.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    // Passing the setter with the field lets a visitor that writes through it get the same change
    // check and dirty mark as a call from code.
    template <class V> void Fields(V& v) {
        v("horizontalFit", horizontalFit_, &ContentSizeFitter::SetHorizontalFit);
        v("verticalFit", verticalFit_, &ContentSizeFitter::SetVerticalFit);
    }
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    static constexpr EnumMember<FitMode> kFitModeNames[] = {{FitMode::Unconstrained, "Unconstrained"},
                                                            {FitMode::MinSize, "MinSize"},
                                                            {FitMode::PreferredSize, "PreferredSize"}};
    // As a friend it is found through the type of its argument; the value passed does not matter.
    friend constexpr std::span<const EnumMember<FitMode>> EnumMembers(FitMode) { return kFitModeNames; }

    ContentSizeFitter() = default;

    FitMode HorizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode m);
    FitMode VerticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override { FitAlongAxis(0); }
    void SetLayoutVertical() override { FitAlongAxis(1); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

private:
    void FitAlongAxis(int axis);
    void SetDirty();

    // Unconstrained on both axes, so a new fitter resizes nothing until a mode is set.
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

} // namespace Engine
