#pragma once
// A recycling list: one cell per line, stretched across the content less the padding.
#include "engine/core/EnumMembers.h"
#include "engine/ui/RecyclingView.h"

namespace Engine {

class RecyclingListView : public RecyclingView {
public:
    template <class V> void Fields(V& v) {
        RecyclingView::Fields(v);
        v("orientation", orientation);
    }
    enum class Orientation { Vertical, Horizontal };
    static constexpr EnumMember<Orientation> kOrientationNames[] = {{Orientation::Vertical, "Vertical"},
                                                                    {Orientation::Horizontal, "Horizontal"}};
    friend constexpr std::span<const EnumMember<Orientation>> EnumMembers(Orientation) {
        return kOrientationNames;
    }

    RecyclingListView() = default;

    // Set before the view initialises.
    Orientation orientation = Orientation::Vertical;

protected:
    int ScrollAxis() const override { return orientation == Orientation::Vertical ? 1 : 0; }
    int ItemsPerLine() const override { return 1; }
    void PlaceAcross(RectTransform& cell, int indexInLine) const override;
};

} // namespace Engine
