/*
 * Finds a font file in the usual Linux font folders, parses it with stb_truetype and blends its
 * glyphs onto a canvas. `findSystemFont` supplies a path for `Font::load`, which keeps the file's
 * bytes because the parsed info points into them. Measuring and drawing both decode UTF-8 into
 * code points and add up the same advances and kerning, so alignment computed from `width` matches
 * what `draw` puts down. Both do nothing useful until a load has succeeded.
 */
#include "tools/bake_assets/Text.h"

#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace bake {

namespace {

/// Decodes UTF-8 into code points; a malformed byte reads as '?'.
std::vector<int> codepoints(std::string_view text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of bytes that follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text also becomes '?'. Only one byte is skipped, so
        // decoding resumes at the very next one.
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size())) {
            out.push_back('?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, and each following byte adds six. For C3
        // A9, extra is 1 and the mask 0x1F, giving 3, then 3 * 64 + 41 = 233, which is "é".
        int cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace

// Roots are searched in order, the user's folders before the system's, and the first root holding
// a match wins; the lexical choice applies only within one root.
std::string findSystemFont(std::string_view fileName) {
    namespace fs = std::filesystem;
    std::vector<fs::path> roots;
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) roots.emplace_back(fs::path(home) / "fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        roots.emplace_back(fs::path(home) / ".local/share/fonts");
        roots.emplace_back(fs::path(home) / ".fonts");
    }
    std::string dataDirs = "/usr/local/share:/usr/share";
    // A nonempty XDG_DATA_DIRS replaces the default folders instead of adding to them.
    if (const char* dirs = std::getenv("XDG_DATA_DIRS"); dirs && *dirs) dataDirs = dirs;
    for (std::size_t start = 0; start <= dataDirs.size();) {
        // With no further colon, `find` returns npos and the end is clamped to the string's
        // length, so the next start lies past it and the loop ends. Empty entries are skipped:
        // "/a::/b" yields just "/a" and "/b".
        const std::size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
        if (end > start) roots.emplace_back(fs::path(dataDirs.substr(start, end - start)) / "fonts");
        start = end + 1;
    }
    for (const fs::path& root : roots) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        // Directory order is not fixed; take the lexically first match so every run picks the same file.
        std::string best;
        // The error-code overloads keep an unreadable folder from throwing; an error ends this
        // root's walk with the best match so far.
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), last;
             !ec && it != last; it.increment(ec)) {
            if (it->path().filename() == fileName && it->is_regular_file(ec)) {
                if (best.empty() || it->path().string() < best) best = it->path().string();
            }
        }
        if (!best.empty()) return best;
    }
    return {};
}

// These are defined here because destroying the unique_ptr needs the complete `stbtt_fontinfo`,
// which the header only declares. Moving is sound because the vector hands over its buffer, so the
// info's pointer into the bytes stays valid.
Font::Font() = default;
Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

bool Font::load(const std::string& path) {
    // Dropped before the bytes are replaced, since the old info points into them. It is set again
    // only after parsing succeeds, so a failed reload leaves the font empty rather than keeping
    // the previous one.
    info_.reset();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto info = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info.get(), bytes_.data(), offset)) return false;
    info_ = std::move(info);
    return true;
}

float Font::width(std::string_view text, float size) const {
    if (!info_) return 0;
    const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), size);
    const std::vector<int> cps = codepoints(text);
    float w = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(info_.get(), cps[i], &advance, &bearing);
        w += static_cast<float>(advance) * scale;
        if (i + 1 < cps.size()) w += static_cast<float>(stbtt_GetCodepointKernAdvance(info_.get(), cps[i], cps[i + 1])) * scale;
    }
    return w;
}

void Font::draw(Canvas& canvas, std::string_view text, float x, float centerY, float size, const Color& color,
                Align align) const {
    if (!info_) return;
    const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), size);
    const float w = width(text, size);
    // For x = 100 and a width of 40, the pen starts at 100, 80 or 60 for left, centre or right.
    float penX = align == Align::Left ? x : align == Align::Center ? x - w / 2 : x - w;
    // Centre on the cap height (the height of "H"), which is what the eye reads as the text's middle.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBox(info_.get(), 'H', &x0, &y0, &x1, &y1);
    // Font units grow upwards and canvas rows downwards, so the baseline lies half a cap height
    // below the centre: 14 pixel capitals centred on 50 stand on 57.
    const float baseline = centerY + static_cast<float>(y1) * scale / 2;
    const std::vector<int> cps = codepoints(text);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        // The glyph is rasterised at the pen's fractional position and then placed at its whole
        // pixel, which keeps letter spacing from being rounded. Both parts must come from the same
        // floor.
        const float fracX = penX - std::floor(penX);
        const float fracY = baseline - std::floor(baseline);
        int bw = 0, bh = 0, ox = 0, oy = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmapSubpixel(info_.get(), scale, scale, fracX, fracY, cps[i], &bw,
                                                                 &bh, &ox, &oy);
        // A glyph without an outline, such as a space, may have no bitmap; the pen still advances
        // below.
        if (bitmap) {
            const int baseX = static_cast<int>(std::floor(penX)) + ox;
            const int baseY = static_cast<int>(std::floor(baseline)) + oy;
            for (int row = 0; row < bh; ++row)
                for (int col = 0; col < bw; ++col)
                    canvas.blendPixel(baseX + col, baseY + row, color,
                                      static_cast<float>(bitmap[row * bw + col]) / 255.0f);
            stbtt_FreeBitmap(bitmap, nullptr);
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(info_.get(), cps[i], &advance, &bearing);
        penX += static_cast<float>(advance) * scale;
        if (i + 1 < cps.size())
            penX += static_cast<float>(stbtt_GetCodepointKernAdvance(info_.get(), cps[i], cps[i + 1])) * scale;
    }
}

void Font::drawFitted(Canvas& canvas, std::string_view text, float x, float centerY, float size, float maxWidth,
                      const Color& color, Align align) const {
    const float w = width(text, size);
    // Width grows linearly with size, so one scaling is enough: text 300 wide at size 40 drops to
    // size 20 for a limit of 150. Text that already fits is never enlarged.
    if (w > maxWidth && w > 0) size *= maxWidth / w;
    draw(canvas, text, x, centerY, size, color, align);
}

} // namespace bake
