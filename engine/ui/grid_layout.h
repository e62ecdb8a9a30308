#pragma once
/// Lays the active children of its rectangle out in a grid of `cellSize` cells, row by
/// row from the top-left, `constraintCount` columns wide (0: as many as fit), the block
/// aligned in the rectangle by `childAlignment`.
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {

class GridLayout : public UIPart {
    ENG_COMPONENT(GridLayout)
  public:
    GridLayout() : UIPart(Kind::Layout) {}
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    int constraintCount = 0;  // columns
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Columns used for `children` cells in a rectangle `width` wide.
    int columnsFor(int children, float width) const;
    /// Places the children (called by the layout pass).
    void arrange(Vec2 rectSize);

    static void describe(TypeInfo<GridLayout>& t) {
        t.field("cellSize", &GridLayout::cellSize)
            .field("spacing", &GridLayout::spacing)
            .field("constraintCount", &GridLayout::constraintCount)
            .field("paddingLeft", &GridLayout::paddingLeft)
            .field("paddingRight", &GridLayout::paddingRight)
            .field("paddingTop", &GridLayout::paddingTop)
            .field("paddingBottom", &GridLayout::paddingBottom)
            .field("childAlignment", &GridLayout::childAlignment);
    }
};

}  // namespace eng
