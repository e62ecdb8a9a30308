// A small mutating driver for builds without libFuzzer: runs every seed (from the corpus
// folders given, or the harness's own), then mutated copies of them until the time or run
// budget is spent. It takes libFuzzer's options of the same names:
//   fuzz_x [-max_total_time=SECONDS] [-runs=N] [-seed=N] [CORPUS_DIR...]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fuzz/harness.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Applies one to four random edits in place, each working on the result of the one before. The
// corpus must not be empty, because the splice indexes into it; `main` makes sure of that. On an
// empty input only the insertion of random bytes has an effect.
void mutate(Bytes& b, const std::vector<Bytes>& corpus, std::mt19937_64& rng) {
    // Gives 0 to n - 1, and 0 for n = 0, which avoids a division by zero.
    auto below = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
    static const int32_t kInteresting[] = {0, 1, -1, 2, 127, 128, 255, 256, 0x7fff, 0x8000, 0xffff,
                                           0x10000, std::numeric_limits<int32_t>::max(),
                                           std::numeric_limits<int32_t>::min()};
    const int count = 1 + static_cast<int>(below(4));
    for (int i = 0; i < count; ++i) {
        switch (below(8)) {
            case 0:
                if (!b.empty()) b[below(b.size())] ^= static_cast<uint8_t>(1u << below(8));
                break;
            case 1:
                if (!b.empty()) b[below(b.size())] = static_cast<uint8_t>(rng());
                break;
            case 2:
                if (b.size() >= 4) {
                    const int32_t v = kInteresting[below(std::size(kInteresting))];
                    // The last valid offset is size - 4, so a 4-byte input can only be overwritten
                    // at 0. `memcpy` allows unaligned offsets.
                    std::memcpy(b.data() + below(b.size() - 3), &v, 4);
                }
                break;
            case 3: {
                const size_t n = 1 + below(8);
                Bytes extra(n);
                for (uint8_t& x : extra) x = static_cast<uint8_t>(rng());
                b.insert(b.begin() + static_cast<long>(below(b.size() + 1)), extra.begin(), extra.end());
                break;
            }
            case 4:
                if (!b.empty()) {
                    const size_t at = below(b.size());
                    // Removes 1 to 16 bytes without passing the end: with 10 bytes and `at` = 8,
                    // `below(2)` adds 0 or 1, so the end is 9 or 10.
                    b.erase(b.begin() + static_cast<long>(at),
                            b.begin() + static_cast<long>(at + 1 + below(std::min<size_t>(16, b.size() - at))));
                }
                break;
            case 5:
                if (!b.empty()) {  // repeat a piece of the input elsewhere in it
                    const size_t at = below(b.size()), n = 1 + below(std::min<size_t>(64, b.size() - at));
                    // Copied out first, because inserting into a vector from its own range is not
                    // allowed.
                    const Bytes piece(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
                    b.insert(b.begin() + static_cast<long>(below(b.size() + 1)), piece.begin(), piece.end());
                }
                break;
            case 6: {  // the tail of another input
                const Bytes& other = corpus[below(corpus.size())];
                if (!other.empty() && !b.empty()) {
                    // Keeps a prefix that is shorter than the input and may be empty, then appends
                    // at least one byte of the other input.
                    b.resize(below(b.size()));
                    b.insert(b.end(), other.begin() + static_cast<long>(below(other.size())), other.end());
                }
                break;
            }
            default:
                // The literal has 14 characters before its terminator; the `0-9` at its end is
                // three characters, not a range.
                if (!b.empty()) b[below(b.size())] = static_cast<uint8_t>("\x00\xff\x7f\x80\"{}[],:0-9"[below(14)]);
                break;
        }
    }
    // Caps mutated inputs at 1 MiB (1048576 bytes); corpus entries run unmutated are not cut.
    if (b.size() > (size_t{1} << 20)) b.resize(size_t{1} << 20);
}

Bytes readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    // By default the run lasts 10 seconds with no limit on runs, which a negative `runs` stands
    // for. The fixed seed repeats the same mutations for the same corpus in the same order.
    double seconds = 10;
    long long runs = -1;
    uint64_t seed = 1;
    std::vector<Bytes> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The offsets 16 and 6 below are the lengths of the option prefixes. The bare "-" test
        // must stay after the known options, or it would catch them too.
        if (a.starts_with("-max_total_time="))
            seconds = std::atof(a.c_str() + 16);
        else if (a.starts_with("-runs="))
            runs = std::atoll(a.c_str() + 6);
        else if (a.starts_with("-seed="))
            seed = std::strtoull(a.c_str() + 6, nullptr, 10);
        else if (a.starts_with("-"))
            std::fprintf(stderr, "fuzz: option %s is for libFuzzer; ignored\n", a.c_str());
        else if (std::filesystem::is_directory(a))
            for (const auto& e : std::filesystem::directory_iterator(a))
                if (e.is_regular_file()) corpus.push_back(readFile(e.path()));
    }
    if (corpus.empty()) corpus = fuzz::seeds();
    // One empty input as a last resort keeps the corpus size, used as a divisor below, above zero.
    if (corpus.empty()) corpus.push_back({});

    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    long long done = 0;
    // The whole corpus runs whatever the budgets say and counts toward `runs`: with 12 seeds,
    // `-runs=3` does 12 runs and no mutations.
    for (const Bytes& b : corpus) {
        LLVMFuzzerTestOneInput(b.data(), b.size());
        ++done;
    }
    std::mt19937_64 rng(seed);
    // The time is checked between runs only, so one slow input can overrun it.
    while ((runs < 0 || done < runs) && elapsed() < seconds) {
        Bytes b = corpus[rng() % corpus.size()];
        mutate(b, corpus, rng);
        LLVMFuzzerTestOneInput(b.data(), b.size());
        ++done;
    }
    // Reached only when no run aborted the process.
    std::printf("fuzz: %lld runs in %.1f s, none failed\n", done, elapsed());
    return 0;
}
