#include "engine/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/log.h"

namespace eng::files {

namespace {
std::string errnoText() {
    return std::strerror(errno);
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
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
}  // namespace

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool writeAtomic(const std::string& path, std::span<const uint8_t> bytes) {
    std::string temp = path + ".tmp.XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log::error("Could not write " + path + ": " + errnoText());
        return false;
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    std::string why = ok ? "" : errnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errnoText();
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = errnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        log::error("Could not write " + path + ": " + why);
        return false;
    }
    // Make the rename itself durable; a failure here cannot undo the write, so it is not
    // reported.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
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
    return true;
}

}  // namespace eng::files
