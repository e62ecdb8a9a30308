#pragma once
/// Reflection: every component type registers its fields and messages once. It serves
/// loading templates from JSON, copying objects (references into the copied subtree are
/// remapped, others kept) and the scene dump.
#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/platform/loaded.h"
#include "engine/scene/component.h"

namespace eng {

using Json = nlohmann::json;

/// A template or content file that cannot be loaded, thrown inside a loader while it
/// reads (field readers stop with it) and handed to callers as the `fault` it carries; the
/// message is the fault's text.
struct LoadError : std::runtime_error {
    explicit LoadError(LoadFault f) : std::runtime_error(f.text()), fault(std::move(f)) {}
    explicit LoadError(const std::string& text) : LoadError(LoadFault{"", "", text}) {}
    LoadFault fault;
};

/// What a field reader needs beyond the JSON value: where it is (for messages) and how
/// to bind references that are resolved once the whole file (or library) is read.
class LoadContext {
  public:
    using Bind = std::function<std::string(Object*)>;  // returns an error text, "" on success
    using RecordResolver = std::function<const void*(std::string_view kind, std::string_view id)>;

    std::string file;
    std::vector<std::string> path;  // JSON path segments of the value being read

    /// The JSON path of the value being read, "/components/0/HP" ("/" at the root).
    std::string place() const;
    [[noreturn]] void fail(const std::string& message) const;

    /// "#Chest/Arm": bound after the file's object tree is built.
    void bindInternal(std::string objectPath, Bind bind);
    /// "template:name": bound after every template file is read.
    void bindTemplate(std::string name, Bind bind);
    /// "scene:/A/B": resolved against the live scene whenever a copy is made.
    void bindScene(const void* field, std::string scenePath);
    /// "record:kind/id": a catalogue record, looked up at once.
    const void* record(std::string_view kind, std::string_view id) const;

    struct Pending {
        std::string objectPath;  // or template name
        Bind bind;
        std::string file, place;  // where the reference was written
    };
    std::vector<Pending> internal, templates;
    std::vector<std::pair<const void*, std::string>> sceneRefs;
    RecordResolver records;
};

/// Maps the things of a copied subtree to their copies.
class CopyContext {
  public:
    std::unordered_map<const Tracked*, Tracked*> copies;
    const std::unordered_map<const void*, std::string>* scenePaths = nullptr;
    Scene* target = nullptr;

    Tracked* copyOf(const Tracked* original) const {
        auto it = copies.find(original);
        return it == copies.end() ? nullptr : it->second;
    }
    const std::string* scenePath(const void* field) const;
};

struct FieldDesc {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&)> write;
    std::function<void(Component& copy, const Component& original, CopyContext&)> copy;
};

struct MessageDesc {
    std::string name;
    std::function<void(Component&, float)> call;
};

struct TypeDesc {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDesc> fields;
    std::vector<MessageDesc> messages;
    bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false;
    /// The type has a stay callback of its own (the physics skips sides that have none).
    bool hasCollisionStay = false, hasTriggerStay = false;

    const FieldDesc* field(std::string_view n) const;
    const MessageDesc* message(std::string_view n) const;
};

/// Names of an enum's values, in order, for templates: specialise with
/// `static constexpr std::array names{"dynamic", "kinematic", "static"};`.
template <class E>
struct EnumNames;

// ---- Field codecs: how a field type reads from JSON, writes for the dump, copies ----

template <class F, class = void>
struct FieldCodec {
    static_assert(sizeof(F) == 0, "no FieldCodec for this field type");
};

