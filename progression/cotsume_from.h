#pragma once
/// One row of the costume balance table ("CotsumesDataNew") and the table's reader.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/loaded.h"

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
/// that is not a number, or not one its field can hold (a cost past 32 bits, a rate that
/// is not finite), reads as 0. Lines may end in "\r\n".
std::vector<CotsumeFrom> readCotsumeTable(std::string_view text);

/// The rows as `readCotsumeTable` reads them, or, for a table whose rows it would have to
/// skip or read a 0 into, the first such cell ("line 4, cell 5") or line, under `file`.
eng::Loaded<std::vector<CotsumeFrom>> checkCotsumeTable(std::string_view text,
                                                        const std::string& file);
