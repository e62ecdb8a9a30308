/*
 * Feeds small CSV texts to readCotsumeTable and compares the rows that come back. The first line
 * is dropped as a header even when it looks like data, and so is a last line without a line break.
 * A line with an empty name gives no row, and one with too few cells is skipped and logged.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "progression/cotsume_from.h"

namespace {

TEST(CotsumeTable, ReadsRowsBetweenHeaderAndLastLine) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"closing line ignored", "id,name\n7,Pirate,120,200,500,1.5,0\n8,Ninja,1,2,3,4,5", {7}},
        {"final line break", "id,name\n7,Pirate,120,200,500,1.5,0\n", {7}},
        {"empty name skipped", "h\n7,,120,200,500,1.5,0\n9,Knight,1,2,3,4,5\n", {9}},
        {"header only", "7,Pirate,120,200,500,1.5,0\n", {}},
        {"empty text", "", {}},
        {"crlf", "h\r\n7,Pirate,120,200,500,1.5,0\r\nend,,,,,,\r\n", {7}},
    };
    // The ids alone are compared, as they show which lines became rows.
    for (const Case& c : cases) {
        std::vector<int> ids;
        for (const CotsumeFrom& r : readCotsumeTable(c.text)) ids.push_back(r.id);
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

TEST(CotsumeTable, CellsGoToTheirFieldsAndBadNumbersReadAsZero) {
    auto rows = readCotsumeTable(
        "id,name,HPbase,HPmax,cost,rate,levelunlock\n"
        "7,Pirate Captain,120,200,500,1.5,0\n"
        "x8,Ninja,12a,200 ,-5,abc,99\r\n"
        "end,,,,,,\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 7);
    EXPECT_EQ(rows[0].name, "Pirate Captain");
    EXPECT_EQ(rows[0].HPbase, 120);
    EXPECT_EQ(rows[0].HPmax, 200);
    EXPECT_EQ(rows[0].cost, 500);
    EXPECT_FLOAT_EQ(rows[0].rate, 1.5f);
    EXPECT_EQ(rows[0].levelunlock, 0);

    // A cell must be a number as a whole: "x8" and "12a" give 0, with no digits rescued. The space
    // after 200 does no harm.
    EXPECT_EQ(rows[1].id, 0);
    EXPECT_EQ(rows[1].HPbase, 0);
    EXPECT_EQ(rows[1].HPmax, 200);
    EXPECT_EQ(rows[1].cost, -5);
    EXPECT_EQ(rows[1].rate, 0.0f);
    EXPECT_EQ(rows[1].levelunlock, 99);
}

TEST(CotsumeTable, ShortLineIsSkippedWithALogLine) {
    eng::log::LogCapture log;
    auto rows = readCotsumeTable("h\n7,Pirate,120\n9,Knight,1,2,3,4,5\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 9);
    // Lines are counted from 1 with the header included.
    EXPECT_TRUE(log.containsError("CotsumesDataNew: line 2 has fewer than 7 cells"));
}

}  // namespace
