#pragma once
/// Pieces the interface pictures share: coins, stars, locks, bevelled slabs, icon glyphs,
/// badges and the small prize drawings.
#include <functional>
#include <map>
#include <numbers>
#include <string>

#include "tools/art/sprite.h"

namespace art::ui {

inline constexpr double kPi = std::numbers::pi;
inline const Rgb kGold = Rgb::hex(0xf7c531);
inline const Rgb kSilver = Rgb::hex(0xc8d2dc);
inline const Rgb kWhite = Rgb::hex(0xffffff);
inline const Rgb kDark = Rgb::hex(0x2b2a33);

/// Icon glyphs: white shapes with a dark outline, 96 pixels square, to sit on buttons.
using Glyph = std::function<void(Pen&)>;

Sprite sprite(std::string name, int w, int h, std::function<void(Pen&)> draw);
void coin(Pen& p, double cx, double cy, double r);
void starShape(Pen& p, double cx, double cy, double r, const Rgb& c);
void padlock(Pen& p, double cx, double cy, double s);
void check(Pen& p, double cx, double cy, double s, const Rgb& c);
/// A rounded bevelled slab, the base of every button and panel. `border` is the corner
/// radius plus the outline, so the nine-slice border of the picture is `border` pixels.
void slab(Pen& p, double w, double h, double radius, const Rgb& c, double outline);
Sprite button(const std::string& name, unsigned colour);
Sprite glyph(const std::string& name, Glyph g);
void glyphFill(Pen& p);
void arrowArc(Pen& p, double cx, double cy, double r, double from, double to);
void potion(Pen& p, double cx, double cy, double s, const Rgb& c);
void shirt(Pen& p, double cx, double cy, double s, const Rgb& c);
void swordIcon(Pen& p, double cx, double cy, double s);
Sprite badge(const std::string& name, int size, unsigned colour,
             std::function<void(Pen&, double)> inner);
void shieldShape(Pen& p, double cx, double cy, double s, const Rgb& c);
void snowflake(Pen& p, double cx, double cy, double r, const Rgb& c, double width);
void bricks(Pen& p, double x, double y, double w, double h, const Rgb& c);
void skull(Pen& p, double cx, double cy, double s);
void trophy(Pen& p, double cx, double cy, double s);
void bolt(Pen& p, double x, double y, double s, const Rgb& c);
/// The prize wheel: eight sectors; the one landing under the top pointer after the wheel
/// turns clockwise by A degrees is the sector centred A degrees anticlockwise from the top.
/// 360/315/225/135: coins, 270: a costume, 180: a weapon, 90: three power-ups, 45: one.
void wheel(Pen& p, const std::map<int, int>& coins);

/// The menu and battle icon glyphs (icons.cpp).
void addIcons(Registry& out);
/// The prize wheel, power-up and quest pictures (rewards.cpp).
void addRewards(Registry& out, const CatalogueHints& hints);

}  // namespace art::ui
