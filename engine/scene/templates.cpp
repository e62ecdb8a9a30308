/*
 * Builds object trees from JSON in the library's own store scene and wires their references in two
 * phases. Loading parses a file, builds its tree, and leaves an empty placeholder wherever an
 * entry places another template. Linking fills the placeholders from the placed file's kept JSON,
 * binds "#" references once the tree they search is complete, and binds references between
 * templates last. The placements_ pointer names the list for the tree being built, so build runs
 * only while loadText or place has set it.
 */
#include "engine/scene/templates.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

// Keeps one segment on the JSON path for the length of a scope. The destructor also runs when a
// read throws, so the path stays balanced; guards must nest, since each pops whatever is last.
struct PathGuard {
    LoadContext& ctx;
    PathGuard(LoadContext& c, std::string seg) : ctx(c) { ctx.path.push_back(std::move(seg)); }
    ~PathGuard() { ctx.path.pop_back(); }
};

// The key is on the path while the codec runs, so a fault raised there names the field. Callers
// make sure the key exists first, because at throws the JSON library's own exception and not a
// LoadError.
template <class T>
void readKey(const Json& j, const char* key, T& out, LoadContext& ctx) {
    PathGuard g(ctx, key);
    FieldCodec<T>::read(out, j.at(key), ctx);
}

}  // namespace

Object& TemplateLibrary::build(const Json& j, Object* parent, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected an object");
    Object& o = store_.createObject("Object", parent);
    if (j.contains("template")) {
        readPlacement(o, j, ctx);
    } else {
        fill(o, j, ctx);
    }
    return o;
}

void TemplateLibrary::readPlacement(Object& at, const Json& j, LoadContext& ctx) {
    // The file and place are copied now, because this context is gone when place reports a fault.
    Placement p{&at, "", {}, {}, {}, ctx.file, ctx.place()};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "template") {
            readKey(j, "template", p.name, ctx);
        } else if (key == "name") {
            readKey(j, "name", p.rename.emplace(), ctx);
        } else if (key == "active") {
            // An optional is filled only when its key is present, so place can tell an explicit
            // false from a flag that was not given.
            readKey(j, "active", p.active.emplace(), ctx);
        } else if (key == "position") {
            readKey(j, "position", p.position.emplace(), ctx);
        } else {
            PathGuard g(ctx, key);
            ctx.fail("a placed template takes only \"name\", \"active\" and \"position\", not \"" +
                     key + "\"");
        }
    }
    // Until linked, the placeholder answers to its given name, so that paths through it
    // read as they will.
    at.setName(p.rename.value_or(p.name));
    placements_->push_back(std::move(p));
}

// Fills a new object for build, or a placeholder for place. Apart from the tag, a property missing
// from the JSON is set to its default, so the name a placeholder was given earlier is overwritten
// here.
void TemplateLibrary::fill(Object& o, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected an object");
    static const char* const kKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                        "rotation", "scale", "components", "children"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : kKeys) known = known || it.key() == k;
        if (!known) {
            PathGuard g(ctx, it.key());
            ctx.fail("unknown key \"" + it.key() + "\"");
        }
    }
    std::string name = "Object";
    if (j.contains("name")) readKey(j, "name", name, ctx);
    o.setName(name);
    std::string tag = o.tag();
    int layer = 0;
    bool active = true;
    Vec3 pos, rot, scale{1, 1, 1};
    if (j.contains("tag")) readKey(j, "tag", tag, ctx);
    if (j.contains("layer")) {
        readKey(j, "layer", layer, ctx);
        if (layer < 0 || layer > 31) {
            // readKey has already popped "layer", so it goes back on the path for this fault.
            PathGuard g(ctx, "layer");
            ctx.fail("a layer is 0 to 31");
        }
    }
    if (j.contains("active")) readKey(j, "active", active, ctx);
    if (j.contains("position")) readKey(j, "position", pos, ctx);
    if (j.contains("rotation")) readKey(j, "rotation", rot, ctx);
    if (j.contains("scale")) readKey(j, "scale", scale, ctx);
    o.setTag(tag);
    o.setLayer(layer);
    o.setActive(active);
    o.transform().setLocal(pos, rot, scale);

    if (j.contains("components")) {
        PathGuard g(ctx, "components");
        const Json& list = j.at("components");
        if (!list.is_array()) ctx.fail("expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            PathGuard gi(ctx, std::to_string(i));
            buildComponent(o, list[i], ctx);
        }
    }
    if (j.contains("children")) {
        PathGuard g(ctx, "children");
        const Json& list = j.at("children");
        if (!list.is_array()) ctx.fail("expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            PathGuard gi(ctx, std::to_string(i));
            build(list[i], &o, ctx);
        }
    }
}

