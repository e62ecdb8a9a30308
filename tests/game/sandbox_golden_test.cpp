// Fixed sandbox battles, held word for word: the end report and the scene dump of a few
// seeds. A change that alters how a battle plays out shows here first; one that does so
// on purpose regenerates the files (see tests/fixtures/golden/README.md) and says so.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Battle {
    const char* file;  // under tests/fixtures/golden/
    const char* args;
};

// The plain sandbox and a crowded one, each over a few seeds.
constexpr Battle kBattles[] = {
    {"sandbox_seed1.txt", "--sandbox --seconds 6 --seed 1"},
    {"sandbox_seed4.txt", "--sandbox --seconds 6 --seed 4"},
    {"sandbox_seed9.txt", "--sandbox --seconds 6 --seed 9"},
    {"sandbox_enemies3_seed2.txt", "--sandbox --enemies 3 --seconds 6 --seed 2"},
};

/// The program's standard output for a headless run in a fresh data folder.
std::string runProgram(const std::string& args, int& code) {
    std::string dir = testing::TempDir() + "/rb-golden-XXXXXX";
    if (!mkdtemp(dir.data())) ADD_FAILURE() << "mkdtemp failed for " << dir;
    const std::string cmd = std::string(RAGBRAWL_BINARY_DIR) + "/ragbrawl --headless " + args +
                            " --report --dump-scene --data-dir " + dir + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        code = -1;
        return out;
    }
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int status = pclose(p);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The first line where two texts part, for a failure message short enough to read.
std::string firstDifference(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ha = static_cast<bool>(std::getline(a, la));
        const bool hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) return "texts are equal";
        if (!ha || !hb || la != lb)
            return "line " + std::to_string(line) + ":\n  held: " + (ha ? la : "<end>") +
                   "\n  now:  " + (hb ? lb : "<end>");
    }
}

TEST(SandboxGolden, BattlesPlayOutAsHeld) {
    const bool regenerate = std::getenv("RAGBRAWL_REGENERATE_GOLDEN") != nullptr;
    for (const Battle& b : kBattles) {
        int code = 0;
        const std::string out = runProgram(b.args, code);
        ASSERT_EQ(code, 0) << b.args << "\n" << out;
        ASSERT_NE(out.find("\"fighters\""), std::string::npos) << "no report: " << b.args;
        const std::string path = std::string(RAGBRAWL_TEST_FIXTURES) + "/golden/" + b.file;
        if (regenerate) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << out;
            continue;
        }
        const std::string held = readFile(path);
        ASSERT_FALSE(held.empty()) << "missing " << path;
        EXPECT_TRUE(held == out) << b.args << " differs from " << b.file << " at "
                                 << firstDifference(held, out);
    }
}

}  // namespace
