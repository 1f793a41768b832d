/*
 * Reports how much room a grid of equal cells needs, then places the children in it. The
 * horizontal input pass gives a minimum and a preferred width, and the vertical one turns the row
 * count into a height. SetCellsAlongAxis sizes the children on axis 0 and positions them along
 * both axes on axis 1. With a flexible constraint the vertical steps read this rect's current
 * width, so the horizontal layout has to be done before them.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/RectTransform.h"

namespace Engine {

namespace {
// Rounds up: 7 children in lines of 3 give (7 + 3 - 1) / 3 = 3 lines. A divisor of zero or less
// gives 0.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

// How many cells of `cell` with `spacing` fit in `space`.
int CellsThatFit(float space, float cell, float spacing) {
    // Cells that take up no room have no limit, and there is nothing to divide by.
    if (cell + spacing <= 0) return INT_MAX;
    // N cells need N * cell + (N - 1) * spacing, so one spacing is added to the space before
    // dividing: 320 of space, cells of 100 and spacing 10 give 330 / 110 = 3. The small constant
    // keeps rounding from losing an exact fit. The result is at least 1 even when no cell fits.
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}
} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(RectChildren().size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, constraintCount_);
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 7 children prefer ceil(2.65) = 3 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = static_cast<float>(padding_.Horizontal());
    // Each column is counted with a spacing and the surplus one is taken off: padding 20 and 3
    // columns of 100 spaced by 10 give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(RectChildren().size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        RectTransform* self = GetRectTransform();
        float width = self ? self->GetRect().width : 0;
        int perRow = CellsThatFit(width - padding_.Horizontal(), cellSize_.x, spacing_.x);
        minRows = perRow == INT_MAX ? (n > 0 ? 1 : 0) : CeilDiv(n, perRow);
    }
    float space = padding_.Vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only; the positions need both axes' counts and come with the vertical pass.
        for (RectTransform* child : children) {
            child->SetAnchorMin({0, 1});
            child->SetAnchorMax({0, 1});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    RectTransform* self = GetRectTransform();
    // An empty grid stops here because std::clamp with bounds 1 and n needs n to be at least 1.
    if (!self || n == 0) return;
    Rect r = self->GetRect();
    int countX = 1, countY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        countX = constraintCount_;
        if (n > countX) countY = CeilDiv(n, countX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        countY = constraintCount_;
        if (n > countY) countX = CeilDiv(n, countY);
    } else {
        countX = CellsThatFit(r.width - padding_.Horizontal(), cellSize_.x, spacing_.x);
        countY = CellsThatFit(r.height - padding_.Vertical(), cellSize_.y, spacing_.y);
    }
    // The corner's value holds both directions: odd means right, 2 or more means lower. LowerLeft
    // = 2 gives cornerX 0 and cornerY 1.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int perLine, usedX, usedY;
    if (startAxis_ == Axis::Horizontal) {
        perLine = countX;
        // Trims the counts to the cells in use, so that alignment applies to the occupied block: 7
        // children with room for 3 columns and 5 rows use 3 by 3.
        usedX = std::clamp(countX, 1, n);
        usedY = std::clamp(countY, 1, CeilDiv(n, perLine));
    } else {
        perLine = countY;
        usedY = std::clamp(countY, 1, n);
        usedX = std::clamp(countX, 1, CeilDiv(n, perLine));
    }
    Vector2 required{usedX * cellSize_.x + (usedX - 1) * spacing_.x,
                     usedY * cellSize_.y + (usedY - 1) * spacing_.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis_ == Axis::Horizontal) {
            x = i % perLine;
            y = i / perLine;
        } else {
            x = i / perLine;
            y = i % perLine;
        }
        // Mirrors the index within the used block: with 3 columns, 0, 1, 2 become 2, 1, 0, so
        // filling starts at the right.
        if (cornerX == 1) x = usedX - 1 - x;
        if (cornerY == 1) y = usedY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

} // namespace Engine