void TemplateLibrary::buildComponent(Object& o, const Json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("type") || !j.at("type").is_string())
        ctx.fail("a component is an object with a \"type\" string");
    const std::string typeName = j.at("type").get<std::string>();
    const TypeDesc* type = types_.find(typeName);
    if (!type) {
        PathGuard g(ctx, "type");
        ctx.fail("unknown component type \"" + typeName + "\"");
    }
    Component& c = o.addComponent(*type);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        PathGuard g(ctx, key);
        // The enabled flag is set on the component itself, so it is matched before the lookup
        // among the type's fields.
        if (key == "enabled") {
            bool e = true;
            FieldCodec<bool>::read(e, it.value(), ctx);
            c.setEnabled(e);
            continue;
        }
        const FieldDesc* f = type->field(key);
        if (!f) ctx.fail("unknown field \"" + key + "\" of " + typeName);
        f->read(c, it.value(), ctx);
    }
}

Object& TemplateLibrary::loadText(const std::string& name, std::string_view text,
                                  const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    ctx.records = records_;
    // The false turns parser exceptions off; a syntax error comes back as a discarded value.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) throw LoadError(LoadFault{file, "", "not valid JSON"});
    if (byName_.count(name))
        throw LoadError(LoadFault{file, "", "a template named \"" + name + "\" exists"});
    if (j.is_object() && j.contains("template"))
        throw LoadError(LoadFault{file, "", "a template file describes its root object; it "
                                            "places other templates only as children"});
    std::vector<Placement> placements;
    placements_ = &placements;
    struct Reset {
        std::vector<Placement>*& p;
        ~Reset() { p = nullptr; }
    } reset{placements_};
    Object& root = build(j, nullptr, ctx);
    // Without placements the tree is already whole, so its "#" references bind now and do not wait
    // for link.
    if (placements.empty()) {
        bindInternal(root, ctx.internal);
    } else {
        // Its "#" references may reach into trees that are built only when linking.
        placing_.push_back(Placing{name, &root, std::move(placements), std::move(ctx.internal)});
    }
    keepRefs(ctx);
    byName_[name] = &root;
    files_[name] = file;
    // Each placement of this template is built afresh from the JSON, so it is kept; it is moved
    // only after its last use here.
    sources_[name] = Source{std::move(j), file};
    return root;
}

// An empty path means the root itself. The lookup result goes to bind unchecked, and bind reports
// through the text it returns, where empty means success.
void TemplateLibrary::bindInternal(Object& root, std::vector<LoadContext::Pending>& internal) {
    for (auto& p : internal) {
        Object* target = p.objectPath.empty() ? &root : root.find(p.objectPath);
        std::string err = p.bind(target);
        if (!err.empty())
            throw LoadError(LoadFault{p.file, p.place, "reference \"#" + p.objectPath + "\": " + err});
    }
}

void TemplateLibrary::keepRefs(LoadContext& ctx) {
    for (auto& p : ctx.templates) pendingTemplates_.push_back(std::move(p));
    for (auto& [field, path] : ctx.sceneRefs) {
        store_.pendingSceneRefs()[field] = path;
        sceneRefs_.emplace_back(path, ctx.file);
    }
}

