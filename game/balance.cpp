/*
 * Pits weapons against reference opponents in many simulated duels and judges whether each weapon
 * wins more or less often than its price predicts. A plan lists the duels in a fixed order and
 * cuts them into shards; a run fights one slice and writes the plan, the raw duels, a summary
 * table and a chart. A merge reads the plans and raw duels of the shards back, checks that they
 * belong together, puts the results in the whole plan's order and goes through the same summary.
 * Lists of duels and results are paired by position throughout, so their order must not change
 * between the steps.
 */
#include "game/balance.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/data_folder.h"
#include "engine/platform/text_resource.h"
#include "progression/catalogue.h"

namespace fs = std::filesystem;

namespace {

constexpr double kZ95 = 1.959963984540054;  // the normal quantile of a 95% interval
// Also the upper limit of the shard count and of the battle index read from duels.csv. The usage
// text and the error messages repeat this limit and the next by hand, so change them together.
constexpr int kMaxBattles = 1000000;
constexpr int kMaxJobs = 1024;

// These words go into duels.csv and readDuelsCsv accepts no others, so both places must agree.
const char* outcomeName(DuelOutcome o) {
    return o == DuelOutcome::Win ? "win" : o == DuelOutcome::Loss ? "loss" : "draw";
}

/// The shortest text that reads back as the same float, so that a merge of shards sums
/// exactly the numbers the whole run summed.
std::string exact(float v) {
    // The shortest form of a float takes far fewer than 32 characters, so the conversion cannot
    // run out of room and its error code is not looked at.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

// Rounded text for the summary, where exact() serves the values a merge reads back: fixed(2.0 / 3,
// 4) gives 0.6667.
std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

/// A CSV field, quoted when it holds a separator, a quote or a line break.
std::string field(const std::string& s) {
    if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
    std::string q = "\"";
    // A quote inside the field is doubled, so a"b is written as "a""b".
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// Empty parts are kept: "a,,b" gives three parts, "a," gives two and an empty text gives one empty
// part. Callers can therefore count the parts to check the form.
std::vector<std::string> splitList(std::string_view s, char sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t at = s.find(sep, from);
        parts.emplace_back(s.substr(from, at == std::string_view::npos ? s.npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// Reads a whole number only if it takes up the entire text and lies within lo and hi. "12x" fails
// because reading stops before the x, and a number too large for T fails through the error code.
// On failure `out` keeps its old value, so defaults survive.
template <class T>
bool whole(std::string_view s, T lo, T hi, T& out) {
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Takes its own copy, so sorting leaves the caller's order alone. The list must not be empty. With
// an even count the middle two are averaged: 1, 2, 4, 9 gives 3.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool readFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return static_cast<bool>(in) || in.eof();
}

bool writeFile(const fs::path& file, const std::string& text) {
    std::ofstream o(file, std::ios::binary | std::ios::trunc);
    o << text;
    // Closing before the test flushes the buffer, so a write that fails only then, as on a full
    // disk, is still reported.
    o.close();
    return static_cast<bool>(o);
}

}  // namespace

std::vector<DuelSpec> BalancePlan::duels() const {
    std::vector<DuelSpec> list;
    size_t index = 0;
    // The index counts the duels of the whole plan, including those left to other shards. With 6
    // duels and 2 shards, shard 1 takes 0, 2, 4 and shard 2 takes 1, 3, 5; runMerge reverses
    // exactly this dealing. The seed depends on the duel and the base seed but not on the shard,
    // so a duel is the same however the plan is cut.
    for (const BalanceWeapon& w : weapons)
        for (const std::string& o : opponents)
            for (int b = 0; b < battles; ++b, ++index)
                if (index % static_cast<size_t>(shards) == static_cast<size_t>(shard - 1))
                    list.push_back({w.id, o, b, duelSeed(seed, w.id, o, b)});
    return list;
}

// Keys keep the order written here, which lets runMerge compare two plans by their text. The shard
// is a pair, [K, M], that fromJson reads back by position.
std::string BalancePlan::json() const {
    nlohmann::ordered_json w = nlohmann::ordered_json::array();
    for (const BalanceWeapon& x : weapons)
        w.push_back({{"id", x.id}, {"name", x.name}, {"price", x.price}, {"priced", x.priced}});
    nlohmann::ordered_json j = {{"battles", battles}, {"timeLimit", timeLimit},
                                {"seed", seed},       {"shard", {shard, shards}},
                                {"weapons", w},       {"opponents", opponents}};
    return j.dump(2) + "\n";
}

std::string BalancePlan::fromJson(const std::string& text, BalancePlan& out) {
    // With exceptions turned off here, broken text comes back as a discarded value; a missing or
    // mistyped field throws further down and is caught there.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "not a JSON object";
    try {
        BalancePlan p;
        p.battles = j.at("battles").get<int>();
        p.timeLimit = j.at("timeLimit").get<float>();
        p.seed = j.at("seed").get<uint64_t>();
        p.shard = j.at("shard").at(0).get<int>();
        p.shards = j.at("shard").at(1).get<int>();
        for (const auto& w : j.at("weapons"))
            p.weapons.push_back({w.at("id").get<std::string>(), w.at("name").get<std::string>(),
                                 w.at("price").get<int>(), w.at("priced").get<bool>()});
        p.opponents = j.at("opponents").get<std::vector<std::string>>();
        // duels() takes a remainder by the shard count, and a shard outside 1 to M would match no
        // duel or break the merge's count of shards.
        if (p.battles < 1 || p.shards < 1 || p.shard < 1 || p.shard > p.shards ||
            !(p.timeLimit > 0) || p.weapons.empty() || p.opponents.empty())
            return "battles, shard, time limit, weapons or opponents out of range";
        // Filled only once the whole plan has passed, so a failed read leaves the caller's plan as
        // it was.
        out = std::move(p);
        return "";
    } catch (const nlohmann::json::exception& e) {
        return std::string("a field is missing or of the wrong kind (") + e.what() + ")";
    }
}

// Works in passes: sum the duels into one row per weapon, turn the sums into rates and means, fit
// a line of win rate over price, then flag the rows far from it. Rows follow the plan's order, and
// a weapon with no duels still gets one.
std::vector<BalanceRow> summarize(const BalancePlan& plan, const std::vector<DuelSpec>& duels,
                                  const std::vector<DuelResult>& results) {
    std::vector<BalanceRow> rows;
    // Finds a weapon's row by its id, so an id must stand only once in the plan; weaponList
    // refuses repeats.
    std::map<std::string, size_t> rowOf;
    for (const BalanceWeapon& w : plan.weapons) {
        rowOf[w.id] = rows.size();
        rows.emplace_back().weapon = w;
    }
    std::vector<double> killTime(rows.size(), 0);
    for (size_t i = 0; i < duels.size() && i < results.size(); ++i) {
        auto at = rowOf.find(duels[i].weapon);
        if (at == rowOf.end()) continue;
        BalanceRow& r = rows[at->second];
        const DuelResult& d = results[i];
        ++r.duels;
        // Dealt and taken hold sums during this loop and become means per duel in the next one.
        r.dealt += d.dealt;
        r.taken += d.taken;
        // The comma keeps both steps under the condition: only won duels add their seconds, so the
        // time to kill is the mean length of a win and not of a duel.
        if (d.outcome == DuelOutcome::Win) ++r.wins, killTime[at->second] += d.seconds;
        if (d.outcome == DuelOutcome::Draw) ++r.draws;
        if (d.outcome == DuelOutcome::Loss) ++r.losses;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        BalanceRow& r = rows[i];
        // Dividing by zero duels would give no number, so such a row keeps its defaults and later
        // stays out of the fitted line.
        if (r.duels == 0) continue;
        // The Wilson score interval, which stays useful at extreme rates and small counts: 10 wins
        // of 10 give about 0.72 to 1, not a width of zero. Draws count as duels not won.
        const double n = r.duels, p = r.wins / n, z2 = kZ95 * kZ95;
        r.winRate = p;
        const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
        const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
        r.low = std::max(0.0, centre - half);
        r.high = std::min(1.0, centre + half);
        r.dealt /= n;
        r.taken /= n;
        if (r.wins > 0) r.timeToKill = killTime[i] / r.wins;
    }
    // The line the prices predict, over the priced weapons that fought: Theil and Sen's
    // (the median of the slopes between every two prices, then the median intercept), so
    // that the few weapons out of line do not bend the line they are judged against.
    std::vector<std::pair<double, double>> points;
    // Unpriced weapons have a cost too, but it is not what a player pays, so they must not pull on
    // the line.
    for (const BalanceRow& r : rows)
        if (r.weapon.priced && r.duels > 0) points.emplace_back(r.weapon.price, r.winRate);
    std::vector<double> slopes, intercepts;
    // Two weapons of the same price have no slope between them and would divide by zero.
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            if (points[i].first != points[j].first)
                slopes.push_back((points[j].second - points[i].second) /
                                 (points[j].first - points[i].first));
    // False when fewer than two different prices fought. No weapon then gets an expected rate or a
    // strong or weak flag, and median() is not called on an empty list.
    const bool fitted = !slopes.empty();
    // Worked example: the points (10, 0.2), (20, 0.4), (30, 0.3) have slopes 0.02, 0.005 and
    // -0.01, so the median is 0.005. The intercepts are 0.15, 0.3 and 0.15, median 0.15, and a
    // price of 20 predicts 0.25.
    const double slope = fitted ? median(slopes) : 0;
    for (const auto& [x, y] : points) intercepts.push_back(y - slope * x);
    const double intercept = fitted ? median(intercepts) : 0;
    for (BalanceRow& r : rows) {
        if (!r.weapon.priced) {
            r.flag = "unpriced";
            continue;
        }
        if (!fitted || r.duels == 0) continue;
        // A straight line can run past 0 or 1 at the ends of the price range, where no win rate
        // can follow.
        r.expected = std::clamp(intercept + slope * r.weapon.price, 0.0, 1.0);
        // The whole interval must lie beyond the tolerance, not just the measured rate. A few
        // duels give a wide interval and so rarely a flag.
        if (r.low > r.expected + kBalanceTolerance) r.flag = "strong";
        if (r.high < r.expected - kBalanceTolerance) r.flag = "weak";
    }
    return rows;
}

// Unknown values become empty cells: the price of an unpriced weapon, and a time to kill or
// expected rate below zero, which marks it as not set. The columns below must keep the header's
// order.
std::string balanceCsv(const std::vector<BalanceRow>& rows) {
    std::string s =
        "weapon,name,price,duels,wins,draws,losses,win_rate,win_rate_low,win_rate_high,"
        "mean_time_to_kill,damage_dealt,damage_taken,expected_win_rate,flag\n";
    for (const BalanceRow& r : rows) {
        s += field(r.weapon.id) + "," + field(r.weapon.name) + "," +
             (r.weapon.priced ? std::to_string(r.weapon.price) : "") + "," +
             std::to_string(r.duels) + "," + std::to_string(r.wins) + "," +
             std::to_string(r.draws) + "," + std::to_string(r.losses) + "," +
             fixed(r.winRate, 4) + "," + fixed(r.low, 4) + "," + fixed(r.high, 4) + "," +
             (r.timeToKill >= 0 ? fixed(r.timeToKill, 3) : "") + "," + fixed(r.dealt, 2) + "," +
             fixed(r.taken, 2) + "," + (r.expected >= 0 ? fixed(r.expected, 4) : "") + "," +
             r.flag + "\n";
    }
    return s;
}

namespace {
// Written by duelsCsv and demanded word for word by readDuelsCsv, so a changed column makes
// existing shard files unreadable.
constexpr const char* kDuelsHeader = "weapon,opponent,battle,seed,outcome,seconds,dealt,taken";
}

// Battles are numbered from 0, as in the plan. Times and damage go through exact() instead of
// being rounded as in the summary.
std::string duelsCsv(const std::vector<DuelSpec>& duels, const std::vector<DuelResult>& results) {
    std::string s = std::string(kDuelsHeader) + "\n";
    for (size_t i = 0; i < duels.size() && i < results.size(); ++i) {
        const DuelSpec& d = duels[i];
        const DuelResult& r = results[i];
        s += field(d.weapon) + "," + field(d.opponent) + "," + std::to_string(d.battle) + "," +
             std::to_string(d.seed) + "," + outcomeName(r.outcome) + "," + exact(r.seconds) +
             "," + exact(r.dealt) + "," + exact(r.taken) + "\n";
    }
    return s;
}

// Adds to the two lists without clearing them, and the rows before a faulty line stay in them.
// Callers pass empty lists and drop them on an error.
std::string readDuelsCsv(const std::string& text, std::vector<DuelSpec>& duels,
                         std::vector<DuelResult>& results) {
    std::istringstream in(text);
    std::string line;
    // The line must match to the last character; a file saved with carriage returns fails here.
    if (!std::getline(in, line) || line != kDuelsHeader) return "line 1: not a duels.csv header";
    for (int number = 2; std::getline(in, line); ++number) {
        const std::string at = "line " + std::to_string(number) + ": ";
        // Weapon ids are plain: a quoted field here is a damaged file.
        const std::vector<std::string> f = splitList(line, ',');
        if (f.size() != 8) return at + "expected 8 fields";
        DuelSpec d{f[0], f[1], 0, 0};
        DuelResult r;
        if (!whole<int>(f[2], 0, kMaxBattles, d.battle) ||
            !whole<uint64_t>(f[3], 0, UINT64_MAX, d.seed))
            return at + "bad battle index or seed";
        if (f[4] == "win") r.outcome = DuelOutcome::Win;
        else if (f[4] == "loss") r.outcome = DuelOutcome::Loss;
        else if (f[4] == "draw") r.outcome = DuelOutcome::Draw;
        else return at + "outcome \"" + f[4] + "\" is not win, loss or draw";
        // The last three fields share the same checks, so they are read in one loop through
        // pointers into the result.
        float* numbers[] = {&r.seconds, &r.dealt, &r.taken};
        for (int k = 0; k < 3; ++k) {
            const std::string& s = f[5 + k];
            // The number reader also accepts words such as "inf" and "nan", which would spoil the
            // sums, hence the test for a finite value.
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *numbers[k]);
            if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(*numbers[k]) ||
                *numbers[k] < 0)
                return at + "bad number \"" + s + "\"";
        }
        duels.push_back(d);
        results.push_back(r);
    }
    return "";
}

bool isBalanceCommand(std::string_view arg) {
    return arg == "--balance" || arg == "--balance-merge";
}

namespace {

constexpr const char* kUsage =
    "usage: ragbrawl --balance OUT_DIR --battles N [--jobs J] [--shard K/M] [--weapons ID,...]\n"
    "                [--opponents ID,...] [--time-limit SECONDS] [--seed N] [--content DIR]\n"
    "       ragbrawl --balance-merge OUT_DIR SHARD_DIR...\n"
    "  --battles N      duels of each weapon against each opponent (1 to 1000000), the\n"
    "                   weapon held by player 1 and player 2 in turn (an even N is fair)\n"
    "  --jobs J         worker processes (default: the core count)\n"
    "  --shard K/M      fight only the K-th of M slices of the duels (merge them later)\n"
    "  --weapons        the weapons to try (default: the whole catalogue)\n"
    "  --opponents      the weapons the reference opponents hold (default: four spread\n"
    "                   over the price range)\n"
    "  --time-limit S   seconds of game time before a duel is a draw (default 60)\n"
    "  --seed N         the run's base seed (default 1)\n";

// Thrown for a mistake on the command line and caught in balanceCommand, which prints the usage
// text and returns 2. Failures while working return 1 instead.
struct Usage {
    std::string error;
};

/// The weapon ids of a comma list, each known to the catalogue and named once.
std::vector<const Weapon*> weaponList(const Catalogue& catalogue, const std::string& list,
                                      const char* option) {
    std::vector<const Weapon*> out;
    for (const std::string& id : splitList(list, ',')) {
        const Weapon* w = catalogue.findWeapon(id);
        if (!w) throw Usage{std::string(option) + ": unknown weapon id \"" + id + "\""};
        // A weapon named twice would have two rows under one id, and summarize would credit the
        // duels of both to the later one.
        if (std::find(out.begin(), out.end(), w) != out.end())
            throw Usage{std::string(option) + ": weapon \"" + id + "\" is named twice"};
        out.push_back(w);
    }
    return out;
}

// Decides which weapons shape the price line and can be flagged, and from which ones the default
// opponents are drawn.
bool isPriced(const Weapon& w) {
    // Up to 50 the store sells a weapon for its cost (from 1 on it is also given free once
    // enough maps are cleared); above, it is a gift, a daily gift or a video unlock.
    return w.levelUnlock <= 50 && !w.checkVideoUnlock;
}

/// The reference opponents: the priced weapons at the cheapest end, a third and two
/// thirds up the price range and the dearest end.
std::vector<std::string> referenceOpponents(const Catalogue& catalogue) {
    std::vector<const Weapon*> priced;
    for (const Weapon* w : catalogue.weapons())
        if (isPriced(*w)) priced.push_back(w);
    // A stable sort keeps weapons of equal cost in catalogue order, so the same catalogue gives
    // the same opponents.
    std::stable_sort(priced.begin(), priced.end(),
                     [](const Weapon* a, const Weapon* b) { return a->cost < b->cost; });
    std::vector<std::string> ids;
    // Without a priced weapon the first of the catalogue stands in, so that there is still an
    // opponent.
    if (priced.empty() && !catalogue.weapons().empty())
        priced.push_back(catalogue.weapons().front());
    // The thirds are positions in the sorted list, not amounts of cost: 10 weapons give positions
    // 0, 3, 6 and 9. A short list hits the same position twice, and the repeat is dropped: 2
    // weapons give 2 opponents.
    for (double f : {0.0, 1.0 / 3, 2.0 / 3, 1.0}) {
        const auto i = static_cast<size_t>(std::lround(f * static_cast<double>(priced.size() - 1)));
        if (!priced.empty() && std::find(ids.begin(), ids.end(), priced[i]->id) == ids.end())
            ids.push_back(priced[i]->id);
    }
    return ids;
}

/// A scratch data folder for the duels: no player's progress bends the results, and
/// nothing a duel saves reaches the player's own folder.
class ScratchDataFolder {
  public:
    ScratchDataFolder() {
        std::string pattern = (fs::temp_directory_path() / "ragbrawl-balance-XXXXXX").string();
        // mkdtemp writes the real name over the X's. The path is kept only when the folder was
        // made, so an empty path means failure, which install() reports.
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~ScratchDataFolder() {
        // The data folder is set back before the scratch one is deleted, so the program does not
        // go on pointing at a missing folder. The error code keeps a failed removal from throwing
        // out of the destructor.
        eng::resetDataFolder();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    bool install() const { return !dir_.empty() && eng::setDataFolder(dir_.string()); }

  private:
    fs::path dir_;
};

/// "[#####-----] 120/640 duels  35.2/s  1m05s left" on one line of a terminal.
class ProgressBar {
  public:
    ProgressBar(std::ostream& err, size_t total, bool on) : err_(err), total_(total), on_(on) {}
    void show(size_t done) {
        // With no duels the filled part below would divide by zero.
        if (!on_ || total_ == 0) return;
        const auto now = std::chrono::steady_clock::now();
        // Redraws at most ten times a second, but lets the last call through so that the bar ends
        // full and its line is closed.
        if (done < total_ && now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        const double rate = seconds > 0 ? done / seconds : 0;
        constexpr size_t kWidth = 30;
        // Whole-number division rounds down, so the bar is full only when the last duel is done:
        // 120 of 640 fills 5 of 30 places.
        const size_t filled = done * kWidth / total_;
        char tail[96];
        // Assumes the average speed since the start holds: 120 of 640 duels after 60 seconds is 2
        // a second, so 520 more need 260 seconds, shown as 4m20s.
        const int left = rate > 0 ? static_cast<int>((total_ - done) / rate) : 0;
        std::snprintf(tail, sizeof tail, "] %zu/%zu duels  %.1f/s  %dm%02ds left ", done, total_,
                      rate, left / 60, left % 60);
        err_ << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, '-') << tail;
        if (done == total_) err_ << "\n";
        err_.flush();
    }

  private:
    std::ostream& err_;
    size_t total_;
    bool on_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now(), last_{};
};

/// Writes the four outputs of `plan` (whole, or one shard) and prints the summary.
int writeOutputs(const fs::path& dir, const BalancePlan& plan, const std::vector<DuelSpec>& duels,
                 const std::vector<DuelResult>& results, std::ostream& out, std::ostream& err) {
    const std::vector<BalanceRow> rows = summarize(plan, duels, results);
    // The first two files are what a later merge reads; the table can be worked out again from
    // them. Writing stops at the first failure.
    if (!writeFile(dir / "balance_run.json", plan.json()) ||
        !writeFile(dir / "duels.csv", duelsCsv(duels, results)) ||
        !writeFile(dir / "balance.csv", balanceCsv(rows))) {
        err << "ragbrawl: cannot write the results into " << dir.string() << "\n";
        return 1;
    }
    if (std::string e = drawBalanceChart(rows, dir / "balance.png"); !e.empty()) {
        err << "ragbrawl: " << e << "\n";
        return 1;
    }
    out << "balance: " << duels.size() << " duels of " << plan.weapons.size() << " weapons against "
        << plan.opponents.size() << " opponents";
    if (plan.shards > 1) out << " (shard " << plan.shard << "/" << plan.shards << ")";
    out << " -> " << (dir / "balance.csv").string() << ", " << (dir / "balance.png").string() << "\n";
    for (const BalanceRow& r : rows) {
        // Rows marked "unpriced" or not marked at all are not news for the console; they are still
        // in the table.
        if (r.flag != "strong" && r.flag != "weak") continue;
        out << "flagged " << r.weapon.id << " " << r.weapon.name << ": too " << r.flag
            << " for its price " << r.weapon.price << " (win rate " << fixed(r.winRate, 2)
            << ", 95% " << fixed(r.low, 2) << " to " << fixed(r.high, 2) << "; the price predicts "
            << fixed(r.expected, 2) << ")\n";
    }
    return 0;
}

bool makeFolder(const fs::path& dir, std::ostream& err) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A folder that already exists is fine, and files of the same names in it are overwritten
    // later.
    if (!ec && fs::is_directory(dir)) return true;
    err << "ragbrawl: cannot make the folder " << dir.string() << "\n";
    return false;
}

// Reads the options, loads the content, completes the plan from the catalogue, fights the plan's
// slice and writes the outputs. Returns 0, or 1 when a step fails, and throws Usage for a wrong
// command line.
int runBalance(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               bool progressBar) {
    // args[0] is OUT_DIR, then options with their values.
    BalancePlan plan;
    fs::path content = contentFolder();
    // The core count may be reported as 0 when it is unknown, and at least one worker is needed.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Kept as text until the content is loaded, because the ids can only be checked against the
    // catalogue.
    std::string weapons, opponents;
    bool battlesGiven = false;
    if (args.empty() || args[0].empty() || args[0].starts_with("--"))
        throw Usage{"--balance needs the output folder"};
    for (size_t i = 1; i < args.size(); i += 2) {
        const std::string& o = args[i];
        if (i + 1 >= args.size()) throw Usage{o + " needs a value"};
        const std::string& v = args[i + 1];
        if (o == "--battles") {
            if (!whole(v, 1, kMaxBattles, plan.battles))
                throw Usage{"--battles takes a whole number from 1 to 1000000, not \"" + v + "\""};
            battlesGiven = true;
        } else if (o == "--jobs") {
            if (!whole(v, 1, kMaxJobs, jobs))
                throw Usage{"--jobs takes a whole number from 1 to 1024, not \"" + v + "\""};
        } else if (o == "--shard") {
            const auto kv = splitList(v, '/');
            // M is read first because it is the upper limit for K: "3/4" is taken, "5/4" is
            // refused.
            if (kv.size() != 2 || !whole(kv[1], 1, kMaxBattles, plan.shards) ||
                !whole(kv[0], 1, plan.shards, plan.shard))
                throw Usage{"--shard takes K/M with 1 <= K <= M, not \"" + v + "\""};
        } else if (o == "--time-limit") {
            char* end = nullptr;
            const double s = std::strtod(v.c_str(), &end);
            // Text left after the number is refused, and the range is tested in the negative so
            // that "nan", which fails every comparison, is refused too.
            if (v.empty() || *end || !(s >= 1 && s <= 3600))
                throw Usage{"--time-limit takes seconds from 1 to 3600, not \"" + v + "\""};
            plan.timeLimit = static_cast<float>(s);
        } else if (o == "--seed") {
            if (!whole<uint64_t>(v, 0, UINT64_MAX, plan.seed))
                throw Usage{"--seed takes a whole number, not \"" + v + "\""};
        } else if (o == "--weapons") {
            weapons = v;
        } else if (o == "--opponents") {
            opponents = v;
        } else if (o == "--content") {
            content = v;
        } else {
            throw Usage{"unknown option \"" + o + "\""};
        }
    }
    if (!battlesGiven) throw Usage{"--balance needs --battles N"};

    eng::TextResource::setContentRoot(content.string());
    GameContent game;
    std::string loaded = game.load(content);
    // Runs only when the content loaded; either step leaves its message in the same string.
    if (loaded.empty()) loaded = prepareDuels(game, content);
    if (!loaded.empty()) {
        err << "ragbrawl: content error: " << loaded << "\n";
        return 1;
    }
    const Catalogue& catalogue = *game.catalogue;
    const std::vector<const Weapon*> tried =
        weapons.empty() ? std::vector<const Weapon*>(catalogue.weapons().begin(),
                                                     catalogue.weapons().end())
                        : weaponList(catalogue, weapons, "--weapons");
    // Name, price and pricing are copied into the plan, so that a merge can summarize from the
    // shard files without loading the catalogue.
    for (const Weapon* w : tried) plan.weapons.push_back({w->id, w->nameWeapon, w->cost, isPriced(*w)});
    if (opponents.empty()) {
        plan.opponents = referenceOpponents(catalogue);
    } else {
        for (const Weapon* w : weaponList(catalogue, opponents, "--opponents"))
            plan.opponents.push_back(w->id);
    }
    if (plan.weapons.empty() || plan.opponents.empty()) {
        err << "ragbrawl: the catalogue has no weapons to try\n";
        return 1;
    }
    const fs::path dir = args[0];
    // Made before the fighting, so that a bad output path is noticed at once and not after a long
    // run.
    if (!makeFolder(dir, err)) return 1;

    // Must live until the duels are over, since its end deletes the folder they use; as a local it
    // is also cleaned up on the early returns below.
    ScratchDataFolder data;
    if (!data.install()) {
        err << "ragbrawl: cannot make a scratch data folder for the duels\n";
        return 1;
    }
    const std::vector<DuelSpec> duels = plan.duels();
    ProgressBar bar(err, duels.size(), progressBar);
    bar.show(0);
    std::vector<DuelResult> results;
    if (std::string e = fightDuels(game, duels, plan.timeLimit, jobs, results,
                                   [&](size_t done) { bar.show(done); });
        !e.empty()) {
        // The line break leaves a half-drawn progress bar on its own line.
        err << "\nragbrawl: " << e << "\n";
        return 1;
    }
    return writeOutputs(dir, plan, duels, results, out, err);
}

// Accepts the shard folders in any order, but only a complete set from one plan. Each folder is
// checked in full before the next, and the first fault ends the merge with nothing written.
int runMerge(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0].starts_with("--")) throw Usage{"--balance-merge needs the output folder"};
    if (args.size() < 2) throw Usage{"--balance-merge needs the shards' folders"};
    for (const std::string& a : args)
        if (a.starts_with("--")) throw Usage{"unknown option \"" + a + "\""};
    BalancePlan full;
    std::map<int, std::pair<std::vector<DuelSpec>, std::vector<DuelResult>>> shards;
    for (size_t i = 1; i < args.size(); ++i) {
        const fs::path dir = args[i];
        const auto fault = [&](const std::string& what) {
            err << "ragbrawl: --balance-merge: " << dir.string() << ": " << what << "\n";
            return 1;
        };
        std::string text;
        BalancePlan plan;
        if (!readFile(dir / "balance_run.json", text)) return fault("no balance_run.json");
        if (std::string e = BalancePlan::fromJson(text, plan); !e.empty())
            return fault("balance_run.json: " + e);
        // The shard number is the one thing allowed to differ, so it is levelled before the texts
        // are compared. The shard count still has to match.
        BalancePlan same = plan;
        same.shard = 1;
        if (i == 1) full = same;
        else if (same.json() != full.json())
            return fault("fought another plan (battles, time limit, seed, shard count, weapons "
                         "or opponents differ)");
        if (shards.count(plan.shard))
            return fault("shard " + std::to_string(plan.shard) + " is given twice");
        // Makes the shard's entry and names its two lists, so the reader fills the map directly
        // and a second folder with this number is caught above.
        auto& [duels, results] = shards[plan.shard];
        if (!readFile(dir / "duels.csv", text)) return fault("no duels.csv");
        if (std::string e = readDuelsCsv(text, duels, results); !e.empty())
            return fault("duels.csv: " + e);
        // Every duel of the slice, in order, and nothing else.
        const std::vector<DuelSpec> expected = plan.duels();
        // The merge below finds results by position alone, so a missing, extra or swapped row
        // would credit a result to the wrong duel. Comparing the seeds also catches duels fought
        // from another base seed.
        bool match = expected.size() == duels.size();
        for (size_t k = 0; match && k < duels.size(); ++k)
            match = expected[k].weapon == duels[k].weapon &&
                    expected[k].opponent == duels[k].opponent &&
                    expected[k].battle == duels[k].battle && expected[k].seed == duels[k].seed;
        if (!match) return fault("duels.csv does not hold exactly the duels of its shard");
    }
    // Shard numbers lie within 1 to M and none is repeated, so M entries mean that none is
    // missing.
    if (static_cast<int>(shards.size()) != full.shards) {
        std::string missing;
        for (int k = 1; k <= full.shards; ++k)
            if (!shards.count(k)) missing += (missing.empty() ? "" : ", ") + std::to_string(k);
        err << "ragbrawl: --balance-merge: shards missing of " << full.shards << ": " << missing
            << "\n";
        return 1;
    }
    // With one shard, numbered 1 since the levelling above, duels() lists the whole plan.
    full.shards = 1;
    const std::vector<DuelSpec> duels = full.duels();
    // Duel i of the whole plan is duel i / M of shard i % M + 1.
    const size_t m = shards.size();
    std::vector<DuelResult> results;
    results.reserve(duels.size());
    // With 3 shards, duel 7 is result 2 of shard 2, which fought duels 1, 4 and 7.
    for (size_t i = 0; i < duels.size(); ++i)
        results.push_back(shards[static_cast<int>(i % m) + 1].second[i / m]);
    const fs::path dir = args[0];
    if (!makeFolder(dir, err)) return 1;
    return writeOutputs(dir, full, duels, results, out, err);
}

}  // namespace

int balanceCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   bool progressBar) {
    if (argc < 2 || !isBalanceCommand(argv[1])) {
        err << kUsage;
        return 2;
    }
    const bool merge = std::string_view(argv[1]) == "--balance-merge";
    // Drops the program's name and the command word, so the output folder comes first for both
    // commands.
    std::vector<std::string> args(argv + 2, argv + argc);
    try {
        return merge ? runMerge(args, out, err) : runBalance(args, out, err, progressBar);
    } catch (const Usage& u) {
        err << "ragbrawl: " << u.error << "\n" << kUsage;
        return 2;
    }
}

// The bar redraws its line with carriage returns, which would clutter a log, so it is shown only
// when the error stream is a terminal.
int balanceCommand(int argc, const char* const* argv) {
    return balanceCommand(argc, argv, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
