// With libFuzzer: an empty corpus folder given on the command line is filled with the
// harness's seeds before the run starts.
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/harness.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (int i = 1; i < *argc; ++i) {
        const std::filesystem::path dir = (*argv)[i];
        std::error_code ec;
        if ((*argv)[i][0] == '-' || !std::filesystem::is_directory(dir, ec) ||
            !std::filesystem::is_empty(dir, ec))
            continue;
        int n = 0;
        for (const auto& s : fuzz::seeds())
            std::ofstream(dir / ("seed-" + std::to_string(n++)), std::ios::binary)
                .write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(s.size()));
    }
    return 0;
}