namespace detail {
void expect(bool ok, const LoadContext& ctx, const char* what);
/// A number that a float holds (1e300 is refused, not turned into infinity).
float readFloat(const Json& j, const LoadContext& ctx);
/// An integer that an int holds.
int readInt(const Json& j, const LoadContext& ctx);
Object* resolveScenePath(Scene& scene, const std::string& path);
std::string noComponentError(const Object* target, const char* typeName);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void read(bool& v, const Json& j, LoadContext& c) {
        detail::expect(j.is_boolean(), c, "a boolean");
        v = j.get<bool>();
    }
    static Json write(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
    static void read(int& v, const Json& j, LoadContext& c) { v = detail::readInt(j, c); }
    static Json write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
    static void read(float& v, const Json& j, LoadContext& c) { v = detail::readFloat(j, c); }
    static Json write(float v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void read(std::string& v, const Json& j, LoadContext& c) {
        detail::expect(j.is_string(), c, "a string");
        v = j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
    static void read(Vec2& v, const Json& j, LoadContext& c) {
        detail::expect(j.is_array() && j.size() == 2, c, "an array of 2 numbers");
        v = {detail::readFloat(j[0], c), detail::readFloat(j[1], c)};
    }
    static Json write(Vec2 v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
    static void read(Vec3& v, const Json& j, LoadContext& c) {
        detail::expect(j.is_array() && j.size() == 3, c, "an array of 3 numbers");
        v = {detail::readFloat(j[0], c), detail::readFloat(j[1], c), detail::readFloat(j[2], c)};
    }
    static Json write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};

/// Colours are [r, g, b] or [r, g, b, a]: 0–255 channels, opacity 0–1.
template <>
struct FieldCodec<Color> {
    static void read(Color& v, const Json& j, LoadContext& c) {
        detail::expect(j.is_array() && (j.size() == 3 || j.size() == 4), c,
                       "an array [r, g, b] or [r, g, b, a]");
        v = {detail::readFloat(j[0], c), detail::readFloat(j[1], c), detail::readFloat(j[2], c),
             j.size() == 4 ? detail::readFloat(j[3], c) : 1.0f};
    }
    static Json write(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(E& v, const Json& j, LoadContext& c) {
        const auto& names = EnumNames<E>::names;
        if (j.is_number_integer()) {
            const int i = detail::readInt(j, c);
            if (i < 0 || static_cast<size_t>(i) >= names.size())
                c.fail("no value " + std::to_string(i) + " (0 to " +
                       std::to_string(names.size() - 1) + ")");
            v = static_cast<E>(i);
            return;
        }
        detail::expect(j.is_string(), c, "a name or an integer");
        for (size_t i = 0; i < names.size(); ++i)
            if (j.get<std::string>() == names[i]) {
                v = static_cast<E>(i);
                return;
            }
        c.fail("unknown value \"" + j.get<std::string>() + "\"");
    }
    static Json write(E v) {
        const auto& names = EnumNames<E>::names;
        auto i = static_cast<size_t>(v);
        return i < names.size() ? Json(names[i]) : Json(static_cast<int>(v));
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& v, const Json& j, LoadContext& c) {
        detail::expect(j.is_array(), c, "an array");
        v.assign(j.size(), T{});
        for (size_t i = 0; i < j.size(); ++i) {
            c.path.push_back(std::to_string(i));
            FieldCodec<T>::read(v[i], j[i], c);
            c.path.pop_back();
        }
    }
    static Json write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(FieldCodec<T>::write(e));
        return a;
    }
    static void copy(std::vector<T>& dst, const std::vector<T>& src, CopyContext& ctx);
};

namespace detail {
template <class U>
Ref<U> refTo(Object* o) {
    if constexpr (std::is_same_v<U, Object>) {
        return Ref<U>(o);
    } else {
        return Ref<U>(o ? o->getComponent<U>() : nullptr);
    }
}
template <class U>
const char* typeNameOf() {
    if constexpr (std::is_same_v<U, Object>) {
        return "Object";
    } else if constexpr (requires { U::typeName(); }) {
        return U::typeName();
    } else {
        return "component";
    }
}
}  // namespace detail

/// References: "#path/in/template" ("#" is the root), "template:name", "scene:/A/B", or null.
template <class U>
struct FieldCodec<Ref<U>> {
    static void read(Ref<U>& v, const Json& j, LoadContext& c) {
        v = nullptr;
        if (j.is_null()) return;
        detail::expect(j.is_string(), c, "a reference string");
        const std::string s = j.get<std::string>();
        Ref<U>* field = &v;
        auto bind = [field](Object* o) -> std::string {
            if (!o) return "not found";
            *field = detail::refTo<U>(o);
            return *field ? "" : detail::noComponentError(o, detail::typeNameOf<U>());
        };
        if (s.starts_with("#")) {
            c.bindInternal(s.substr(1), bind);
        } else if (s.starts_with("template:")) {
            c.bindTemplate(s.substr(9), bind);
        } else if (s.starts_with("scene:")) {
            c.bindScene(field, s.substr(6));
        } else {
            c.fail("a reference must start with #, template: or scene:, not \"" + s + "\"");
        }
    }
    static Json write(const Ref<U>& v) {
        if (!v) return nullptr;
        if constexpr (std::is_same_v<U, Object>) {
            return v->path();
        } else {
            return v->object().path();
        }
    }
    static void copy(Ref<U>& dst, const Ref<U>& src, CopyContext& ctx) {
        if (const std::string* p = ctx.scenePath(&src)) {
            dst =
                detail::refTo<U>(ctx.target ? detail::resolveScenePath(*ctx.target, *p) : nullptr);
            return;
        }
        U* target = src.get();
        Tracked* mapped = target ? ctx.copyOf(static_cast<const Tracked*>(target)) : nullptr;
        dst = mapped ? static_cast<U*>(mapped) : target;
    }
};

namespace detail {
template <class F>
void copyField(F& dst, const F& src, CopyContext& ctx) {
    if constexpr (requires { FieldCodec<F>::copy(dst, src, ctx); }) {
        FieldCodec<F>::copy(dst, src, ctx);
    } else {
        dst = src;
    }
}
}  // namespace detail

template <class T>
void FieldCodec<std::vector<T>>::copy(std::vector<T>& dst, const std::vector<T>& src,
                                      CopyContext& ctx) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) detail::copyField(dst[i], src[i], ctx);
}

// ---- Plain records inside components (a list of named sounds, a set of muscles) ----

/// Fields of a plain struct used as a component field: give the struct
/// `static void describe(eng::StructInfo<S>&)`; it then reads from a JSON object, copies
/// field by field (references inside are remapped like any other) and dumps.
template <class S>
class StructInfo {
  public:
    struct Field {
        std::string name;
        std::function<void(S&, const Json&, LoadContext&)> read;
        std::function<Json(const S&)> write;
        std::function<void(S&, const S&, CopyContext&)> copy;
    };
    template <class F>
    StructInfo& field(const char* name, F S::*member);
    std::vector<Field> fields;
};

template <class S>
concept DescribedStruct = requires(StructInfo<S>& i) {
    S::describe(i);
};

template <DescribedStruct S>
const std::vector<typename StructInfo<S>::Field>& structFields() {
    static const std::vector<typename StructInfo<S>::Field> fields = [] {
        StructInfo<S> info;
        S::describe(info);
        return info.fields;
    }();
    return fields;
}

template <DescribedStruct S>
struct FieldCodec<S> {
    static void read(S& v, const Json& j, LoadContext& c) {
        detail::expect(j.is_object(), c, "an object");
        const auto& fields = structFields<S>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            c.path.push_back(it.key());
            const typename StructInfo<S>::Field* f = nullptr;
            for (const auto& x : fields)
                if (x.name == it.key()) f = &x;
            if (!f) c.fail("unknown field \"" + it.key() + "\"");
            f->read(v, it.value(), c);
            c.path.pop_back();
        }
    }
    static Json write(const S& v) {
        Json o = Json::object();
        for (const auto& f : structFields<S>()) o[f.name] = f.write(v);
        return o;
    }
    static void copy(S& dst, const S& src, CopyContext& ctx) {
        for (const auto& f : structFields<S>()) f.copy(dst, src, ctx);
    }
};

template <class S>
template <class F>
StructInfo<S>& StructInfo<S>::field(const char* name, F S::*member) {
    fields.push_back(Field{
        name,
        [member](S& s, const Json& j, LoadContext& c) { FieldCodec<F>::read(s.*member, j, c); },
        [member](const S& s) { return Json(FieldCodec<F>::write(s.*member)); },
        [member](S& d, const S& s, CopyContext& c) {
            detail::copyField(d.*member, s.*member, c);
        }});
    return *this;
}

// ---- Registration ----

template <class T>
class TypeInfo {
  public:
    explicit TypeInfo(TypeDesc& d) : d_(d) {}

