#pragma once
// Places the active children of a RectTransform in a grid of equal cells, row by row from the
// upper left: cell size, spacing, padding (left, right, top, bottom) and a column or row count
// (or as many columns as fit). The block of cells is aligned in the rect by childAlignment.
// Children get top-left anchors, the cell size and their place; applied before every layout use.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace hl {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

template <>
struct EnumNames<GridConstraint> {
    static constexpr std::array names{"Flexible", "FixedColumnCount", "FixedRowCount"};
};

struct UiPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public Component {
public:
    static void Reflect(TypeBuilder<GridLayoutGroup>& t);

    Vec2 cellSize() const { return _cellSize; }
    void SetCellSize(Vec2 s) { _cellSize = s; }
    Vec2 spacing() const { return _spacing; }
    void SetSpacing(Vec2 s) { _spacing = s; }
    UiPadding padding() const { return _padding; }
    void SetPadding(UiPadding p) { _padding = p; }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor a) { _childAlignment = a; }
    GridConstraint constraint() const { return _constraint; }
    void SetConstraint(GridConstraint c) { _constraint = c; }
    int constraintCount() const { return _constraintCount; }
    void SetConstraintCount(int n) { _constraintCount = n < 1 ? 1 : n; }

    // Columns used for `children` cells in the current rect.
    int ColumnCount(int children) const;
    void Apply();

private:
    Vec2 _cellSize{100, 100};
    Vec2 _spacing{0, 0};
    UiPadding _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace hl
