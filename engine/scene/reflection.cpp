#include "engine/scene/reflection.h"

#include "engine/platform/log.h"
#include "engine/scene/scene.h"

namespace eng {

std::string LoadContext::where() const {
    std::string p;
    for (const auto& s : path) p += "/" + s;
    return file + ": " + (p.empty() ? "/" : p);
}

void LoadContext::fail(const std::string& message) const {
    throw LoadError(where() + ": " + message);
}

void LoadContext::bindInternal(std::string objectPath, Bind bind) {
    internal.push_back({std::move(objectPath), std::move(bind), where()});
}

void LoadContext::bindTemplate(std::string name, Bind bind) {
    templates.push_back({std::move(name), std::move(bind), where()});
}

void LoadContext::bindScene(const void* field, std::string scenePath) {
    sceneRefs.emplace_back(field, std::move(scenePath));
}

const void* LoadContext::record(std::string_view kind, std::string_view id) const {
    const void* r = records ? records(kind, id) : nullptr;
    if (!r) fail("no " + std::string(kind) + " record \"" + std::string(id) + "\"");
    return r;
}

const std::string* CopyContext::scenePath(const void* field) const {
    if (!scenePaths) return nullptr;
    auto it = scenePaths->find(field);
    return it == scenePaths->end() ? nullptr : &it->second;
}

const FieldDesc* TypeDesc::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MessageDesc* TypeDesc::message(std::string_view n) const {
    for (const auto& m : messages)
        if (m.name == n) return &m;
    return nullptr;
}

namespace detail {

void expect(bool ok, const LoadContext& ctx, const char* what) {
    if (!ok) ctx.fail(std::string("expected ") + what);
}

float readFloat(const Json& j, const LoadContext& ctx) {
    expect(j.is_number(), ctx, "a number");
    return j.get<float>();
}

Object* resolveScenePath(Scene& scene, const std::string& path) {
    Object* o = scene.findPath(path);
    if (!o) log::error("scene reference \"" + path + "\" does not resolve");
    return o;
}

std::string noComponentError(const Object* target, const char* typeName) {
    return "object \"" + target->path() + "\" has no " + typeName;
}

}  // namespace detail

}  // namespace eng
