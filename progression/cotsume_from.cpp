#include "progression/cotsume_from.h"

#include <charconv>

#include "engine/platform/log.h"

namespace {

std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string_view trim(std::string_view s) {
    const char* space = " \t\r\n";
    size_t a = s.find_first_not_of(space);
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(space) - a + 1);
}

/// The whole trimmed cell must be the number; anything else reads as 0.
template <class T>
T cellNumber(std::string_view cell) {
    cell = trim(cell);
    T v{};
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    if (ec != std::errc() || end != cell.data() + cell.size()) return T{};
    return v;
}

}  // namespace

std::vector<CotsumeFrom> readCotsumeTable(std::string_view text) {
    std::vector<CotsumeFrom> rows;
    std::vector<std::string_view> lines = split(text, '\n');
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> cells = split(line, ',');
        if (cells.size() < 2 || cells[1].empty()) continue;
        if (cells.size() < 7) {
            eng::log::error("CotsumesDataNew: line " + std::to_string(i + 1) +
                            " has fewer than 7 cells");
            continue;
        }
        CotsumeFrom row;
        row.id = cellNumber<int32_t>(cells[0]);
        row.name = std::string(cells[1]);
        row.HPbase = cellNumber<int32_t>(cells[2]);
        row.HPmax = cellNumber<int32_t>(cells[3]);
        row.cost = cellNumber<int32_t>(cells[4]);
        row.rate = cellNumber<float>(cells[5]);
        row.levelunlock = cellNumber<int32_t>(cells[6]);
        rows.push_back(std::move(row));
    }
    return rows;
}
