#pragma once
/// The key-value preference store: integers and texts under string keys, kept in one JSON
/// file that is replaced atomically on every change.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Preferences {
  public:
    /// The file name inside the data folder.
    static constexpr const char* kFileName = "prefs.json";
    /// The largest file the store reads back; a change that would write a larger one is
    /// refused.
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;

    /// Opens the store kept in `<dataFolder()>/prefs.json`.
    Preferences();
    /// Opens the store kept in `filePath`. A missing file is an empty store; a damaged one
    /// is moved aside as `<filePath>.corrupt`, logged as an error, and the store starts
    /// empty.
    ///
    /// Several stores may be open on one file (screens that each open their own): each
    /// notices when the file was replaced by another and reads it again before it reads or
    /// changes a value, so no store writes back keys that another has changed or deleted.
    explicit Preferences(std::string filePath);
    ~Preferences();
    Preferences(Preferences&& other) noexcept;
    Preferences& operator=(Preferences&& other) noexcept;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// The integer under `key`; 0 when absent or when the key holds a text.
    int32_t getInt(std::string_view key) const;
    /// The text under `key`; "" when absent or when the key holds an integer.
    std::string getString(std::string_view key) const;
    bool hasKey(std::string_view key) const;

    /// Each change is written through at once; setting the value a key already holds is no
    /// change. A failed write is logged and the value stays in memory (the file keeps its
    /// previous contents). A change that would make the file larger than `kMaxFileBytes`
    /// is refused whole: logged as an error, the store and the file keep what they held, and
    /// `lastWriteOk()` reads false.
    void setInt(std::string_view key, int32_t value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);

    const std::string& filePath() const { return path_; }
    /// False when the most recent write failed.
    bool lastWriteOk() const { return lastWriteOk_; }

  private:
    using Entry = std::variant<int32_t, std::string>;
    using Entries = std::map<std::string, Entry, std::less<>>;
    void load() const;
    /// Writes `next` and makes it the store's content; refused when it would not be read back.
    void save(Entries next, std::string_view key);
    /// Reads the file again when it is no longer the one last read or written.
    void refresh() const;
    /// Remembers the file now under the path as the one the entries came from.
    void seen() const;

    std::string path_;
    mutable Entries entries_;
    bool lastWriteOk_ = true;
    // The file the entries came from, held open: while it is, no other file can get its
    // identity (device and inode, taken when it was opened), so a replacement is always
    // seen. -1 when there was no file.
    mutable int seenFd_ = -1;
    mutable uint64_t seenDevice_ = 0, seenInode_ = 0;
    mutable int64_t seenSize_ = -1;
    mutable int64_t seenModified_ = 0;
    mutable uint64_t seenChanges_ = 0;  // in the page: the program's count of file changes seen
};

}  // namespace eng
