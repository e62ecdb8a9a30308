#pragma once
/// Circular saws that spin and go round a closed path of corners at 5 units per second,
/// in a straight line towards their current target `test`. A saw counts as at a corner
/// when the whole-number parts (towards zero) of its x and y equal the corner's; being at
/// any corner makes that corner's successor the target (after the last, the first).
/// A saw standing exactly on its target does not move that frame. Corners that are not
/// set are left out of the path.
#include <vector>

#include "engine/scene/reflection.h"

/// What both saws do; they differ in how their corners are given and in which match
/// wins when the saw is at two corners at once.
class SawPath : public eng::Component {
  public:
    float speed = 0;        // spin rate: degrees per second / 100, clockwise when positive
    eng::Vec2 pos;          // offset from the target, as of this frame
    eng::Ref<eng::Object> test;  // the current target

  protected:
    void begin(const std::vector<eng::Object*>& corners);
    void step(const std::vector<eng::Object*>& corners, bool firstMatchWins);
};

/// Four corners, `Point1` to `Point4`; the first corner the saw is at wins.
class Saw : public SawPath {
    ENG_COMPONENT(Saw)
  public:
    eng::Ref<eng::Object> Point1, Point2, Point3, Point4;

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<Saw>& t);

  private:
    std::vector<eng::Object*> corners() const;
};

/// Any number of corners in `Point`; the last corner the saw is at wins.
class Saw2 : public SawPath {
    ENG_COMPONENT(Saw2)
  public:
    std::vector<eng::Ref<eng::Object>> Point;

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<Saw2>& t);

  private:
    std::vector<eng::Object*> corners() const;
};
