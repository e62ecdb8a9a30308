#pragma once
/// Text shipped with the game, found by name under `<content root>/resources/`.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct TextResource {
    std::string name;
    std::string path;
    std::string text;

    /// Loads `<content root>/resources/<name>.*` (any extension; with several matches the
    /// first in name order). `name` may hold sub-folders ("tables/Balance") but no "..",
    /// empty or absolute parts. Nothing (logged) when absent or unreadable.
    static std::optional<TextResource> load(std::string_view name);
    /// The file `load` reads for `name` below `root` (the content root when empty), or
    /// nothing when there is none or the name is refused; logs nothing.
    static std::optional<std::string> locate(std::string_view name, const std::string& root = {});

    /// The content root; defaults to the source tree's content/ folder.
    static void setContentRoot(std::string root);
    static const std::string& contentRoot();
};

}  // namespace eng
