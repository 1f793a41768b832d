#pragma once
// Children in cells of one size, filled from a start corner along a start axis. The number of
// columns (or rows) is fixed by the constraint, or as many as fit in the rect. The block of used
// cells is aligned by the child alignment, so fewer children than a row holds sit centred under
// a centred alignment.
#include "engine/core/EnumMembers.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
public:
    template <class V> void Fields(V& v) {
        LayoutGroup::Fields(v);
        v("cellSize", cellSize_, &GridLayoutGroup::SetCellSize);
        v("spacing", spacing_, &GridLayoutGroup::SetSpacing);
        v("startCorner", startCorner_, &GridLayoutGroup::SetStartCorner);
        v("startAxis", startAxis_, &GridLayoutGroup::SetStartAxis);
        v("constraint", constraint_, &GridLayoutGroup::SetConstraint);
        v("constraintCount", constraintCount_, &GridLayoutGroup::SetConstraintCount);
    }
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    static constexpr EnumMember<Corner> kCornerNames[] = {{Corner::UpperLeft, "UpperLeft"},
                                                          {Corner::UpperRight, "UpperRight"},
                                                          {Corner::LowerLeft, "LowerLeft"},
                                                          {Corner::LowerRight, "LowerRight"}};
    friend constexpr std::span<const EnumMember<Corner>> EnumMembers(Corner) { return kCornerNames; }
    enum class Axis { Horizontal = 0, Vertical = 1 };
    static constexpr EnumMember<Axis> kAxisNames[] = {{Axis::Horizontal, "Horizontal"},
                                                      {Axis::Vertical, "Vertical"}};
    friend constexpr std::span<const EnumMember<Axis>> EnumMembers(Axis) { return kAxisNames; }
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    static constexpr EnumMember<Constraint> kConstraintNames[] = {
        {Constraint::Flexible, "Flexible"},
        {Constraint::FixedColumnCount, "FixedColumnCount"},
        {Constraint::FixedRowCount, "FixedRowCount"}};
    friend constexpr std::span<const EnumMember<Constraint>> EnumMembers(Constraint) {
        return kConstraintNames;
    }

    GridLayoutGroup() = default;

    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { SetProperty(startCorner_, c); }
    Axis StartAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { SetProperty(startAxis_, a); }
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v) { SetProperty(cellSize_, v); }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 v) { SetProperty(spacing_, v); }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint c) { SetProperty(constraint_, c); }
    // Columns or rows of a fixed constraint; at least 1.
    int ConstraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n) { SetProperty(constraintCount_, n < 1 ? 1 : n); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

} // namespace Engine
