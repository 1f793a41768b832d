/*
 * Works out how many cells fit in a row and where each one sits across it; placing the rows
 * themselves is left to the base view.
 */
#include "engine/ui/RecyclingGridView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"

namespace Engine {

int RecyclingGridView::ItemsPerLine() const {
    if (cellsPerLine > 0) return cellsPerLine;
    float w = CellSize().x;
    if (w + columnSpacing <= 0) return 1;
    float room = ContentCrossSize() - padding.Horizontal();
    // A row of n cells is n * w + (n - 1) * columnSpacing wide, so one spacing is added to the
    // room: 320 with cells of 100 and spacing 10 gives 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((room + columnSpacing + 0.001f) / (w + columnSpacing))));
}

void RecyclingGridView::PlaceAcross(RectTransform& cell, int indexInLine) const {
    float w = CellSize().x;
    int used = std::clamp(GetItemsCount(), 1, ItemsPerLine());
    float block = used * w + (used - 1) * columnSpacing;
    float room = ContentCrossSize() - padding.Horizontal();
    float x = padding.left + (room - block) * HorizontalFraction(childAlignment) +
              indexInLine * (w + columnSpacing);
    cell.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, x, w);
}

} // namespace Engine
