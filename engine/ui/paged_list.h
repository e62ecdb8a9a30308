#pragma once
/// A list shown one page at a time: of its object's children, only those of the current
/// page (`perPage` of them, in child order) are active; the rest are hidden. `Next` and
/// `Previous` turn the page and stop at either end; `label`, when set, reads "page / pages".
/// Children added later join the list on the next frame.
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/ui/text.h"

namespace eng {

class PagedList : public Component {
    ENG_COMPONENT(PagedList)
  public:
    int perPage = 12;
    int page = 0;  ///< from 0
    Ref<Text> label;

    int pages() const;
    void Next();
    void Previous();
    /// Shows the current page's children and hides the others.
    void apply();
    void update() override { apply(); }

    static void describe(TypeInfo<PagedList>& t);
};

}  // namespace eng
