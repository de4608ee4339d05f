#pragma once
// A small RGBA drawing surface for baked sprites: antialiased shapes from signed distances, solid or
// linear-gradient paint, "over" compositing. Coordinates are pixels, origin top left, y down.
#include <cstdint>
#include <string>
#include <vector>

namespace bake {

/// Straight (not premultiplied) colour, each channel in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    /// From 0xRRGGBB and an opacity in [0, 1].
    static Color hex(std::uint32_t rgb, float alpha = 1.0f);
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Linear blend towards `other`; t = 0 gives this colour.
    Color mix(const Color& other, float t) const;
    /// Scales r, g, b by `f` (f < 1 darkens), clamped.
    Color shade(float f) const;
};

struct Point {
    float x = 0, y = 0;
};

/// What a shape is filled with: one colour, or a linear gradient from `from` at p0 to `to` at p1.
struct Paint {
    Color from;
    Color to;
    Point p0, p1;
    bool gradient = false;

    static Paint solid(Color c) { return {c, c, {}, {}, false}; }
    static Paint vertical(Color top, Color bottom, float y0, float y1) { return {top, bottom, {0, y0}, {0, y1}, true}; }
    static Paint linear(Color a, Color b, Point p0, Point p1) { return {a, b, p0, p1, true}; }
    Color at(float x, float y) const;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    /// Covers the whole canvas (over what is there).
    void fill(const Paint& paint);
    void rect(float x, float y, float w, float h, const Paint& paint);
    /// A rectangle with corners of `radius` pixels.
    void roundedRect(float x, float y, float w, float h, float radius, const Paint& paint);
    /// The outline of a rounded rectangle, `thickness` pixels wide, centred on its edge.
    void roundedRectOutline(float x, float y, float w, float h, float radius, float thickness, const Paint& paint);
    void circle(float cx, float cy, float radius, const Paint& paint);
    /// A circle outline `thickness` pixels wide centred on `radius`.
    void ring(float cx, float cy, float radius, float thickness, const Paint& paint);
    /// A stroke with round caps, `thickness` pixels wide.
    void line(float x0, float y0, float x1, float y1, float thickness, const Paint& paint);
    /// A simple (non self-intersecting) polygon, any winding.
    void polygon(const std::vector<Point>& points, const Paint& paint);
    /// Composites one pixel with coverage `cover` in [0, 1] (used by the text renderer).
    void blendPixel(int x, int y, const Color& c, float cover);
    /// Turns every pixel towards grey by `amount` in [0, 1] and darkens it by `darken` (locked look).
    void greyOut(float amount, float darken);

    /// RGBA8, rows top first, rounded to the nearest step.
    std::vector<std::uint8_t> rgba8() const;

private:
    template <class Distance>
    void cover(float x0, float y0, float x1, float y1, const Paint& paint, Distance distance);

    int width_;
    int height_;
    std::vector<Color> pixels_;
};

} // namespace bake
