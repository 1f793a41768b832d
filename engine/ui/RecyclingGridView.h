#pragma once
// A recycling grid scrolling vertically: rows of cells of one size. The cells of the used columns
// are aligned across the content by the horizontal part of childAlignment, so fewer items than a
// row holds sit centred under a centred alignment.
#include "engine/ui/RecyclingView.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class RecyclingGridView : public RecyclingView {
public:
    template <class V> void Fields(V& v) {
        RecyclingView::Fields(v);
        v("cellsPerLine", cellsPerLine);
        v("columnSpacing", columnSpacing);
        v("childAlignment", childAlignment);
    }
    RecyclingGridView() = default;

    // Cells per row; 0 fits as many as the content's width takes.
    int cellsPerLine = 0;
    float columnSpacing = 0; // canvas units between the cells of a row
    TextAnchor childAlignment = TextAnchor::UpperLeft;

protected:
    int ScrollAxis() const override { return 1; }
    int ItemsPerLine() const override;
    void PlaceAcross(RectTransform& cell, int indexInLine) const override;
};

} // namespace Engine