    template <class C, class F>
    TypeInfo& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        d_.fields.push_back(FieldDesc{
            name,
            [member](Component& c, const Json& j, LoadContext& ctx) {
                FieldCodec<F>::read(static_cast<C&>(static_cast<T&>(c)).*member, j, ctx);
            },
            [member](const Component& c) {
                return Json(
                    FieldCodec<F>::write(static_cast<const C&>(static_cast<const T&>(c)).*member));
            },
            [member](Component& dst, const Component& src, CopyContext& ctx) {
                detail::copyField(static_cast<C&>(static_cast<T&>(dst)).*member,
                                  static_cast<const C&>(static_cast<const T&>(src)).*member, ctx);
            }});
        return *this;
    }
    /// Same as `field`; reads better for `Ref<...>` members.
    template <class C, class F>
    TypeInfo& ref(const char* name, F C::*member) {
        return field(name, member);
    }

    template <class C>
    TypeInfo& message(const char* name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        d_.messages.push_back(
            {name, [fn](Component& c, float) { (static_cast<C&>(static_cast<T&>(c)).*fn)(); }});
        return *this;
    }
    template <class C>
    TypeInfo& message(const char* name, void (C::*fn)(float)) {
        static_assert(std::is_base_of_v<C, T>);
        d_.messages.push_back(
            {name, [fn](Component& c, float v) { (static_cast<C&>(static_cast<T&>(c)).*fn)(v); }});
        return *this;
    }

