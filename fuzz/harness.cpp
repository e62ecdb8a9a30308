/*
 * Gives the fuzz targets a way to abort on a broken property and one temporary folder per process,
 * made on first use.
 */
#include <cstdio>
#include <cstdlib>
#include <stdlib.h>

#include "fuzz/harness.h"

namespace fuzz {

void fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

const std::filesystem::path& scratchFolder() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            // A writable array, because `mkdtemp` replaces the X characters in place.
            char pattern[] = "/tmp/ragbrawl-fuzz-XXXXXX";
            if (!mkdtemp(pattern)) fail("no temporary folder");
            path = pattern;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

}  // namespace fuzz
