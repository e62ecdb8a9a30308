#pragma once
// Running the Mono tools from the interop checks: quoting for /bin/sh, a command's exit
// status with its output, and reading the interop programs' "dump" output.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace interop {

// `s` as one single-quoted word for /bin/sh, whatever it contains.
inline std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a command, returning its exit status (-1 when it could not run or did not exit) and
// its standard output and error together.
inline int run(const std::string& command, std::string* output = nullptr) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    int status = pclose(pipe);
    if (output) *output = out;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The lines "FILE<TAB>description" of a dump, as file name (without its folder) ->
// description; other lines are passed over.
inline std::map<std::string, std::string> dumpedFiles(const std::string& out) {
    std::map<std::string, std::string> result;
    std::stringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        size_t tab = line.find('\t');
        if (tab != std::string::npos)
            result[std::filesystem::path(line.substr(0, tab)).filename().string()] =
                line.substr(tab + 1);
    }
    return result;
}

}  // namespace interop
