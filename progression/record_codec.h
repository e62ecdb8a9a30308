#pragma once
/// Catalogue records as component fields. A field of type `Weapon*`, `Cotsume*`, `Power*`,
/// `Quest*`, `Package*` or `level*` reads "record:<kind>/<id>" (kinds weapon, cotsume, power,
/// quest, package, level; a package and the level go by asset name) or null; an array of them also
/// takes "record:<kind>/*", every record of the kind in authored order. Copies of an object share
/// the records, never duplicate them.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/reflection.h"
#include "progression/assets.h"
#include "progression/catalogue.h"
#include "progression/cotsume.h"
#include "progression/package.h"
#include "progression/power.h"
#include "progression/quest.h"
#include "progression/weapon.h"

template <class R>
struct RecordKind;
template <>
struct RecordKind<Weapon> {
    static constexpr const char* name = "weapon";
    static std::string idOf(const Weapon& r) { return r.id; }
};
template <>
struct RecordKind<Cotsume> {
    static constexpr const char* name = "cotsume";
    static std::string idOf(const Cotsume& r) { return std::to_string(r.id); }
};
template <>
struct RecordKind<Power> {
    static constexpr const char* name = "power";
    static std::string idOf(const Power& r) { return r.id; }
};
template <>
struct RecordKind<Quest> {
    static constexpr const char* name = "quest";
    static std::string idOf(const Quest& r) { return r.id; }
};
template <>
struct RecordKind<Package> {
    static constexpr const char* name = "package";
    static std::string idOf(const Package& r) { return r.assetName; }
};
template <>
struct RecordKind<level> {
    static constexpr const char* name = "level";
    static std::string idOf(const level& r) { return r.assetName; }
};

template <class R>
concept CatalogueRecord = requires {
    RecordKind<R>::name;
};

/// Resolves "record:" references against `catalogue`, which must outlive every template
/// library and scene using the resolver.
eng::LoadContext::RecordResolver recordResolver(const Catalogue& catalogue);

namespace record_codec_detail {
template <class R>
std::string prefix() {
    return std::string("record:") + RecordKind<R>::name + "/";
}
/// The id part of a reference to a record of kind R, or a load error.
template <class R>
std::string idIn(const eng::Json& j, eng::LoadContext& c) {
    eng::detail::expect(j.is_string(), c, "a record reference");
    const std::string s = j.get<std::string>();
    if (!s.starts_with(prefix<R>()))
        c.fail("expected \"" + prefix<R>() + "<id>\", not \"" + s + "\"");
    return s.substr(prefix<R>().size());
}
}  // namespace record_codec_detail

namespace eng {

template <CatalogueRecord R>
struct FieldCodec<R*> {
    static void read(R*& v, const Json& j, LoadContext& c) {
        v = nullptr;
        if (j.is_null()) return;
        const std::string id = record_codec_detail::idIn<R>(j, c);
        if (id == "*") c.fail("\"*\" names every record and fits only an array");
        // The resolver hands back the record of the kind asked for.
        v = static_cast<R*>(const_cast<void*>(c.record(RecordKind<R>::name, id)));
    }
    static Json write(const R* v) {
        return v ? Json(record_codec_detail::prefix<R>() + RecordKind<R>::idOf(*v)) : Json(nullptr);
    }
};

template <CatalogueRecord R>
struct FieldCodec<std::vector<R*>> {
    static void read(std::vector<R*>& v, const Json& j, LoadContext& c) {
        if (j.is_string() && record_codec_detail::idIn<R>(j, c) == "*") {
            v = *static_cast<const std::vector<R*>*>(c.record(RecordKind<R>::name, "*"));
            return;
        }
        detail::expect(j.is_array(), c, "an array of record references");
        v.assign(j.size(), nullptr);
        for (size_t i = 0; i < j.size(); ++i) {
            c.path.push_back(std::to_string(i));
            FieldCodec<R*>::read(v[i], j[i], c);
            c.path.pop_back();
        }
    }
    static Json write(const std::vector<R*>& v) {
        Json a = Json::array();
        for (const R* r : v) a.push_back(FieldCodec<R*>::write(r));
        return a;
    }
};

}  // namespace eng
