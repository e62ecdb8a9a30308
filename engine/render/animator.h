#pragma once
/// Boolean flags, each mapped to a short tween: while a flag is true the object eases to
/// the flag's "on" value (position, scale or colour), and back to the value it had when
/// the animator started once the flag is false again.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/scene/reflection.h"

namespace eng {

struct AnimatorFlag {
    enum class Property { Position, Scale, Color };
    std::string name;
    Property property = Property::Position;
    Vec3 on;        // position or scale while the flag is true
    Color onColor;  // colour while the flag is true
    float duration = 0.25f;
};

template <>
struct FieldCodec<AnimatorFlag> {
    static void read(AnimatorFlag& v, const Json& j, LoadContext& c);
    static Json write(const AnimatorFlag& v);
};

class Animator : public Component {
    ENG_COMPONENT(Animator)
  public:
    std::vector<AnimatorFlag> flags;
    bool unscaledTime = false;  // menus that must move while the game is paused

    void setBool(std::string_view name, bool value);
    /// False for a flag never set.
    bool getBool(std::string_view name) const;

    void start() override;
    void update() override;

    static void describe(TypeInfo<Animator>& t) {
        t.field("flags", &Animator::flags).field("unscaledTime", &Animator::unscaledTime);
    }

  private:
    struct Track {
        Vec3 offValue, from;
        Color offColor, fromColor;
        float elapsed = 0;
        bool running = false;
    };
    /// Takes the rest values while the tracks do not match the flags (flags set every frame
    /// mostly find them taken).
    void captureRest() {
        if (tracks_.size() != flags.size()) takeRest();
    }
    void takeRest();
    void begin(size_t i);
    void apply(size_t i, float t);
    Vec3 currentVec(const AnimatorFlag& f) const;
    Color currentColor() const;

    // The flags set so far, in the order first set: an animator holds a handful, and its
    // owners set them every frame.
    std::vector<std::pair<std::string, bool>> values_;
    std::vector<Track> tracks_;
};

}  // namespace eng
