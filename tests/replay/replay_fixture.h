#pragma once
// What the replay tests share: a scratch folder, files read and written whole, a run's
// output as a player sees it, and a replay file read back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/replay.h"
#include "tests/fixtures/run_program.h"

namespace replay_test {

namespace fs = std::filesystem;

struct Scratch {
    fs::path dir;
    Scratch() {
        std::string d = (fs::temp_directory_path() / "ragbrawl-replay-test-XXXXXX").string();
        dir = mkdtemp(d.data());
    }
    ~Scratch() { fs::remove_all(dir); }
    std::string operator/(const std::string& name) const { return (dir / name).string(); }
};

inline std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

/// What a run leaves to look at: its printed scene and report, without the log lines
/// (which name the files of the run).
inline std::string seen(const std::string& out) {
    std::istringstream in(out);
    std::string line, kept;
    while (std::getline(in, line))
        if (!line.starts_with("[")) kept += line + "\n";
    return kept;
}

inline eng::Replay decode(const std::string& file) {
    eng::Replay r;
    std::string error;
    EXPECT_TRUE(eng::readReplayFile(file, r, error)) << error;
    return r;
}

}  // namespace replay_test
