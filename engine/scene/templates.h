#pragma once
/// Templates: inactive object trees read from JSON files, copied into the live scene with
/// `Scene::instantiate`. A file is one object tree:
///   { "name", "tag", "layer", "active", "position", "rotation", "scale",
///     "components": [ { "type": "...", "enabled": true, <fields> } ], "children": [ ... ] }
/// Reference fields take "#Path/In/Template" ("#" is the root), "template:name",
/// "scene:/Path/In/Scene" or "record:kind/id" (catalogue records, when a resolver is set).
///
/// A child entry may place another template instead of describing an object:
///   { "template": "screens/home", "name": "Home", "active": false, "position": [0, 0, 0] }
/// The placed tree is a fresh build of that template's file (its own "#" references stay
/// inside it), with the entry's name, active flag and position over the template's own.
/// Placements are resolved by `link()`, so a file may place a template read after it;
/// "#" references of the placing file may reach into the placed tree. A template that
/// places itself, directly or through others, is a load error naming the placing file.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"

namespace eng {

class TemplateLibrary {
  public:
    explicit TemplateLibrary(const TypeRegistry& types) : types_(types) {}

    void setRecordResolver(LoadContext::RecordResolver r) { records_ = std::move(r); }

    /// Loads every *.json below `dir`, named by relative path without the extension
    /// ("weapons/axe"), then links "template:" references. The first fault names the file
    /// (as `shownAs`/relative path, or its full path when `shownAs` is empty) and the JSON
    /// path.
    Loaded<> read(const std::filesystem::path& dir, const std::string& shownAs = "");
    /// `read` that throws LoadError with the fault instead, for callers that treat a fault
    /// as fatal.
    void loadDirectory(const std::filesystem::path& dir);

    /// Loads one template written in code (tests, tools), where a fault is the program's
    /// own: throws LoadError naming `file` and the JSON path. Call `link()` after the last
    /// one when templates refer to each other.
    Object& loadText(const std::string& name, std::string_view text, const std::string& file);
    /// Binds "template:" references; throws LoadError, placed where the reference is
    /// written, for one that names no template.
    void link();
    /// "scene:" references that do not resolve in `live`, one message each.
    std::vector<std::string> checkSceneRefs(const Scene& live) const;

    Object* find(std::string_view name) const;
    /// The file a template was read from, as faults name it ("" for one built in code).
    std::string fileOf(std::string_view name) const;
    std::vector<std::string> names() const;
    const Scene& store() const { return store_; }

  private:
    /// A child entry that places another template, waiting for `link()`.
    struct Placement {
        Object* at;  // the placed tree's root, empty until linked
        std::string name;
        std::optional<std::string> rename;
        std::optional<bool> active;
        std::optional<Vec3> position;
        std::string file, place;
    };
    /// A file whose "#" references wait until its placements are built.
    struct Placing {
        std::string name;
        Object* root;
        std::vector<Placement> placements;
        std::vector<LoadContext::Pending> internal;
    };
    struct Source {
        Json json;
        std::string file;
    };

    Object& build(const Json& j, Object* parent, LoadContext& ctx);
    void fill(Object& o, const Json& j, LoadContext& ctx);
    void readPlacement(Object& at, const Json& j, LoadContext& ctx);
    void place(Placement& p, std::vector<std::string>& chain);
    void bindInternal(Object& root, std::vector<LoadContext::Pending>& internal);
    void keepRefs(LoadContext& ctx);
    void buildComponent(Object& o, const Json& j, LoadContext& ctx);

    const TypeRegistry& types_;
    LoadContext::RecordResolver records_;
    Scene store_{Scene::Kind::TemplateStore};
    std::map<std::string, Object*, std::less<>> byName_;
    std::map<std::string, std::string, std::less<>> files_;  // template name -> file
    std::vector<LoadContext::Pending> pendingTemplates_;
    std::map<std::string, Source, std::less<>> sources_;  // every file's JSON, for placements
    std::vector<Placement>* placements_ = nullptr;        // collects the file being built
    std::vector<Placing> placing_;
    std::vector<std::pair<std::string, std::string>> sceneRefs_;  // path, where
};

}  // namespace eng
