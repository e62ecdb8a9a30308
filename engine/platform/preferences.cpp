/*
 * Keeps integers and texts under string keys in memory and mirrors them in one JSON file. Reads
 * and changes start with refresh(), which compares the file with what seen() last recorded and
 * loads it again when it differs. A change is made in a copy of the entries and handed to save(),
 * which checks the size, adopts the copy and writes the whole file. A file that cannot be used is
 * moved aside and the store goes on empty. Under Emscripten a counter shared by all stores decides
 * whether the file needs a look.
 */
#include "engine/platform/preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"

namespace eng {

Preferences::Preferences() : Preferences(dataFolder() + "/" + kFileName) {}

Preferences::Preferences(std::string filePath) : path_(std::move(filePath)) {
    load();
}

Preferences::~Preferences() {
    if (seenFd_ >= 0) ::close(seenFd_);
}

// The source is left with -1, so only one of the two objects closes the descriptor.
Preferences::Preferences(Preferences&& other) noexcept
    : path_(std::move(other.path_)),
      entries_(std::move(other.entries_)),
      lastWriteOk_(other.lastWriteOk_),
      seenFd_(std::exchange(other.seenFd_, -1)),
      seenDevice_(other.seenDevice_),
      seenInode_(other.seenInode_),
      seenSize_(other.seenSize_),
      seenModified_(other.seenModified_),
      seenChanges_(other.seenChanges_) {}

Preferences& Preferences::operator=(Preferences&& other) noexcept {
    // On self-assignment the lines below would close the descriptor this object still needs.
    if (this != &other) {
        if (seenFd_ >= 0) ::close(seenFd_);
        path_ = std::move(other.path_);
        entries_ = std::move(other.entries_);
        lastWriteOk_ = other.lastWriteOk_;
        seenFd_ = std::exchange(other.seenFd_, -1);
        seenDevice_ = other.seenDevice_;
        seenInode_ = other.seenInode_;
        seenSize_ = other.seenSize_;
        seenModified_ = other.seenModified_;
        seenChanges_ = other.seenChanges_;
    }
    return *this;
}

namespace {
int64_t modifiedNs(const struct stat& st) {
    // Widened before the multiplication, so the product is computed in 64 bits even where time_t
    // is narrower.
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}
}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
// In the page no other program reaches the data folder: every change to a store's file is one
// a store of this program made, counted here. A store that has seen the latest count holds
// what the file holds and looks no further (each file-system look-up is a script's walk of
// the path there, and the game reads its preferences every frame).
uint64_t changesMade = 0;
}  // namespace
#endif

// Records which file the entries stand for. The descriptor stays open on purpose: while it is held
// the inode remains in use, so a file that replaces this one cannot get the same number and pass
// for it.
void Preferences::seen() const {
#ifdef __EMSCRIPTEN__
    seenChanges_ = changesMade;
#endif
    if (seenFd_ >= 0) ::close(seenFd_);
    // O_NONBLOCK keeps the open from hanging if the path is a pipe, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    seenFd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (seenFd_ >= 0 && ::fstat(seenFd_, &st) == 0) {
        seenDevice_ = st.st_dev;
        seenInode_ = st.st_ino;
        seenSize_ = st.st_size;
        seenModified_ = modifiedNs(st);
    } else {
        // No real file has this size, so the next refresh() cannot find a match.
        seenSize_ = -1;
    }
}

void Preferences::refresh() const {
#ifdef __EMSCRIPTEN__
    if (seenChanges_ == changesMade) return;
#endif
    struct stat now {};
    const bool present = ::stat(path_.c_str(), &now) == 0;
    if (seenFd_ < 0) {
        // The entries are kept here, so values whose write failed stay readable while there is no
        // file.
        if (!present) return;  // still no file
    } else if (present && now.st_dev == seenDevice_ && now.st_ino == seenInode_ &&
               now.st_size == seenSize_ && modifiedNs(now) == seenModified_) {
        return;  // the same file, unchanged
    }
    // load() leaves the entries alone when the file is missing or damaged, so old values must go
    // first.
    entries_.clear();
    load();
}

