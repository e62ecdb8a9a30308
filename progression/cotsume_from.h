#pragma once
/// One row of the costume balance table ("CotsumesDataNew") and the table's reader.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CotsumeFrom {
    int32_t id = 0;
    std::string name;
    int32_t HPbase = 0;
    int32_t HPmax = 0;
    int32_t cost = 0;
    float rate = 0;
    int32_t levelunlock = 0;
};

/// Rows of the table text: the first line is a header and the last line is ignored; a
/// line whose name cell is empty, or that has fewer than seven cells, is skipped; a cell
/// that is not a number reads as 0. Lines may end in "\r\n".
std::vector<CotsumeFrom> readCotsumeTable(std::string_view text);
