#include "engine/platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include "engine/platform/log.h"

namespace eng::files {

namespace {
std::string errnoText() {
    return std::strerror(errno);
}

// In the page the data folder is a copy in memory of the browser's storage: a change is
// durable once the page has written the copy back (it gathers the changes of a frame).
void persist() {
#ifdef __EMSCRIPTEN__
    EM_ASM(if (Module.ragbrawlPersist) Module.ragbrawlPersist(););
#endif
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes from the file's current position, or at `offset` when it is given.
bool writeAll(int fd, const uint8_t* data, size_t size, off_t offset = -1) {
    while (size > 0) {
        ssize_t n = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
        if (offset >= 0) offset += n;
    }
    return true;
}

// Starts writing the file's data to the disk without waiting, so that the disk works on
// every file of a group while the next one is written.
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

// Swaps the two names; false with errno set when the system cannot (then nothing moved).
bool swapNames(const std::string& a, const std::string& b) {
#if defined(__linux__) && defined(RENAME_EXCHANGE)
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
#else
    (void)a;
    (void)b;
    errno = ENOSYS;
    return false;
#endif
}

struct Temp {
    std::string path;
    int fd = -1;
    bool companion = false;  ///< the reusable `<target>.tmp`, rewritten in place
};

// Opens the target's companion for rewriting in place. It is used only while this process
// holds its lock and it is still the file under that name, so two writers never share it
// and an inode that has already been swapped in as a target is never rewritten.
bool openCompanion(const std::string& target, Temp& t) {
    t.path = target + ".tmp";
    t.fd = ::open(t.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (t.fd < 0) return false;
    // Only a plain file of its own: never one linked to another name.
    struct stat held {};
    struct stat named {};
    if (::flock(t.fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(t.fd, &held) == 0 &&
        S_ISREG(held.st_mode) && held.st_nlink == 1 && ::lstat(t.path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        t.companion = true;
        return true;
    }
    ::close(t.fd);
    t.fd = -1;
    return false;
}

bool openUnique(const std::string& target, Temp& t) {
    t.path = target + ".tmp.XXXXXX";
    t.companion = false;
    t.fd = ::mkstemp(t.path.data());
    return t.fd >= 0;
}

// Writes the whole contents from the start, cutting off what an older, longer one left.
bool rewrite(const Temp& t, const std::vector<uint8_t>& bytes) {
    if (!writeAll(t.fd, bytes.data(), bytes.size(), 0)) return false;
    struct stat st {};
    if (::fstat(t.fd, &st) != 0) return false;
    if (static_cast<uint64_t>(st.st_size) > bytes.size() &&
        ::ftruncate(t.fd, static_cast<off_t>(bytes.size())) != 0)
        return false;
    startWriteBack(t.fd);
    return true;
}

void closeAll(std::vector<Temp>& temps) {
    for (Temp& t : temps) {
        if (t.fd >= 0) ::close(t.fd);
        t.fd = -1;
    }
}
}  // namespace

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool staysBelow(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

bool syncFolder(const std::string& folder) {
    persist();
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    bool ok = ::fsync(dir) == 0;
    ::close(dir);
    return ok;
}

AtomicWriter::AtomicWriter(std::string path)
    : path_(std::move(path)), temp_(path_ + ".tmp.XXXXXX") {
    fd_ = ::mkstemp(temp_.data());
    made_ = fd_ >= 0;
    if (!made_) fail(errnoText());
}

AtomicWriter::~AtomicWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (made_ && !placed_) ::unlink(temp_.c_str());
}

void AtomicWriter::write(std::string_view bytes) {
    if (why_.empty() && !writeAll(fd_, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        fail(errnoText());
}

void AtomicWriter::fail(const std::string& why) {
    if (why_.empty()) why_ = why;
}

bool AtomicWriter::commit() {
    if (why_.empty() && ::fsync(fd_) != 0) fail(errnoText());
    if (fd_ >= 0 && ::close(fd_) != 0) fail(errnoText());
    fd_ = -1;
    if (why_.empty() && ::rename(temp_.c_str(), path_.c_str()) != 0) fail(errnoText());
    if (!why_.empty()) {
        log::error("Could not write " + path_ + ": " + why_);
        return false;
    }
    placed_ = true;
    // Make the rename itself durable; a failure here cannot undo the write, so it is not
    // reported.
    syncFolder(folderOf(path_));
    return true;
}

bool writeAtomic(const std::string& path, std::span<const uint8_t> bytes) {
    AtomicWriter out(path);
    out.write({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return out.commit();
}

bool writeAtomicGroup(const std::vector<FileContents>& files, bool keepCompanions) {
    std::set<std::string> folders;
    for (const FileContents& f : files) folders.insert(folderOf(f.path));
    // A companion may be the file an earlier swap replaced; until that swap is known to be
    // on the disk, a crash could bring it back as the file itself. So companions are
    // rewritten only once their folder is synced.
    bool reuse = true;
    for (const std::string& folder : folders) reuse = syncFolder(folder) && reuse;

    std::vector<Temp> temps;
    temps.reserve(files.size());
    auto fail = [&](const std::string& path, const std::string& why) {
        // Unlinked while still locked, so no other writer can have taken them up.
        for (const Temp& t : temps) ::unlink(t.path.c_str());
        closeAll(temps);
        log::error("Could not write " + path + " (" + why + "); no file of the group was replaced");
        return false;
    };
    for (const FileContents& f : files) {
        struct stat st {};
        if (::lstat(f.path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return fail(f.path, "something other than a file is in its place");
        Temp t;
        if (!(reuse && openCompanion(f.path, t)) && !openUnique(f.path, t))
            return fail(f.path, "create: " + errnoText());
        temps.push_back(t);
        if (!rewrite(t, f.bytes)) return fail(f.path, "write: " + errnoText());
    }
    for (size_t i = 0; i < temps.size(); ++i)
        if (flushData(temps[i].fd) != 0) return fail(files[i].path, "flush: " + errnoText());

    for (size_t i = 0; i < temps.size(); ++i) {
        Temp& t = temps[i];
        const std::string& target = files[i].path;
        // Swapping keeps the old file as the companion, so the next write allocates
        // nothing; with no old file yet (or no swap on this system) it is a plain rename.
        bool swapped = t.companion && swapNames(t.path, target);
        if (swapped || ::rename(t.path.c_str(), target.c_str()) == 0) {
            if (!swapped) t.companion = false;
            continue;
        }
        const std::string why = errnoText();
        std::string replaced;
        for (size_t j = 0; j < i; ++j) replaced += " " + files[j].path;
        for (size_t j = i; j < temps.size(); ++j) ::unlink(temps[j].path.c_str());
        closeAll(temps);
        log::error("Could not replace " + target + ": " + why +
                   (i ? "; already replaced:" + replaced : std::string()));
        return false;
    }
    if (!keepCompanions)
        for (const Temp& t : temps)
            if (t.companion) ::unlink(t.path.c_str());
    closeAll(temps);
    // Make the renames durable; a failure here cannot undo them, so it is not reported
    // (the next group write syncs the folder again before it rewrites a companion).
    for (const std::string& folder : folders) syncFolder(folder);
    return true;
}

bool writeAtomic(const std::string& path, std::string_view text) {
    return writeAtomic(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<uint8_t>> readAll(const std::string& path, size_t maxBytes) {
    // Non-blocking, so that a pipe or device in the file's place cannot stall the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        log::error("Could not read " + path + ": " + errnoText());
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        log::error("Could not read " + path + ": not a regular file");
        return std::nullopt;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        log::error("Could not read " + path + ": larger than " + std::to_string(maxBytes) +
                   " bytes");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string why = errnoText();
            ::close(fd);
            log::error("Could not read " + path + ": " + why);
            return std::nullopt;
        }
        if (n == 0) break;
        // The file may grow while it is read; the cap still holds.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            log::error("Could not read " + path + ": larger than " + std::to_string(maxBytes) +
                       " bytes");
            return std::nullopt;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

bool moveAside(const std::string& path) {
    std::string aside = path + ".corrupt";
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        log::error("Could not move " + path + " aside: " + errnoText());
        return false;
    }
    persist();
    return true;
}

}  // namespace eng::files
