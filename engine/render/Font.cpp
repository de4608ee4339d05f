/*
 * Bakes a TrueType font into a square glyph texture with stb_truetype, lays text out against it
 * and finds font files on disk. create() packs two fixed character ranges and keeps their metrics
 * beside the pixels in Impl; layout() then decodes UTF-8, looks each character up in those metrics
 * and emits positioned quads. Since layout() reads the metrics and the atlas size but not the
 * pixels, it still works after releasePixels(). The stb implementations are compiled into this
 * translation unit as static functions.
 */
#include "engine/render/Font.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// Codepoint ranges baked into every atlas: printable ASCII and printable Latin-1.
constexpr int kAsciiFirst = 32;
// 32 + 95 - 1 = 126, the '~'; 127 is a control character and is left out.
constexpr int kAsciiCount = 95;
constexpr int kLatinFirst = 160;
// 160 + 96 - 1 = 255, the last Latin-1 codepoint.
constexpr int kLatinCount = 96;

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes read as U+FFFD.
std::uint32_t nextCodepoint(std::string_view s, std::size_t& i) {
    // The cast matters where char is signed: a byte such as 0xC3 would be negative and pass for
    // ASCII in the test below.
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = 0;
    std::uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it starts the next character; a newline after a
        // cut-off sequence still ends its line. For a good pair, C3 A9: cp starts as 3, then (3 <<
        // 6) | 0x29 = 233, the é.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}
} // namespace

struct FontAtlas::Impl {
    int width = 0;
    int height = 0;
    float pixelHeight = 0.0f;
    float ascent = 0.0f;   // pixels above the baseline
    float lineHeight = 0.0f;
    std::vector<std::uint8_t> rgba;
    stbtt_packedchar ascii[kAsciiCount];
    stbtt_packedchar latin[kLatinCount];

    // Hands back both the table and the index in it, since stbtt_GetPackedQuad wants them apart.
    // 'A' (65) gives ascii[33], é (233) gives latin[73], and a codepoint in neither range gives
    // ascii[31], the '?'.
    const stbtt_packedchar* glyph(std::uint32_t cp, int& index, const stbtt_packedchar*& table) const {
        if (cp >= kAsciiFirst && cp < kAsciiFirst + kAsciiCount) {
            index = static_cast<int>(cp) - kAsciiFirst;
            table = ascii;
        } else if (cp >= kLatinFirst && cp < kLatinFirst + kLatinCount) {
            index = static_cast<int>(cp) - kLatinFirst;
            table = latin;
        } else {
            index = '?' - kAsciiFirst;
            table = ascii;
        }
        return &table[index];
    }
};

FontAtlas::FontAtlas(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::create(const std::vector<std::uint8_t>& ttf, float pixelHeight,
                                             std::string& error) {
    // The size is tested first so that the header is not read from a shorter buffer.
    if (ttf.size() < 12 || stbtt_GetFontOffsetForIndex(ttf.data(), 0) < 0) {
        error = "font data is not a TrueType font";
        return nullptr;
    }
    // Points into `ttf` but lives only in this call; the atlas keeps no reference to the font
    // data.
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "font data is not a TrueType font";
        return nullptr;
    }
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(pixelHeight >= 4.0f && pixelHeight <= 512.0f)) {
        error = str("font size ", pixelHeight, " px is outside 4..512");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->pixelHeight = pixelHeight;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    impl->ascent = static_cast<float>(ascent) * scale;
    // stb gives descent as a negative number below the baseline, so subtracting it adds its depth.
    impl->lineHeight = static_cast<float>(ascent - descent + gap) * scale;

    // Grow the atlas until every glyph fits; 2× oversampling horizontally keeps small text crisp.
    std::vector<std::uint8_t> alpha;
    // Tries 256, 512, 1024, 2048 and 4096. The buffer is zeroed for each try, so nothing of a
    // failed packing remains.
    for (int side = 256; side <= 4096; side *= 2) {
        alpha.assign(static_cast<std::size_t>(side) * side, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, alpha.data(), side, side, 0, 1, nullptr)) break;
        stbtt_PackSetOversampling(&pack, pixelHeight < 40.0f ? 2 : 1, 1);
        stbtt_pack_range ranges[2] = {};
        ranges[0].font_size = pixelHeight;
        ranges[0].first_unicode_codepoint_in_range = kAsciiFirst;
        ranges[0].num_chars = kAsciiCount;
        ranges[0].chardata_for_range = impl->ascii;
        ranges[1].font_size = pixelHeight;
        ranges[1].first_unicode_codepoint_in_range = kLatinFirst;
        ranges[1].num_chars = kLatinCount;
        ranges[1].chardata_for_range = impl->latin;
        const int ok = stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges, 2);
        stbtt_PackEnd(&pack);
        if (ok) {
            impl->width = side;
            impl->height = side;
            break;
        }
    }
    // width is set only after a successful packing, so 0 covers both glyphs that do not fit and a
    // packer that could not start.
    if (impl->width == 0) {
        error = str("font glyphs at ", pixelHeight, " px do not fit an atlas");
        return nullptr;
    }
    // Colour is white even where alpha is 0, so smooth filtering at glyph edges does not blend in
    // a dark fringe.
    impl->rgba.resize(alpha.size() * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        impl->rgba[i * 4 + 0] = 255;
        impl->rgba[i * 4 + 1] = 255;
        impl->rgba[i * 4 + 2] = 255;
        impl->rgba[i * 4 + 3] = alpha[i];
    }
    return std::unique_ptr<FontAtlas>(new FontAtlas(std::move(impl)));
}

