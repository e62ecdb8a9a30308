/*
 * Replaces a group of files in passes over the list: write each content to a temporary file, flush
 * and close them, rename them over their targets, then sync the folders. `temps[i]` belongs to
 * `files[i]` throughout. Until the renames begin, a failure discards the temporaries and leaves
 * the targets alone; a failed rename keeps the targets already replaced. An empty list succeeds
 * without touching the disk.
 */
#include "progression/save_group.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "engine/platform/log.h"

namespace {

// "/d/a" gives "/d", "/a" gives "/" and a bare "a" gives ".", so the result can be opened as a
// folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    const uint8_t* data = bytes.data();
    size_t size = bytes.size();
    while (size > 0) {
        // A write may take only part: if 4 of 10 bytes go, the loop continues with the last 6.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Starts writing the file's data to the disk without waiting for it.
void startWriteBack(int fd) {
#if defined(__linux__)
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
#endif
}

int flushData(int fd) {
#if defined(__linux__)
    return ::fdatasync(fd);
#else
    return ::fsync(fd);
#endif
}

struct Temp {
    std::string path;
    int fd = -1;
};

void discard(std::vector<Temp>& temps) {
    for (Temp& t : temps) {
        if (t.fd >= 0) ::close(t.fd);
        ::unlink(t.path.c_str());
    }
}

}  // namespace

bool writeFilesTogether(const std::vector<GroupFile>& files) {
    std::vector<Temp> temps;
    temps.reserve(files.size());
    auto fail = [&](const std::string& path, const char* what) {
        // Copied first, since the close and unlink calls in `discard` can change errno.
        const std::string why = std::strerror(errno);
        discard(temps);
        eng::log::error("Could not write " + path + " (" + what + ": " + why +
                        "); no file of the group was replaced");
        return false;
    };

    // Write every file and start its write-back at once, so the disk works on all of them
    // while the next is written.
    for (const GroupFile& f : files) {
        Temp t{f.path + ".tmp.XXXXXX", -1};
        t.fd = ::mkstemp(t.path.data());
        if (t.fd < 0) return fail(f.path, "create");
        // Listed before the write, so that a failed write removes this file too.
        temps.push_back(t);
        if (!writeAll(t.fd, f.bytes)) return fail(f.path, "write");
        startWriteBack(t.fd);
    }
    for (size_t i = 0; i < temps.size(); ++i) {
        if (flushData(temps[i].fd) != 0) return fail(files[i].path, "flush");
        const int fd = temps[i].fd;
        // Cleared before closing, so that `discard` after a failed close does not close the
        // descriptor twice.
        temps[i].fd = -1;
        if (::close(fd) != 0) return fail(files[i].path, "close");
    }

    std::set<std::string> folders;
    for (size_t i = 0; i < temps.size(); ++i) {
        if (::rename(temps[i].path.c_str(), files[i].path.c_str()) != 0) {
            const std::string why = std::strerror(errno);
            std::string replaced;
            // If the third of six renames fails, the first two are named as replaced and the last
            // four temporaries are removed.
            for (size_t j = 0; j < i; ++j) replaced += " " + files[j].path;
            for (size_t j = i; j < temps.size(); ++j) ::unlink(temps[j].path.c_str());
            eng::log::error("Could not replace " + files[i].path + ": " + why +
                            (i ? "; already replaced:" + replaced : std::string()));
            return false;
        }
        folders.insert(folderOf(files[i].path));
    }
    // Make the renames durable; a failure here cannot undo them, so it is not reported.
    for (const std::string& folder : folders) {
        int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}
