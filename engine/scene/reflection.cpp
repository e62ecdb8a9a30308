/*
 * Supplies the untemplated part of loading and copying components. Field readers check JSON values
 * here and stop with a LoadError that names the file and the place in it. References that cannot
 * be resolved while reading are queued in the LoadContext for later binding, and scene paths are
 * looked up again when a copy is made.
 */
#include "engine/scene/reflection.h"

#include <cmath>
#include <limits>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"

namespace eng {

std::string LoadContext::place() const {
    std::string p;
    // Segments "components" and "0" give "/components/0".
    for (const auto& s : path) p += "/" + s;
    return p.empty() ? "/" : p;
}

void LoadContext::fail(const std::string& message) const {
    throw LoadError(LoadFault{file, place(), message});
}

void LoadContext::bindInternal(std::string objectPath, Bind bind) {
    // The place is stored now because path will have moved on by the time the binding runs.
    internal.push_back({std::move(objectPath), std::move(bind), file, place()});
}

void LoadContext::bindTemplate(std::string name, Bind bind) {
    templates.push_back({std::move(name), std::move(bind), file, place()});
}

void LoadContext::bindScene(const void* field, std::string scenePath) {
    // The field's address is the key by which CopyContext::scenePath() finds the path, so the
    // field must not move after it is read.
    sceneRefs.emplace_back(field, std::move(scenePath));
}

const void* LoadContext::record(std::string_view kind, std::string_view id) const {
    // A missing resolver and an unknown id both fail, so callers never get a null pointer.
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
    // With duplicate names the one registered first wins.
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
    const double d = j.get<double>();
    // Written as a negated test so that NaN, for which every comparison is false, is refused too.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        ctx.fail("the number " + j.dump() + " is beyond what a float holds");
    return static_cast<float>(d);
}

int readInt(const Json& j, const LoadContext& ctx) {
    expect(j.is_number_integer(), ctx, "an integer");
    // Unsigned values are tested as such: 18446744073709551615 read as int64_t would turn into -1
    // and pass.
    const bool fits = j.is_number_unsigned()
                          ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                          : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                j.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) ctx.fail("the integer " + j.dump() + " is beyond what an int holds");
    return static_cast<int>(j.get<int64_t>());
}

Object* resolveScenePath(Scene& scene, const std::string& path) {
    Object* o = scene.findPath(path);
    // Logged, not thrown: the copy goes on with an empty reference.
    if (!o) log::error("scene reference \"" + path + "\" does not resolve");
    return o;
}

std::string noComponentError(const Object* target, const char* typeName) {
    return "object \"" + target->path() + "\" has no " + typeName;
}

}  // namespace detail

}  // namespace eng
