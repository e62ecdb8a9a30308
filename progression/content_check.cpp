#include "progression/content_check.h"

#include <fstream>
#include <set>
#include <sstream>

#include "progression/catalogue.h"
#include "progression/cotsume_from.h"

namespace {

/// The table replaces HP, maximum, price, weight and unlock level of the costumes it names,
/// so its rows must keep the same rules as the costume records.
std::string checkTable(const Catalogue& catalogue, const std::vector<CotsumeFrom>& rows) {
    const std::string file = "CotsumesDataNew.csv: costume ";
    std::set<int32_t> seen;
    for (const CotsumeFrom& r : rows) {
        const std::string name = file + std::to_string(r.id);
        if (!catalogue.findCotsume(r.id)) return name + ": no such costume";
        if (!seen.insert(r.id).second) return name + ": duplicate row";
        if (r.HPbase <= 0) return name + ": HPbase must be above 0";
        if (r.HPmax < r.HPbase) return name + ": HPmax is below HPbase";
        if (r.cost < 0) return name + ": cost is negative";
        if (r.rate < 0) return name + ": rate is negative";
        if (r.levelunlock == 50) return name + ": levelunlock 50 is neither sold nor a gift";
    }
    return "";
}

}  // namespace

std::string checkContent(const std::filesystem::path& contentFolder,
                         std::vector<std::string>& lines) {
    std::string error;
    auto catalogue = Catalogue::load(contentFolder / "catalogue", error);
    if (!catalogue) return error;

    std::ifstream in(contentFolder / "resources" / "CotsumesDataNew.csv", std::ios::binary);
    if (!in) return "CotsumesDataNew.csv: cannot be read";
    std::stringstream text;
    text << in.rdbuf();
    std::vector<CotsumeFrom> rows = readCotsumeTable(text.str());
    if (std::string problem = checkTable(*catalogue, rows); !problem.empty()) return problem;

    for (std::string& line : catalogue->summary()) lines.push_back(std::move(line));
    lines.push_back("costume table: " + std::to_string(rows.size()));
    return "";
}
