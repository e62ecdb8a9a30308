#pragma once
/// The key-value preference store: integers and texts under string keys, kept in one JSON
/// file that is replaced atomically on every change.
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

    /// Opens the store kept in `<dataFolder()>/prefs.json`.
    Preferences();
    /// Opens the store kept in `filePath`. A missing file is an empty store; a damaged one
    /// is moved aside as `<filePath>.corrupt`, logged as an error, and the store starts
    /// empty.
    explicit Preferences(std::string filePath);

    /// The integer under `key`; 0 when absent or when the key holds a text.
    int32_t getInt(std::string_view key) const;
    /// The text under `key`; "" when absent or when the key holds an integer.
    std::string getString(std::string_view key) const;
    bool hasKey(std::string_view key) const;

    /// Each change is written through at once; setting the value a key already holds is no
    /// change. A failed write is logged and the value stays in memory (the file keeps its
    /// previous contents).
    void setInt(std::string_view key, int32_t value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);

    const std::string& filePath() const { return path_; }
    /// False when the most recent write failed.
    bool lastWriteOk() const { return lastWriteOk_; }

  private:
    using Entry = std::variant<int32_t, std::string>;
    void load();
    void save();

    std::string path_;
    std::map<std::string, Entry, std::less<>> entries_;
    bool lastWriteOk_ = true;
};

}  // namespace eng
