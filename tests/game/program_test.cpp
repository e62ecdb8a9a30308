// The program as a player or CI runs it: content check and headless runs.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Outcome {
    int code;
    std::string out;
};

Outcome run(const std::string& args) {
    const std::string cmd = std::string(RAGBRAWL_BINARY_DIR) + "/ragbrawl " + args + " 2>&1";
    Outcome r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(Program, ChecksContent) {
    Outcome r = run("--check-content");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("weapons: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("templates: "), std::string::npos) << r.out;
}

TEST(Program, HeadlessRunsAreRepeatable) {
    Outcome a = run("--headless --frames 120 --seed 5 --report");
    Outcome b = run("--headless --frames 120 --seed 5 --report");
    EXPECT_EQ(a.code, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("\"frames\":120"), std::string::npos) << a.out;
}

TEST(Program, RejectsBadOptions) {
    EXPECT_EQ(run("--frames nine").code, 2);
    EXPECT_EQ(run("--no-such-option").code, 2);
}

}  // namespace
