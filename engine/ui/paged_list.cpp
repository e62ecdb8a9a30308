/*
 * Shows one page of its object's children by switching them active or inactive. The page is worked
 * out afresh from the child count on each apply(), which runs every update and after each turn.
 */
#include "engine/ui/paged_list.h"

#include <algorithm>
#include <string>

#include "engine/scene/object.h"

namespace eng {

int PagedList::pages() const {
    const int items = static_cast<int>(object().children().size());
    const int per = std::max(perPage, 1);
    // Rounds up: 25 children at 12 a page give (25 + 11) / 12 = 3. An empty list still has one
    // page, which keeps the clamp in apply() valid.
    return std::max(1, (items + per - 1) / per);
}

void PagedList::Next() {
    page = std::min(page + 1, pages() - 1);
    apply();
}

void PagedList::Previous() {
    page = std::max(page - 1, 0);
    apply();
}

void PagedList::apply() {
    // Children may have gone since the last call, leaving the page past the end.
    page = std::clamp(page, 0, pages() - 1);
    const int per = std::max(perPage, 1);
    int i = 0;
    for (Object* child : object().children()) {
        const bool shown = i / per == page;
        if (child->activeSelf() != shown) child->setActive(shown);
        ++i;
    }
    if (label) label->text = std::to_string(page + 1) + " / " + std::to_string(pages());
}

void PagedList::describe(TypeInfo<PagedList>& t) {
    t.field("perPage", &PagedList::perPage)
        .field("page", &PagedList::page)
        .ref("label", &PagedList::label)
        .message("Next", &PagedList::Next)
        .message("Previous", &PagedList::Previous);
}

}  // namespace eng