    /// Takes over the fields and messages a base component type registered.
    template <class B>
    TypeInfo& base() {
        static_assert(std::is_base_of_v<B, T>);
        TypeDesc b;
        TypeInfo<B> bi(b);
        B::describe(bi);
        // The base's accessors cast through B; T objects are B objects, so they apply as is.
        for (auto& f : b.fields) d_.fields.push_back(std::move(f));
        for (auto& m : b.messages) d_.messages.push_back(std::move(m));
        return *this;
    }

  private:
    TypeDesc& d_;
};

template <class T>
const TypeDesc& typeOf() {
    static const TypeDesc desc = [] {
        static_assert(std::is_base_of_v<Component, T>);
        TypeDesc d;
        d.name = T::typeName();
        d.create = [] { return std::unique_ptr<Component>(new T()); };
        d.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        d.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        d.hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
        d.hasCollisionStay = !std::is_same_v<decltype(&T::onCollisionStay),
                                             void (Component::*)(const Collision&)>;
        d.hasTriggerStay =
            !std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(Collider&)>;
        static_assert(requires(TypeInfo<T> & t) { T::describe(t); },
                      "describe(eng::TypeInfo<T>&) must be public and take the type's own info");
        TypeInfo<T> info(d);
        T::describe(info);
        return d;
    }();
    return desc;
}

/// The component types templates may name, by their type name.
class TypeRegistry {
  public:
    template <class T>
    TypeRegistry& add() {
        return add(typeOf<T>());
    }
    TypeRegistry& add(const TypeDesc& d) {
        types_[d.name] = &d;
        return *this;
    }
    const TypeDesc* find(std::string_view name) const {
        auto it = types_.find(std::string(name));
        return it == types_.end() ? nullptr : it->second;
    }

  private:
    std::unordered_map<std::string, const TypeDesc*> types_;
};

}  // namespace eng
