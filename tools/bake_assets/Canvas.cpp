/*
 * Draws shapes by measuring how far each nearby pixel centre lies from the shape's edge. The shape
 * methods pass a bounding box and a signed distance function to cover, which turns distance into
 * coverage, asks the paint for a colour and sends both to blendPixel. Pixels stay straight-alpha
 * floats while drawing goes on, and rgba8 rounds them to bytes at the end. Shapes composite over
 * what is there, so the order of calls decides what shows.
 */
#include "tools/bake_assets/Canvas.h"

#include <algorithm>
#include <cmath>

namespace bake {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

/// Signed distance from (px, py) to a rounded box centred at (cx, cy) with half sizes hw, hh.
float roundedBoxDistance(float px, float py, float cx, float cy, float hw, float hh, float r) {
    // The distance is taken to a box shrunk by r on each side, and r is subtracted at the end,
    // which rounds the corners. For hw = hh = 10 and r = 2 the centre gives qx = qy = -8 and a
    // result of -10.
    const float qx = std::fabs(px - cx) - hw + r;
    const float qy = std::fabs(py - cy) - hh + r;
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // Clamping t to the segment's ends is what gives strokes their round caps. A segment of zero
    // length takes t = 0 and acts as the point a, which avoids a division by zero.
    float t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0f;
    t = clamp01(t);
    const float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

} // namespace

Color Color::hex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Color Color::mix(const Color& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Color Color::shade(float f) const { return {clamp01(r * f), clamp01(g * f), clamp01(b * f), a}; }

Color Paint::at(float x, float y) const {
    if (!gradient) return from;
    const float dx = p1.x - p0.x, dy = p1.y - p0.y;
    const float len2 = dx * dx + dy * dy;
    // The point is projected onto the line from p0 to p1, and beyond either end the end colour
    // continues. Coincident points have no direction and give `from`.
    const float t = len2 > 0 ? clamp01(((x - p0.x) * dx + (y - p0.y) * dy) / len2) : 0.0f;
    return from.mix(to, t);
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, Color{0, 0, 0, 0}) {}

void Canvas::blendPixel(int x, int y, const Color& c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float sa = c.a * clamp01(coverage);
    if (sa <= 0) return;
    Color& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
    // Colours are weighted by their alpha and divided by the resulting alpha, because storage is
    // not premultiplied. Half opaque white over opaque black gives outA = 1 and r = 0.5; over a
    // clear pixel it gives outA = 0.5 and r = 1, so the white is not darkened.
    const float outA = sa + d.a * (1 - sa);
    if (outA <= 0) {
        d = {0, 0, 0, 0};
        return;
    }
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / outA;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / outA;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / outA;
    d.a = outA;
}

// The box must enclose the whole shape, since pixels beyond its margin are not visited; it may
// reach past the canvas. `distance` must be in pixels and negative inside.
template <class Distance>
void Canvas::cover(float x0, float y0, float x1, float y1, const Paint& paint, Distance distance) {
    // One pixel of margin so the antialiased edge is not cut off.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(width_, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(height_, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            // Sampling at the centre keeps edges on whole pixels sharp: for a left edge at x = 3,
            // pixel 3 has distance -0.5 and full coverage, pixel 2 has 0.5 and none.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // A distance of 0 is the edge: half covered; one pixel inside is fully covered.
            const float c = clamp01(0.5f - distance(px, py));
            if (c > 0) blendPixel(x, y, paint.at(px, py), c);
        }
    }
}

void Canvas::fill(const Paint& paint) {
    rect(0, 0, static_cast<float>(width_), static_cast<float>(height_), paint);
}

void Canvas::rect(float x, float y, float w, float h, const Paint& paint) { roundedRect(x, y, w, h, 0, paint); }

void Canvas::roundedRect(float x, float y, float w, float h, float radius, const Paint& paint) {
    // A corner cannot exceed half the shorter side: 40 by 10 with radius 20 uses 5, which gives
    // round ends.
    const float r = std::min(radius, std::min(w, h) / 2);
    cover(x, y, x + w, y + h, paint, [=](float px, float py) {
        return roundedBoxDistance(px, py, x + w / 2, y + h / 2, w / 2, h / 2, r);
    });
}

void Canvas::roundedRectOutline(float x, float y, float w, float h, float radius, float thickness,
                                const Paint& paint) {
    const float r = std::min(radius, std::min(w, h) / 2);
    const float half = thickness / 2;
    cover(x - half, y - half, x + w + half, y + h + half, paint, [=](float px, float py) {
        // The absolute value makes the edge the middle of the band, so a thickness of 4 covers 2
        // pixels on both sides.
        return std::fabs(roundedBoxDistance(px, py, x + w / 2, y + h / 2, w / 2, h / 2, r)) - half;
    });
}

void Canvas::circle(float cx, float cy, float radius, const Paint& paint) {
    cover(cx - radius, cy - radius, cx + radius, cy + radius, paint,
          [=](float px, float py) { return std::hypot(px - cx, py - cy) - radius; });
}

void Canvas::ring(float cx, float cy, float radius, float thickness, const Paint& paint) {
    const float outer = radius + thickness / 2;
    cover(cx - outer, cy - outer, cx + outer, cy + outer, paint,
          [=](float px, float py) { return std::fabs(std::hypot(px - cx, py - cy) - radius) - thickness / 2; });
}

void Canvas::line(float x0, float y0, float x1, float y1, float thickness, const Paint& paint) {
    const float half = thickness / 2;
    cover(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half, paint,
          [=](float px, float py) { return segmentDistance(px, py, x0, y0, x1, y1) - half; });
}

void Canvas::polygon(const std::vector<Point>& pts, const Paint& paint) {
    if (pts.size() < 3) return;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Point& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    cover(minX, minY, maxX, maxY, paint, [&pts](float px, float py) {
        // Distance to the nearest edge, negative inside (even-odd crossing test).
        float best = 1e30f;
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Point& a = pts[i];
            const Point& b = pts[j];
            best = std::min(best, segmentDistance(px, py, a.x, a.y, b.x, b.y));
            // Counts the edges a ray to the right crosses. The same strict comparison at both ends
            // counts a passed vertex once and skips horizontal edges, so b.y - a.y is not zero in
            // the division.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -best : best;
    });
}

void Canvas::greyOut(float amount, float darken) {
    for (Color& c : pixels_) {
        // Rec. 709 luma weights: perceived brightness of the colour.
        const float luma = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
        // The grey carries the pixel's own alpha, so neither the mix nor the shade changes
        // opacity.
        c = Color{c.r, c.g, c.b, c.a}.mix(Color{luma, luma, luma, c.a}, amount).shade(darken);
    }
}

std::vector<std::uint8_t> Canvas::rgba8() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Color& c = pixels_[i];
        // Fully transparent pixels carry no colour, so identical images encode to identical bytes.
        const bool clear = byte(c.a) == 0;
        // The test uses the rounded alpha, so 0.001 (0.255 of a step) also counts as clear and
        // loses its colour.
        out[i * 4 + 0] = clear ? 0 : byte(c.r);
        out[i * 4 + 1] = clear ? 0 : byte(c.g);
        out[i * 4 + 2] = clear ? 0 : byte(c.b);
        out[i * 4 + 3] = byte(c.a);
    }
    return out;
}

} // namespace bake
