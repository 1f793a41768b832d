#pragma once
// A recycling list: one cell per line, stretched across the content less the padding.
#include "engine/ui/RecyclingView.h"

namespace Engine {

class RecyclingListView : public RecyclingView {
public:
    enum class Orientation { Vertical, Horizontal };

    RecyclingListView() = default;
    RecyclingListView(const RecyclingListView&) = default;
    const char* TypeName() const override { return "RecyclingListView"; }

    // Set before the view initialises.
    Orientation orientation = Orientation::Vertical;

protected:
    int ScrollAxis() const override { return orientation == Orientation::Vertical ? 1 : 0; }
    int ItemsPerLine() const override { return 1; }
    void PlaceAcross(RectTransform& cell, int indexInLine) const override;
};

} // namespace Engine