int FontAtlas::width() const { return impl_->width; }
int FontAtlas::height() const { return impl_->height; }
const std::vector<std::uint8_t>& FontAtlas::rgba() const { return impl_->rgba; }
// Swapping with an empty vector gives the memory back; clear() would keep the capacity.
void FontAtlas::releasePixels() { std::vector<std::uint8_t>().swap(impl_->rgba); }
float FontAtlas::pixelHeight() const { return impl_->pixelHeight; }
float FontAtlas::lineHeight() const { return impl_->lineHeight; }

// Appends to `out` without clearing it, and shifts only the quads it added itself.
void FontAtlas::layout(std::string_view utf8, TextAlign align, std::vector<GlyphQuad>& out,
                       glm::vec2* extent) const {
    const Impl& f = *impl_;
    float widest = 0.0f;
    int lines = 0;
    std::size_t i = 0;
    // The <= lets the loop run once for empty text and once more after a final newline: ""
    // measures one line high and "a\n" two.
    while (i <= utf8.size()) {
        // One line at a time, so it can be shifted for its alignment once its width is known.
        const std::size_t lineStart = out.size();
        float x = 0.0f;
        const float baseline = f.ascent + static_cast<float>(lines) * f.lineHeight;
        while (i < utf8.size() && utf8[i] != '\n') {
            const std::uint32_t cp = nextCodepoint(utf8, i);
            if (cp == '\r') continue;
            int index = 0;
            const stbtt_packedchar* table = nullptr;
            f.glyph(cp, index, table);
            float y = baseline;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(table, f.width, f.height, index, &x, &y, &q, 0);
            // A quad without area, as a blank glyph gives, is dropped, but stbtt_GetPackedQuad has
            // already moved x on by its advance.
            if (q.x1 > q.x0 && q.y1 > q.y0) out.push_back({{q.x0, q.y0}, {q.x1, q.y1}, {q.s0, q.t0}, {q.s1, q.t1}});
        }
        ++lines;
        widest = std::max(widest, x);
        const float shift = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? -x * 0.5f : -x;
        for (std::size_t g = lineStart; g < out.size(); ++g) {
            out[g].p0.x += shift;
            out[g].p1.x += shift;
        }
        ++i; // past the '\n' (or past the end, which ends the loop)
    }
    if (extent) *extent = {widest, static_cast<float>(lines) * f.lineHeight};
}

// Directories are searched in the order they are added, so a user's font wins over a system font
// of the same name. The name must match the whole file name exactly.
std::string findSystemFont(std::string_view fileName) {
    namespace fs = std::filesystem;
    std::vector<fs::path> roots;
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) roots.emplace_back(fs::path(home) / "fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        roots.emplace_back(fs::path(home) / ".local/share/fonts");
        roots.emplace_back(fs::path(home) / ".fonts");
    }
    std::string dataDirs = "/usr/local/share:/usr/share";
    if (const char* dirs = std::getenv("XDG_DATA_DIRS"); dirs && *dirs) dataDirs = dirs;
    std::size_t start = 0;
    while (start <= dataDirs.size()) {
        // The last entry has no ':' after it; the clamp turns npos into the string's end, and
        // start then passes the end and stops the loop. Empty entries, as in "a::b", are skipped.
        const std::size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
        if (end > start) roots.emplace_back(fs::path(dataDirs.substr(start, end - start)) / "fonts");
        start = end + 1;
    }
    for (const fs::path& root : roots) {
        // The error_code overloads report a missing or unreadable directory without throwing; the
        // search then goes on with the next root.
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), last;
             !ec && it != last; it.increment(ec)) {
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
        }
    }
    return {};
}

} // namespace engine
