#pragma once
/// Whole-file operations for the player's data: every write replaces the file atomically,
/// so a crash or a full disk leaves either the old file or the new one, never a mix.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::files {

/// True when a regular file exists at `path`.
bool exists(const std::string& path);

/// True for a relative path of plain names that stays below the folder it is taken in: no
/// "..", no "." part, nothing absolute, no backslash, no empty part, no zero byte.
bool staysBelow(std::string_view name);

/// Writes `bytes` to a temporary file in the same folder, flushes and syncs it, then
/// renames it over `path`. On any failure the old file is untouched, the temporary file is
/// removed, an error is logged and false is returned.
bool writeAtomic(const std::string& path, std::span<const uint8_t> bytes);
bool writeAtomic(const std::string& path, std::string_view text);

/// A file written in pieces and put in place whole, as writeAtomic puts its bytes: the
/// pieces go to a temporary file beside `path`, which replaces it only at `commit`. Never
/// committed, the temporary file is removed and the old file stays as it was.
class AtomicWriter {
  public:
    explicit AtomicWriter(std::string path);
    ~AtomicWriter();
    AtomicWriter(const AtomicWriter&) = delete;
    AtomicWriter& operator=(const AtomicWriter&) = delete;

    /// Appends `bytes`; after a failure nothing more is written.
    void write(std::string_view bytes);
    /// Keeps `why` as the reason the file cannot be written; the first reason is kept.
    void fail(const std::string& why);
    /// Syncs the file and renames it over the path. False, with an error logged naming the
    /// first reason, when anything failed since the start.
    bool commit();
    const std::string& path() const { return path_; }

  private:
    std::string path_, temp_, why_;
    int fd_ = -1;
    bool made_ = false, placed_ = false;
};

/// One file of a group write: its path and its new contents.
struct FileContents {
    std::string path;
    std::vector<uint8_t> bytes;
};

/// Replaces several files as one step. Every new content is written and flushed before any
/// file is replaced, so a failure while writing (a full disk) replaces none of them
/// (false, logged) and a crash leaves each file whole, old or new. Only when the final
/// renames themselves fail part way are some replaced (logged, naming them).
///
/// For speed each file keeps a companion `<path>.tmp` that the next group write rewrites
/// in place; after a write it holds the file's previous contents. Nothing relies on it:
/// it may be deleted at any time. With `keepCompanions` false they are removed afterwards.
bool writeAtomicGroup(const std::vector<FileContents>& files, bool keepCompanions = true);

/// Makes the renames done in `folder` durable. False when the folder cannot be synced.
bool syncFolder(const std::string& folder);

/// All bytes of the file, or nothing (logged) when it cannot be read or is larger than
/// `maxBytes`.
std::optional<std::vector<uint8_t>> readAll(const std::string& path,
                                            size_t maxBytes = size_t{64} << 20);

/// Renames a damaged file to `<path>.corrupt` (replacing an older one) so that it is kept
/// for inspection but no longer read. Returns false (logged) on failure.
bool moveAside(const std::string& path);

}  // namespace eng::files