void Preferences::load() const {
    // Recorded before reading: a change that lands in between then shows up as a difference at the
    // next refresh() instead of being missed.
    seen();
    if (!files::exists(path_)) return;
    std::string why;
    // Filled apart from entries_, so a bad value halfway through leaves nothing half loaded.
    Entries loaded;
    if (auto bytes = files::readAll(path_, kMaxFileBytes)) {
        nlohmann::json doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr,
                                                   /*allow_exceptions=*/false);
        if (!doc.is_object()) {
            why = "not a JSON object";
        } else {
            for (const auto& [key, value] : doc.items()) {
                if (value.is_string()) {
                    loaded[key] = value.get<std::string>();
                } else if (value.is_number_integer() &&
                           value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                           value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
                    loaded[key] = static_cast<int32_t>(value.get<int64_t>());
                } else {
                    // One such value, for example 1.5 or true, rejects the whole file.
                    why = "the value of \"" + key + "\" is neither a 32-bit integer nor a text";
                    break;
                }
            }
        }
    } else {
        why = "unreadable";
    }
    if (why.empty()) {
        entries_ = std::move(loaded);
        return;
    }
    log::error("Preferences file " + path_ + " is damaged (" + why + "); moved aside to " + path_ +
               ".corrupt and starting empty");
    files::moveAside(path_);
#ifdef __EMSCRIPTEN__
    // The count is now ahead of what each store has seen, this one included, so their next
    // refresh() looks at the file again.
    ++changesMade;
#endif
}

// `key` serves only the log message; the whole of `next` is written each time.
void Preferences::save(Entries next, std::string_view key) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, value] : next) {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            doc[k] = *i;
        else
            doc[k] = std::get<std::string>(value);
    }
    // Replace invalid UTF-8 instead of throwing: a text set by the game must never abort.
    std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    // The reader refuses a larger file as damaged, which would lose every key at the next
    // start; so such a change never reaches the file.
    if (text.size() > kMaxFileBytes) {
        log::error("Preferences: the change of \"" + std::string(key) + "\" was refused: " +
                   path_ + " would be " + std::to_string(text.size()) + " bytes, more than the " +
                   std::to_string(kMaxFileBytes) + " it may hold");
        // The entries keep their old values, and the next set is written even if it changes
        // nothing.
        lastWriteOk_ = false;
        return;
    }
    // Adopted before the write, so after a failed one the new value can still be read, and the
    // flag makes the next set try again.
    entries_ = std::move(next);
    lastWriteOk_ = files::writeAtomic(path_, text);
#ifdef __EMSCRIPTEN__
    if (lastWriteOk_) ++changesMade;
#endif
    // Comes after the count has gone up, so that this store does not take its own write for
    // another's and reload.
    if (lastWriteOk_) seen();
}

// A missing key and a key that holds a text both read as 0.
int32_t Preferences::getInt(std::string_view key) const {
    refresh();
    auto it = entries_.find(key);
    if (it == entries_.end()) return 0;
    const int32_t* i = std::get_if<int32_t>(&it->second);
    return i ? *i : 0;
}

std::string Preferences::getString(std::string_view key) const {
    refresh();
    auto it = entries_.find(key);
    if (it == entries_.end()) return "";
    const std::string* s = std::get_if<std::string>(&it->second);
    return s ? *s : "";
}

bool Preferences::hasKey(std::string_view key) const {
    refresh();
    return entries_.find(key) != entries_.end();
}

void Preferences::setInt(std::string_view key, int32_t value) {
    refresh();
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        const int32_t* i = std::get_if<int32_t>(&it->second);
        // An equal value is skipped only if the last write succeeded; otherwise the file may lag
        // behind the entries and is written again.
        if (i && *i == value && lastWriteOk_) return;
    }
    Entries next = entries_;
    next.insert_or_assign(std::string(key), value);
    save(std::move(next), key);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    refresh();
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // Null when the key holds an integer, so the text then replaces it.
        const std::string* s = std::get_if<std::string>(&it->second);
        if (s && *s == value && lastWriteOk_) return;
    }
    Entries next = entries_;
    next.insert_or_assign(std::string(key), std::string(value));
    save(std::move(next), key);
}

void Preferences::deleteKey(std::string_view key) {
    refresh();
    auto it = entries_.find(key);
    // Nothing to remove, so the file is not written.
    if (it == entries_.end()) return;
    Entries next = entries_;
    next.erase(std::string(key));
    save(std::move(next), key);
}

}  // namespace eng
