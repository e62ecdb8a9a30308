// A table cell its field cannot hold reads as 0 at start-up, as a cell that is not a
// number does; the content check names it instead.
#include <gtest/gtest.h>

#include <string>

#include "progression/cotsume_from.h"

namespace {

TEST(CotsumeCells, CellsTheFieldCannotHoldReadAsZeroAndAreNamedByTheCheck) {
    struct Case {
        const char* row;
        const char* place;
    } cases[] = {
        {"7,Knight,120,200,4294967796,1.5,0", "line 2, cell 5"},  // a cost past 32 bits
        {"7,Knight,120,200,500,nan,0", "line 2, cell 6"},
        {"7,Knight,120,200,500,-inf,0", "line 2, cell 6"},
        {"7,Knight,120,200,500,1e39,0", "line 2, cell 6"},  // past a float
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string text = std::string("id,name,HPbase,HPmax,cost,rate,levelunlock\n") + c.row +
                                 "\nend,,,,,,\n";
        const std::vector<CotsumeFrom> rows = readCotsumeTable(text);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].HPbase, 120);
        EXPECT_EQ(rows[0].cost == 0, std::string(c.place).ends_with("5"));
        EXPECT_EQ(rows[0].rate == 0, std::string(c.place).ends_with("6"));
        eng::Loaded<std::vector<CotsumeFrom>> checked = checkCotsumeTable(text, "t.csv");
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.fault().place, c.place);
    }
}

}  // namespace
