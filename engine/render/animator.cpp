/*
 * Eases an object's position, scale or colour between a rest value and an "on" value as named
 * booleans change. setBool() stores the value and starts a track for each flag of that name;
 * update() advances the running tracks, and apply() writes the blended value to the object. The
 * rest values are taken before the first tween, because they are what the object returns to.
 */
#include "engine/render/animator.h"

#include <algorithm>

#include "engine/scene/scene.h"

template <>
struct eng::EnumNames<eng::AnimatorFlag::Property> {
    static constexpr std::array names{"position", "scale", "color"};
};

namespace eng {

void FieldCodec<AnimatorFlag>::read(AnimatorFlag& v, const Json& j, LoadContext& c) {
    detail::expect(j.is_object() && j.contains("name"), c,
                   "an object {\"name\", \"property\", \"on\", \"duration\"}");
    auto sub = [&](const char* key, auto& field) {
        if (!j.contains(key)) return;
        c.path.push_back(key);
        FieldCodec<std::decay_t<decltype(field)>>::read(field, j[key], c);
        c.path.pop_back();
    };
    sub("name", v.name);
    // The property must be read before "on", because it decides whether "on" is parsed as a colour
    // or as a vector.
    sub("property", v.property);
    sub("duration", v.duration);
    if (j.contains("on")) {
        if (v.property == AnimatorFlag::Property::Color)
            sub("on", v.onColor);
        else
            sub("on", v.on);
    }
}

Json FieldCodec<AnimatorFlag>::write(const AnimatorFlag& v) {
    Json j{{"name", v.name},
           {"property", FieldCodec<AnimatorFlag::Property>::write(v.property)},
           {"duration", v.duration}};
    j["on"] = v.property == AnimatorFlag::Property::Color ? FieldCodec<Color>::write(v.onColor)
                                                          : FieldCodec<Vec3>::write(v.on);
    return j;
}

// A component that places the object itself takes precedence over the transform, matching the
// target that apply() writes to. Its position has no depth, so z is 0.
Vec3 Animator::currentVec(const AnimatorFlag& f) const {
    if (f.property == AnimatorFlag::Property::Scale) return transform().localScale();
    for (const auto& c : object().components())
        if (auto* p = dynamic_cast<const Placement*>(c.get())) {
            const Vec2 v = p->placedPosition();
            return {v.x, v.y, 0};
        }
    return transform().localPosition();
}

Color Animator::currentColor() const {
    for (const auto& c : object().components())
        if (auto* t = dynamic_cast<const Tintable*>(c.get())) return t->tint();
    return Color::white();
}

// Replaces every track, which drops tweens in progress, and records what the object shows now as
// the value to return to. Called in the middle of a tween, it would record a half-way value as the
// rest.
void Animator::takeRest() {
    tracks_.assign(flags.size(), Track{});
    for (size_t i = 0; i < flags.size(); ++i) {
        tracks_[i].offValue = currentVec(flags[i]);
        tracks_[i].offColor = currentColor();
    }
}

void Animator::start() {
    captureRest();
}

bool Animator::getBool(std::string_view name) const {
    for (const auto& [n, v] : values_)
        if (n == name) return v;
    return false;
}

void Animator::setBool(std::string_view name, bool value) {
    // A flag may be set before start() has run, and begin() needs a track for each flag.
    captureRest();
    auto it = std::find_if(values_.begin(), values_.end(),
                           [&](const auto& entry) { return entry.first == name; });
    // A new name starts as false, so first setting it to false does nothing while setting it to
    // true starts the tween.
    if (it == values_.end()) it = values_.emplace(values_.end(), std::string(name), false);
    const bool old = it->second;
    // Stored before begin(), since a flag without duration is applied there at once and apply()
    // looks the value up again.
    it->second = value;
    if (old == value) return;
    // Several flags may share a name, so one boolean can drive a scale and a colour together.
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i].name == name) begin(i);
}

// Starts from the value shown now rather than the rest or "on" value, so a flag reversed half-way
// turns back without a jump. A duration of zero or less is finished here, which keeps that track
// out of the division in update().
void Animator::begin(size_t i) {
    Track& t = tracks_[i];
    t.from = currentVec(flags[i]);
    t.fromColor = currentColor();
    t.elapsed = 0;
    t.running = true;
    if (flags[i].duration <= 0) {
        apply(i, 1);
        t.running = false;
    }
}

void Animator::apply(size_t i, float k) {
    const AnimatorFlag& f = flags[i];
    const Track& t = tracks_[i];
    const bool on = getBool(f.name);
    // For example, k = 0.25 gives 0.15625 and k = 0.5 gives 0.5.
    const float e = k * k * (3 - 2 * k);  // ease in and out
    if (f.property == AnimatorFlag::Property::Color) {
        const Color to = on ? f.onColor : t.offColor;
        const Color c{
            t.fromColor.r + (to.r - t.fromColor.r) * e, t.fromColor.g + (to.g - t.fromColor.g) * e,
            t.fromColor.b + (to.b - t.fromColor.b) * e, t.fromColor.a + (to.a - t.fromColor.a) * e};
        // Each tintable component gets the colour, although currentColor() reads only the first
        // one.
        for (const auto& comp : object().components())
            if (auto* tint = dynamic_cast<Tintable*>(comp.get())) tint->setTint(c);
        return;
    }
    const Vec3 to = on ? f.on : t.offValue;
    const Vec3 v = t.from + (to - t.from) * e;
    if (f.property == AnimatorFlag::Property::Scale) {
        transform().setLocalScale(v);
        return;
    }
    for (const auto& comp : object().components())
        if (auto* p = dynamic_cast<Placement*>(comp.get())) {
            p->setPlacedPosition(v.xy());
            return;
        }
    transform().setLocalPosition(v);
}

void Animator::update() {
    const Time& time = scene().time();
    const float dt = unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    // Both sizes are checked because `flags` is public and may have been resized since the tracks
    // were taken.
    for (size_t i = 0; i < tracks_.size() && i < flags.size(); ++i) {
        Track& t = tracks_[i];
        if (!t.running) continue;
        t.elapsed += dt;
        // The clamp makes the last step land exactly on the target, however long the frame was.
        const float k = std::clamp(t.elapsed / flags[i].duration, 0.0f, 1.0f);
        apply(i, k);
        if (k >= 1) t.running = false;
    }
}

}  // namespace eng
