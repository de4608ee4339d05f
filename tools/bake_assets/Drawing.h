#pragma once
// The game's recurring interface pieces, drawn in one style: dark translucent rounded panels, white
// bold titles, round buttons, padlocks, ticks, gun silhouettes and small landscapes.
#include "tools/bake_assets/Canvas.h"
#include "tools/bake_assets/Text.h"

#include <string>

namespace bake {

/// The fonts every sprite uses. Either may be empty when the system has no DejaVu fonts.
struct Fonts {
    Font bold;
    Font regular;
};

/// The palette, sRGB.
namespace palette {
inline const Color backing = Color::hex(0x000000, 0.55f); ///< panel backing: black at 55 %
inline const Color white = Color::hex(0xFFFFFF);
inline const Color blue = Color::hex(0x1E88E5);  ///< friendly interface accent
inline const Color amber = Color::hex(0xFFB300); ///< warnings, selection
inline const Color green = Color::hex(0x43A047); ///< health, success
inline const Color red = Color::hex(0xE53935);   ///< low health, fire, failure
inline const Color skyTop = Color::hex(0x9CC3E6);
inline const Color horizon = Color::hex(0xDCE8F0);
inline const Color grass = Color::hex(0x6E8B3D);
inline const Color dryGrass = Color::hex(0xA39A5B);
inline const Color earth = Color::hex(0x8A6A45);
inline const Color rock = Color::hex(0x7D7A74);
inline const Color steel = Color::hex(0x5A5F66);
inline const Color sleeper = Color::hex(0x6B4A2E);
inline const Color trainGreen = Color::hex(0x2F5D3A);
inline const Color cream = Color::hex(0xE8DFC4);
inline const Color olive = Color::hex(0x5B6B35);
inline const Color sand = Color::hex(0xB59B6A);
inline const Color marking = Color::hex(0xB3261E);
} // namespace palette

/// A rounded panel on the dark backing with a thin accent bar along its top edge and a faint rim.
void panel(Canvas& c, float x, float y, float w, float h, const Color& accent);
/// A panel filling the canvas with a title (bold, white) in its top band and an optional body line.
void titledPanel(Canvas& c, const Fonts& f, const std::string& title, const std::string& body, const Color& accent);
/// A flat round button filling the canvas: `fill` with a lighter rim; `pressed` is darker and
/// slightly smaller, so the two states read as up and down.
void roundButton(Canvas& c, const Color& fill, bool pressed);
/// A rounded label button filling the canvas with `label` centred.
void labelButton(Canvas& c, const Fonts& f, const std::string& label, const Color& fill);

void padlock(Canvas& c, float cx, float cy, float size, const Color& color);
void tick(Canvas& c, float cx, float cy, float size, float thickness, const Color& color);
void cross(Canvas& c, float cx, float cy, float size, float thickness, const Color& color);
/// A solid triangle pointing left (dir −1) or right (dir +1).
void arrowHead(Canvas& c, float cx, float cy, float size, int dir, const Color& color);
void star(Canvas& c, float cx, float cy, float radius, const Color& color);

/// A gun seen from the side inside the box (x, y, w, h). `barrels` 1–6, `length` 0–1 scales the
/// barrel, `heavy` adds a shield and a tripod (the mounted anti-aircraft gun).
struct GunShape {
    int barrels = 1;
    float length = 0.6f;
    bool heavy = false;
    Color body = palette::steel;
};
void gunSilhouette(Canvas& c, float x, float y, float w, float h, const GunShape& gun);

/// A small flat landscape with sky, hills, a railway line and trees, varied by `variant` so each
/// level's stretch of the route looks different.
void landscape(Canvas& c, int variant);

} // namespace bake
