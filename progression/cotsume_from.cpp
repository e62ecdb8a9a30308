/*
 * Turns comma-separated table text into costume rows, with one parser serving two callers. The
 * parser cuts the text into lines and cells as views, converts the cells, and passes each problem
 * to a callback whose answer decides whether reading goes on. The lenient reader answers true and
 * gets rows with zeros in bad cells; the strict one answers false and returns the first problem
 * instead of rows.
 */
#include "progression/cotsume_from.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>

#include "engine/platform/log.h"

namespace {

// The parts are views into `text`, which must outlive them. There is one part more than there are
// separators: "a,,b" gives "a", "" and "b", and empty text gives one empty part.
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

/// The whole trimmed cell must be the number, and one the field holds.
template <class T>
std::optional<T> cellNumber(std::string_view cell) {
    // An empty or blank cell becomes an empty range, which `from_chars` rejects, so it counts as a
    // problem and not as a valid 0.
    cell = trim(cell);
    T v{};
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    // Checking `end` refuses a number followed by other text: "12x" and, for a whole-number field,
    // "1.5".
    if (ec != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
    // `from_chars` accepts "inf" and "nan" for floating-point types, so they are refused here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return std::nullopt;
    return v;
}

/// Reads the rows, telling `problem` of each line it skips and each cell it reads as 0
/// (line and cell counted from 1); `problem` returns false to stop the reading.
template <class Problem>
std::vector<CotsumeFrom> readRows(std::string_view text, Problem problem) {
    std::vector<CotsumeFrom> rows;
    std::vector<std::string_view> lines = split(text, '\n');
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> cells = split(line, ',');
        // This test comes before the cell count, so blank or nameless lines pass without a report.
        // It also guards the read of `cells[1]`.
        if (cells.size() < 2 || cells[1].empty()) continue;
        if (cells.size() < 7) {
            if (!problem(i + 1, 0, "has fewer than 7 cells")) break;
            continue;
        }
        bool go = true;
        auto number = [&]<class T>(size_t cell, T& out) {
            std::optional<T> v = cellNumber<T>(cells[cell]);
            out = v.value_or(T{});
            // Once `problem` has returned false, `go` keeps the row's later bad cells from
            // reaching it, so the first fault stands.
            if (!v && go)
                go = problem(i + 1, cell + 1,
                             "\"" + std::string(trim(cells[cell])) + "\" is not " +
                                 (std::is_floating_point_v<T> ? "a finite number"
                                                              : "a whole number of 32 bits"));
        };
        CotsumeFrom row;
        number(0, row.id);
        row.name = std::string(cells[1]);
        number(2, row.HPbase);
        number(3, row.HPmax);
        number(4, row.cost);
        number(5, row.rate);
        number(6, row.levelunlock);
        if (!go) break;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

std::vector<CotsumeFrom> readCotsumeTable(std::string_view text) {
    return readRows(text, [](size_t line, size_t cell, const std::string& what) {
        if (cell == 0) eng::log::error("CotsumesDataNew: line " + std::to_string(line) + " " + what);
        return true;
    });
}

eng::Loaded<std::vector<CotsumeFrom>> checkCotsumeTable(std::string_view text,
                                                        const std::string& file) {
    std::optional<eng::LoadFault> first;
    std::vector<CotsumeFrom> rows = readRows(text, [&](size_t line, size_t cell, const std::string& what) {
        first = eng::LoadFault{file,
                               "line " + std::to_string(line) +
                                   (cell ? ", cell " + std::to_string(cell) : std::string()),
                               what};
        return false;
    });
    if (first) return *first;
    return rows;
}
