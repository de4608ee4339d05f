/*
 * Composes panels, buttons, icons, gun pictures and route landscapes from the canvas's basic
 * shapes. Most measures are fractions of the given size or of the canvas, so a drawing scales with
 * its target, while a few borders and minimum widths are fixed in pixels. The functions paint from
 * back to front and later shapes cover earlier ones, so moving a call can hide a part. They keep
 * no state of their own between calls.
 */
#include "tools/bake_assets/Drawing.h"

#include <algorithm>
#include <cmath>

namespace bake {

namespace {
constexpr float kPi = 3.14159265f;
}

void panel(Canvas& c, float x, float y, float w, float h, const Color& accent) {
    const float radius = std::min(w, h) * 0.12f;
    c.roundedRect(x, y, w, h, radius, Paint::solid(palette::backing));
    // The accent bar sits inside the top edge, inset past the corner radius.
    const float bar = std::max(4.0f, h * 0.035f);
    c.roundedRect(x + radius, y + bar, w - 2 * radius, bar, bar / 2, Paint::solid(accent));
    // Half of the 2 pixel stroke lies outside its path, so the inset of 1.5 leaves half a pixel
    // free and the outline is not cut off when the panel fills the canvas.
    c.roundedRectOutline(x + 1.5f, y + 1.5f, w - 3, h - 3, radius, 2.0f, Paint::solid(palette::white.withAlpha(0.22f)));
}

void titledPanel(Canvas& c, const Fonts& f, const std::string& title, const std::string& body, const Color& accent) {
    const auto w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    panel(c, 0, 0, w, h, accent);
    // The cap is reached at a height of 320; the body size follows the title, so it stops growing
    // there too.
    const float titleSize = std::min(h * 0.2f, 64.0f);
    const float titleY = body.empty() ? h / 2 : h * 0.36f;
    f.bold.drawFitted(c, title, w / 2, titleY, titleSize, w * 0.86f, palette::white);
    if (!body.empty())
        f.regular.drawFitted(c, body, w / 2, h * 0.68f, titleSize * 0.55f, w * 0.86f, palette::white.withAlpha(0.9f));
}

void roundButton(Canvas& c, const Color& fill, bool pressed) {
    const auto w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The 2 pixel margin keeps the soft edge of the disc on the canvas. At 100 by 100, r is 48 and
    // the pressed radius about 45.
    const float r = std::min(w, h) / 2 - 2;
    // Pressed: 6 % smaller and darker, as if pushed into the screen.
    const float rr = pressed ? r * 0.94f : r;
    const Color base = pressed ? fill.shade(0.72f) : fill;
    c.circle(w / 2, h / 2, rr, Paint::solid(palette::backing));
    // The face is smaller than the backing disc, which leaves a rim around it. The gradient spans
    // the backing disc's height, so the face shows only the part from about 7 % to 93 % of it.
    c.circle(w / 2, h / 2, rr * 0.86f,
             Paint::vertical(base.mix(palette::white, 0.18f), base.shade(0.82f), h / 2 - rr, h / 2 + rr));
    // The width comes from r, not rr, so the ring does not get thinner when the button is pressed.
    c.ring(w / 2, h / 2, rr * 0.86f, std::max(3.0f, r * 0.05f), Paint::solid(palette::white.withAlpha(0.85f)));
}

void labelButton(Canvas& c, const Fonts& f, const std::string& label, const Color& fill) {
    const auto w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float radius = h * 0.3f;
    c.roundedRect(0, 0, w, h, radius, Paint::solid(palette::backing));
    // The border stays 6 pixels wide at any size, while the corners follow the height: 100 high
    // gives an outer radius of 30 and an inner one of 26.
    c.roundedRect(6, 6, w - 12, h - 12, radius - 4,
                  Paint::vertical(fill.mix(palette::white, 0.15f), fill.shade(0.8f), 6, h - 6));
    c.roundedRectOutline(6, 6, w - 12, h - 12, radius - 4, 3, Paint::solid(palette::white.withAlpha(0.8f)));
    f.bold.drawFitted(c, label, w / 2, h / 2, h * 0.4f, w - 48, palette::white);
}

void padlock(Canvas& c, float cx, float cy, float size, const Color& color) {
    // The parts are placed so that the whole icon is roughly centred on cy: at size 100 the body
    // runs from cy - 5 to cy + 45 and the shackle's outer top reaches cy - 43.5.
    const float bodyW = size * 0.7f, bodyH = size * 0.5f;
    const float bodyTop = cy - size * 0.05f;
    // The shackle: a thick arch above the body.
    const float sr = size * 0.22f, st = size * 0.09f;
    const float shackleY = bodyTop;
    // The leg starts on the body's top edge, so its lower round cap reaches into the body, which
    // is drawn later and closes the joint.
    c.line(cx - sr, shackleY, cx - sr, shackleY - size * 0.12f, st, Paint::solid(color));
    c.line(cx + sr, shackleY, cx + sr, shackleY - size * 0.12f, st, Paint::solid(color));
    const float archY = shackleY - size * 0.12f;
    const int steps = 16;
    for (int i = 0; i < steps; ++i) {
        // With y pointing down, angles from pi to 2 pi run over the top: the arch starts at the
        // left leg, is highest after step 8 and ends at the right leg. The round caps hide the
        // joints between the 16 pieces.
        const float a0 = kPi + kPi * static_cast<float>(i) / steps;
        const float a1 = kPi + kPi * static_cast<float>(i + 1) / steps;
        c.line(cx + sr * std::cos(a0), archY + sr * std::sin(a0), cx + sr * std::cos(a1), archY + sr * std::sin(a1),
               st, Paint::solid(color));
    }
    c.roundedRect(cx - bodyW / 2, bodyTop, bodyW, bodyH, size * 0.08f, Paint::solid(color));
    // Keyhole in the backing colour so it reads on any fill.
    const Color hole = Color::hex(0x202020);
    c.circle(cx, bodyTop + bodyH * 0.42f, size * 0.06f, Paint::solid(hole));
    // The slot starts at the centre of the round hole, so the two join without a gap.
    c.rect(cx - size * 0.025f, bodyTop + bodyH * 0.42f, size * 0.05f, bodyH * 0.32f, Paint::solid(hole));
}

void tick(Canvas& c, float cx, float cy, float size, float thickness, const Color& color) {
    c.line(cx - size * 0.4f, cy, cx - size * 0.12f, cy + size * 0.3f, thickness, Paint::solid(color));
    // Starts exactly where the short stroke ends, so the round caps form a clean corner.
    c.line(cx - size * 0.12f, cy + size * 0.3f, cx + size * 0.42f, cy - size * 0.32f, thickness, Paint::solid(color));
}

void cross(Canvas& c, float cx, float cy, float size, float thickness, const Color& color) {
    // `size` measures the centre lines; the caps add half the thickness. Size 20 with thickness 4
    // reaches 12 pixels from the centre along each axis.
    const float h = size / 2;
    c.line(cx - h, cy - h, cx + h, cy + h, thickness, Paint::solid(color));
    c.line(cx - h, cy + h, cx + h, cy - h, thickness, Paint::solid(color));
}

void arrowHead(Canvas& c, float cx, float cy, float size, int dir, const Color& color) {
    // `dir` scales the horizontal offsets: 1 points right and -1 left. A value of 0 would put all
    // three corners on one vertical line and leave no area.
    const float d = static_cast<float>(dir);
    c.polygon({{cx + d * size * 0.45f, cy}, {cx - d * size * 0.3f, cy - size * 0.5f}, {cx - d * size * 0.3f, cy + size * 0.5f}},
              Paint::solid(color));
}

void star(Canvas& c, float cx, float cy, float radius, const Color& color) {
    std::vector<Point> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up, as y points down, and moves 36 degrees per point. Even points lie on
        // the outer radius and odd ones on the inner, which gives five tips.
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5;
        const float r = i % 2 == 0 ? radius : radius * 0.45f;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    c.polygon(pts, Paint::solid(color));
}

void gunSilhouette(Canvas& c, float x, float y, float w, float h, const GunShape& gun) {
    const Color body = gun.body;
    const Color dark = body.shade(0.7f);
    const Color light = body.mix(palette::white, 0.25f);
    // The axis of the gun, from which the parts are placed vertically; the stock lies at the left
    // and the muzzle points right.
    const float midY = y + h * 0.45f;
    if (gun.heavy) {
        // Tripod and a shield plate behind the breech.
        c.line(x + w * 0.35f, midY + h * 0.1f, x + w * 0.15f, y + h * 0.95f, h * 0.05f, Paint::solid(dark));
        c.line(x + w * 0.35f, midY + h * 0.1f, x + w * 0.55f, y + h * 0.95f, h * 0.05f, Paint::solid(dark));
        c.line(x + w * 0.35f, midY + h * 0.1f, x + w * 0.35f, y + h * 0.95f, h * 0.05f, Paint::solid(dark));
        c.roundedRect(x + w * 0.3f, y + h * 0.08f, w * 0.07f, h * 0.55f, w * 0.02f, Paint::solid(palette::olive));
    }
    // Stock and grip.
    c.polygon({{x, midY - h * 0.05f}, {x + w * 0.22f, midY - h * 0.1f}, {x + w * 0.22f, midY + h * 0.1f}, {x + w * 0.03f, midY + h * 0.28f}},
              Paint::solid(palette::sleeper));
    c.polygon({{x + w * 0.3f, midY + h * 0.08f}, {x + w * 0.37f, midY + h * 0.08f}, {x + w * 0.34f, midY + h * 0.34f}, {x + w * 0.28f, midY + h * 0.34f}},
              Paint::solid(dark));
    // Receiver.
    c.roundedRect(x + w * 0.2f, midY - h * 0.14f, w * 0.3f, h * 0.24f, h * 0.04f,
                  Paint::vertical(light, dark, midY - h * 0.14f, midY + h * 0.1f));
    // Barrels: a cluster whose spread grows with their number; longer guns reach the right edge.
    const int n = std::clamp(gun.barrels, 1, 6);
    // Length 0 ends the barrels at 0.55 of the width and length 1 at 0.98.
    const float barrelEnd = x + w * (0.55f + 0.43f * std::clamp(gun.length, 0.0f, 1.0f));
    const float spread = h * 0.16f;
    for (int i = 0; i < n; ++i) {
        // Offsets run from minus half to plus half the spread: three barrels lie at -0.5, 0 and
        // 0.5 of it. A single barrel is handled apart because n - 1 would be zero.
        const float off = n == 1 ? 0 : spread * (static_cast<float>(i) / static_cast<float>(n - 1) - 0.5f);
        c.line(x + w * 0.48f, midY - h * 0.02f + off, barrelEnd, midY - h * 0.02f + off, h * (n > 3 ? 0.035f : 0.05f),
               Paint::solid(i % 2 == 0 ? dark : body));
    }
    if (n > 1) {
        // Barrel clamps of a rotary gun.
        c.roundedRect(x + w * 0.62f, midY - h * 0.02f - spread * 0.65f, w * 0.03f, spread * 1.3f, 2, Paint::solid(light));
        // Placed from the muzzle, so this clamp moves with the gun's length while the other stays
        // fixed.
        c.roundedRect(barrelEnd - w * 0.06f, midY - h * 0.02f - spread * 0.65f, w * 0.03f, spread * 1.3f, 2,
                      Paint::solid(light));
    }
    // Sight on top.
    c.rect(x + w * 0.3f, midY - h * 0.2f, w * 0.08f, h * 0.06f, Paint::solid(dark));
}

void landscape(Canvas& c, int variant) {
    const auto w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fill(Paint::vertical(palette::skyTop, palette::horizon, 0, h * 0.6f));
    // Ten stretches of the route cycle through four ground colours and differing hill shapes.
    const Color grounds[] = {palette::grass, palette::dryGrass, palette::earth, palette::rock};
    // `variant` must not be negative, since a negative remainder would index before the array.
    // Ground repeats every 4 variants and hill height every 3, so the pair repeats after 12:
    // variant 5 has dry grass and hills of 0.20 h.
    const Color ground = grounds[variant % 4];
    const Color far = ground.mix(palette::horizon, 0.55f);
    const float phase = static_cast<float>(variant) * 1.7f;
    const float hillHeight = h * (0.12f + 0.04f * static_cast<float>(variant % 3));
    // Both outlines start in the bottom left corner and end in the bottom right one, so the
    // polygon closes along the canvas's lower edge and fills everything under the crest.
    std::vector<Point> back{{0, h}}, front{{0, h}};
    for (int i = 0; i <= 32; ++i) {
        const float t = static_cast<float>(i) / 32;
        back.push_back({t * w, h * 0.5f - hillHeight * (0.6f + 0.4f * std::sin(t * 7 + phase))});
        front.push_back({t * w, h * 0.62f - hillHeight * 0.5f * (0.5f + 0.5f * std::sin(t * 4.3f + phase * 0.7f + 1))});
    }
    back.push_back({w, h});
    front.push_back({w, h});
    c.polygon(back, Paint::solid(far));
    c.polygon(front, Paint::vertical(ground.mix(palette::white, 0.08f), ground.shade(0.8f), h * 0.45f, h));
    // Trees: cone crowns on even variants, round crowns on odd ones.
    for (int i = 0; i < 5; ++i) {
        // The sine shifts a tree by at most 0.05 of the width, so the five stay between 0.03 and
        // 0.93 of it and at least 0.1 apart.
        const float tx = w * (0.08f + 0.2f * static_cast<float>(i) + 0.05f * std::sin(phase + static_cast<float>(i)));
        const float ty = h * 0.66f;
        const float s = h * (0.08f + 0.02f * static_cast<float>((i + variant) % 3));
        c.rect(tx - s * 0.08f, ty - s * 0.4f, s * 0.16f, s * 0.5f, Paint::solid(palette::sleeper));
        const Color crown = palette::trainGreen.mix(ground, 0.25f);
        if (variant % 2 == 0)
            c.polygon({{tx, ty - s * 1.6f}, {tx - s * 0.45f, ty - s * 0.3f}, {tx + s * 0.45f, ty - s * 0.3f}}, Paint::solid(crown));
        else
            c.circle(tx, ty - s * 0.8f, s * 0.5f, Paint::solid(crown));
    }
    // A landmark every third stretch: a farm house or a water tower.
    if (variant % 3 == 1) {
        // hx is the left wall and hy the ground line; the roof overhangs the walls by 0.1 s on
        // both sides.
        const float hx = w * 0.7f, hy = h * 0.64f, s = h * 0.12f;
        c.rect(hx, hy - s, s * 1.4f, s, Paint::solid(palette::cream));
        c.polygon({{hx - s * 0.1f, hy - s}, {hx + s * 0.7f, hy - s * 1.6f}, {hx + s * 1.5f, hy - s}}, Paint::solid(palette::marking));
    } else if (variant % 3 == 2) {
        // Here hx is the middle of the tower. The tank's bottom at hy - 0.95 s lies below the leg
        // tops at hy - s, so the legs meet it without a gap.
        const float hx = w * 0.72f, hy = h * 0.64f, s = h * 0.12f;
        c.line(hx - s * 0.3f, hy, hx - s * 0.2f, hy - s, s * 0.08f, Paint::solid(palette::sleeper));
        c.line(hx + s * 0.3f, hy, hx + s * 0.2f, hy - s, s * 0.08f, Paint::solid(palette::sleeper));
        c.roundedRect(hx - s * 0.45f, hy - s * 1.7f, s * 0.9f, s * 0.75f, s * 0.15f, Paint::solid(palette::steel));
    }
    // The railway: sleepers and two rails across the foreground.
    const float railY = h * 0.84f;
    for (float sx = 4; sx < w; sx += h * 0.06f)
        c.rect(sx, railY - h * 0.035f, h * 0.025f, h * 0.07f, Paint::solid(palette::sleeper));
    // Drawn after the sleepers so the rails lie on top. The two rails mirror each other around
    // railY, and the sleepers stick out 0.01 h beyond both.
    c.rect(0, railY - h * 0.025f, w, h * 0.012f, Paint::solid(palette::steel));
    c.rect(0, railY + h * 0.013f, w, h * 0.012f, Paint::solid(palette::steel));
}

} // namespace bake
