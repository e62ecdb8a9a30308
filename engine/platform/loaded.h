#pragma once
/// What every loader of authored content and player files hands back: the value it loaded,
/// or the first fault it met, naming the file and the place in it. Loaders neither throw
/// nor log the fault they return; the caller decides what a fault means (content faults
/// stop the start, a damaged save is logged and moved aside).
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace eng {

/// Where loading stopped and why.
struct LoadFault {
    std::string file;   ///< as the player or designer names it (e.g. "catalogue/weapons.json")
    std::string place;  ///< where in the file ("/components/0/HP", "weapon \"01\"", "line 4"); "" for the whole file
    std::string what;   ///< what is wrong there

    /// "file: place: what", leaving out what is empty.
    std::string text() const {
        std::string out = file;
        for (const std::string* part : {&place, &what}) {
            if (part->empty()) continue;
            if (!out.empty()) out += ": ";
            out += *part;
        }
        return out;
    }
    /// The same fault seen from a folder further out: `folder` goes before the file name.
    LoadFault in(const std::string& folder) const {
        return {folder.empty() ? file : folder + "/" + file, place, what};
    }
};

/// A loaded value or the first fault. `Loaded<>` is the form for loaders that fill in
/// something they are given.
template <class T = void>
class Loaded {
  public:
    Loaded(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Loaded(LoadFault fault) : v_(std::in_place_index<1>, std::move(fault)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& operator*() { return std::get<0>(v_); }
    const T& operator*() const { return std::get<0>(v_); }
    T* operator->() { return &std::get<0>(v_); }
    const T* operator->() const { return &std::get<0>(v_); }
    /// The fault; only when !ok().
    const LoadFault& fault() const { return std::get<1>(v_); }

  private:
    std::variant<T, LoadFault> v_;
};

template <>
class Loaded<void> {
  public:
    Loaded() = default;
    Loaded(LoadFault fault) : fault_(std::move(fault)) {}

    bool ok() const { return !fault_; }
    explicit operator bool() const { return ok(); }
    const LoadFault& fault() const { return *fault_; }

  private:
    std::optional<LoadFault> fault_;
};

}  // namespace eng
