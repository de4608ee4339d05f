#pragma once
// Text drawn onto a Canvas from a TrueType font found on the system at bake time. A missing font
// leaves the font empty: drawing then does nothing and widths read 0, so sprites still bake.
#include "tools/bake_assets/Canvas.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct stbtt_fontinfo;

namespace bake {

/// The first file called `fileName` under the user's and the system's font folders, or "".
std::string findSystemFont(std::string_view fileName);

enum class Align { Left, Center, Right };

class Font {
public:
    Font();
    ~Font();
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;

    /// Reads a .ttf file; false (and the font stays empty) when it cannot be read or parsed.
    bool load(const std::string& path);
    bool loaded() const { return info_ != nullptr; }

    /// Advance width in pixels of `text` at `size` pixels (em height).
    float width(std::string_view text, float size) const;
    /// Draws one line with its visual centre line at `centerY`; `x` is the left edge, the centre or
    /// the right edge according to `align`.
    void draw(Canvas& canvas, std::string_view text, float x, float centerY, float size, const Color& color,
              Align align = Align::Center) const;
    /// Like draw, but shrinks the size so the line fits in `maxWidth` pixels.
    void drawFitted(Canvas& canvas, std::string_view text, float x, float centerY, float size, float maxWidth,
                    const Color& color, Align align = Align::Center) const;

private:
    std::vector<unsigned char> bytes_;
    std::unique_ptr<stbtt_fontinfo> info_;
};

} // namespace bake
