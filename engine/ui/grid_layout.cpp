/*
 * Places active children in a grid by writing their anchors, size and position, after aligning the
 * whole block inside the padding.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

int GridLayout::columnsFor(int children, float width) const {
    if (children <= 0) return 1;
    if (constraintCount > 0) return std::min(constraintCount, children);
    const float step = cellSize.x + spacing.x;
    // A row has one gap fewer than cells, so one gap is added before dividing: width 320, cells of
    // 100, spacing 10 and no padding give 330 / 110 = 3 columns.
    const float room = width - paddingLeft - paddingRight + spacing.x;
    const int fit = step > 0 ? static_cast<int>(std::floor(room / step)) : children;
    return std::clamp(fit, 1, children);
}

void GridLayout::arrange(Vec2 rectSize) {
    std::vector<RectTransform*> cells;
    for (Object* c : object().children())
        if (c->activeSelf())
            if (RectTransform* r = c->getComponent<RectTransform>()) cells.push_back(r);
    const int n = static_cast<int>(cells.size());
    if (n == 0) return;
    const int cols = columnsFor(n, rectSize.x);
    // Rounds up: 7 cells in 3 columns take 3 rows.
    const int rows = (n + cols - 1) / cols;
    const float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    // The alignment counts row by row: 5 gives column 2, row 1, so all the free width and half the
    // free height go before the block.
    const int column = static_cast<int>(childAlignment) % 3,
              row = static_cast<int>(childAlignment) / 3;
    const float freeW = rectSize.x - paddingLeft - paddingRight - blockW;
    const float freeH = rectSize.y - paddingTop - paddingBottom - blockH;
    const float offX = paddingLeft + freeW * column * 0.5f;
    const float offY = paddingTop + freeH * row * 0.5f;
    for (int i = 0; i < n; ++i) {
        RectTransform* r = cells[i];
        const int cx = i % cols, cy = i / cols;
        r->anchorMin = r->anchorMax = {0, 1};
        r->sizeDelta = cellSize;
        // Measured from the top-left anchor to the cell's pivot; y is negative because it grows
        // upwards.
        r->anchoredPosition = {
            offX + cx * (cellSize.x + spacing.x) + r->pivot.x * cellSize.x,
            -(offY + cy * (cellSize.y + spacing.y) + (1 - r->pivot.y) * cellSize.y)};
    }
}

}  // namespace eng
