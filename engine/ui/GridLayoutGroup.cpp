/*
 * Computes a grid from the rect, the cell settings and the number of usable children, then writes
 * anchors, size and position into each child. Apply asks ColumnCount for the columns, derives the
 * rows, aligns the whole block and fills it in child order.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace hl {

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Field("cellSize", &GridLayoutGroup::_cellSize)
        .Field("spacing", &GridLayoutGroup::_spacing)
        .Field("childAlignment", &GridLayoutGroup::_childAlignment)
        .Field("constraint", &GridLayoutGroup::_constraint)
        .Field("constraintCount", &GridLayoutGroup::_constraintCount)
        .Custom("padding", [](GridLayoutGroup& g, const Json& j, LoadContext& ctx) {
            // [left, right, top, bottom]
            if (!j.is_array() || j.size() != 4)
                return ctx.Fail("expected [left, right, top, bottom]");
            // Read into a local array first, so a bad element leaves the old padding unchanged.
            float v[4];
            for (int i = 0; i < 4; ++i) {
                if (!FieldCodec<float>::Read(j[i], v[i], ctx)) return false;
            }
            g._padding = {v[0], v[1], v[2], v[3]};
            return true;
        });
}
HL_REGISTER_COMPONENT(GridLayoutGroup);

int GridLayoutGroup::ColumnCount(int children) const {
    int count = std::max(1, _constraintCount);
    if (_constraint == GridConstraint::FixedColumnCount) return count;
    // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    if (_constraint == GridConstraint::FixedRowCount)
        return std::max(1, (children + count - 1) / count);
    RectTransform* rt = GetComponent<RectTransform>();
    float width = rt ? rt->rect().width : 0;
    // One spacing is added because n columns have only n - 1 gaps. With width 320, cell 100 and
    // gap 10, 330 / 110 gives 3.
    float available = width - _padding.left - _padding.right + _spacing.x;
    float step = _cellSize.x + _spacing.x;
    // The small addition keeps an exact fit from losing a column to float rounding; a step of zero
    // or less falls back to one column.
    return step > 0 ? std::max(1, static_cast<int>(std::floor(available / step + 1e-4f))) : 1;
}

void GridLayoutGroup::Apply() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !isActiveAndEnabled()) return;
    std::vector<RectTransform*> cells;
    // Inactive children and those without a RectTransform take no cell, so later ones move up.
    for (Transform* child : transform()->children())
        if (child->gameObject()->activeSelf())
            if (auto* c = child->gameObject()->GetComponent<RectTransform>()) cells.push_back(c);
    if (cells.empty()) return;
    int n = static_cast<int>(cells.size());
    // Fewer cells than columns shrinks the block, so that alignment places the cells really there
    // and not empty columns.
    int columns = std::min(ColumnCount(n), n);
    int rows = (n + columns - 1) / columns;
    UiRect r = rt->rect();
    float usedW = columns * _cellSize.x + (columns - 1) * _spacing.x;
    float usedH = rows * _cellSize.y + (rows - 1) * _spacing.y;
    float availW = r.width - _padding.left - _padding.right;
    float availH = r.height - _padding.top - _padding.bottom;
    int a = static_cast<int>(_childAlignment);
    // The anchor value is read as three per row, upper row first: 5 gives ax 1 and fromTop 0.5,
    // right and middle.
    float ax = (a % 3) * 0.5f, fromTop = (a / 3) * 0.5f;
    // An oversized block makes the free space negative; it then overflows on the side away from
    // the alignment.
    float x0 = _padding.left + (availW - usedW) * ax;
    float y0 = _padding.top + (availH - usedH) * fromTop;
    for (int i = 0; i < n; ++i) {
        RectTransform* c = cells[i];
        float cx = x0 + (i % columns) * (_cellSize.x + _spacing.x);
        float cy = y0 + (i / columns) * (_cellSize.y + _spacing.y);
        c->SetAnchors({0, 1});
        c->SetSizeDelta(_cellSize);
        Vec2 pivot = c->pivot();
        // cy counts down from the top while positions count up, hence the minus. With cy 110, cell
        // height 100 and pivot 0.5, y is -160.
        c->SetAnchoredPosition({cx + pivot.x * _cellSize.x, -(cy + (1 - pivot.y) * _cellSize.y)});
    }
}

}  // namespace hl