// Expands one placement and then, depth first, those inside it. The chain holds the names being
// expanded, outermost first, so meeting a name again means a template contains itself: if A places
// B and B places A, the chain is A, B when A returns, and the message ends in "A -> B -> A". A
// name is popped after its subtree, so placing one template twice side by side is allowed.
void TemplateLibrary::place(Placement& p, std::vector<std::string>& chain) {
    if (std::find(chain.begin(), chain.end(), p.name) != chain.end()) {
        std::string loop;
        for (const std::string& n : chain) loop += n + " -> ";
        throw LoadError(LoadFault{p.file, p.place,
                                  "placing \"" + p.name + "\" makes a cycle: " + loop + p.name});
    }
    auto src = sources_.find(p.name);
    if (src == sources_.end())
        throw LoadError(LoadFault{p.file, p.place, "places \"" + p.name + "\", which names no template"});
    LoadContext ctx;
    ctx.file = src->second.file;
    ctx.records = records_;
    // Each level collects into its own list, so the loop over nested does not grow the vector it
    // walks.
    std::vector<Placement> nested;
    std::vector<Placement>* outer = placements_;
    placements_ = &nested;
    struct Reset {
        std::vector<Placement>*& p;
        std::vector<Placement>* was;
        ~Reset() { p = was; }
    } reset{placements_, outer};
    fill(*p.at, src->second.json, ctx);
    // These come after fill, which has just written the template's own values.
    if (p.rename) p.at->setName(*p.rename);
    if (p.active) p.at->setActive(*p.active);
    if (p.position) p.at->transform().setLocalPosition(*p.position);
    chain.push_back(p.name);
    for (Placement& n : nested) place(n, chain);
    chain.pop_back();
    // Nested trees exist by now, so a path may lead into them. Searching from the placed root
    // keeps the references inside this copy.
    bindInternal(*p.at, ctx.internal);
    keepRefs(ctx);
}

// The order matters: expanding placements adds entries to pendingTemplates_ through keepRefs, so
// that list is taken only after the loop.
void TemplateLibrary::link() {
    std::vector<Placing> placing;
    // Swapping empties the member, so a later link handles only files loaded since.
    placing.swap(placing_);
    for (Placing& f : placing) {
        // Starting with the file's own name catches a template that places itself directly.
        std::vector<std::string> chain{f.name};
        for (Placement& p : f.placements) place(p, chain);
        bindInternal(*f.root, f.internal);
    }
    std::vector<LoadContext::Pending> pending;
    pending.swap(pendingTemplates_);
    for (auto& p : pending) {
        Object* target = find(p.objectPath);
        std::string err = p.bind(target);
        if (!err.empty())
            throw LoadError(
                LoadFault{p.file, p.place, "reference \"template:" + p.objectPath + "\": " + err});
    }
}

Loaded<> TemplateLibrary::read(const std::filesystem::path& dir, const std::string& shownAs) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return LoadFault{shownAs.empty() ? dir.string() : shownAs, "", "no such folder"};
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    if (ec) return LoadFault{shownAs.empty() ? dir.string() : shownAs, "", "cannot be read"};
    // Sorting makes the load order, and so which fault is met first, independent of how the file
    // system lists entries.
    std::sort(files.begin(), files.end());
    try {
        for (const fs::path& f : files) {
            // From the walk's own path: nothing is looked up on disk per file.
            const std::string relative = f.lexically_relative(dir).generic_string();
            const std::string shown = shownAs.empty() ? f.string() : shownAs + "/" + relative;
            std::ifstream in(f, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            // This catches a file that did not open. An empty file passes and is then refused by
            // the parser.
            if (!in) return LoadFault{shown, "", "cannot be read"};
            loadText(fs::path(relative).replace_extension().generic_string(), ss.str(), shown);
        }
        link();
    } catch (const LoadError& e) {
        return e.fault;
    }
    return {};
}

void TemplateLibrary::loadDirectory(const std::filesystem::path& dir) {
    if (Loaded<> r = read(dir); !r) throw LoadError(r.fault());
}

// Every build of a tree adds its references again, so a bad one in a template placed twice is
// listed three times: once for its own load and once for each copy.
std::vector<std::string> TemplateLibrary::checkSceneRefs(const Scene& live) const {
    std::vector<std::string> errors;
    for (const auto& [path, file] : sceneRefs_)
        if (!live.findPath(path))
            errors.push_back(
                LoadFault{file, "", "reference \"scene:" + path + "\" does not resolve"}.text());
    return errors;
}

Object* TemplateLibrary::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::string TemplateLibrary::fileOf(std::string_view name) const {
    auto it = files_.find(name);
    return it == files_.end() ? "" : it->second;
}

std::vector<std::string> TemplateLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [n, o] : byName_) out.push_back(n);
    return out;
}

}  // namespace eng
