/*
 * Loads a TrueType file into memory and rasterises its Latin-1 glyphs into one-byte coverage
 * atlases on request. The constructor reads and checks the file; bake() then packs the glyphs with
 * stb_truetype at one pixel height and records each one's quad, texture coordinates and advance.
 * It changes no member, so every call gives an independent atlas that the caller owns. bucketFor()
 * picks which of the fixed heights a text should use.
 */
#include "platform/window/UiFont.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ns {

struct UiFont::Impl {
    // stb keeps a pointer into the font bytes here, so data_ must stay unchanged for as long as
    // the font is used.
    stbtt_fontinfo info{};
};

UiFont::UiFont(std::string path) : path_(std::move(path)), impl_(std::make_unique<Impl>()) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) throw std::runtime_error("UI font: cannot open font file \"" + path_ + "\"");
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (data_.empty() || offset < 0 || !stbtt_InitFont(&impl_->info, data_.data(), offset))
        throw std::runtime_error("UI font: \"" + path_ + "\" is not a TrueType font");
}

// Defined here because unique_ptr needs the complete Impl to delete it.
UiFont::~UiFont() = default;

std::size_t UiFont::bucketFor(float pixelSize) {
    // A text up to 5% above a bucket still uses it: 12.6 takes 12, while 13 goes on to 18.
    for (std::size_t i = 0; i < kBuckets.size(); ++i)
        if (pixelSize <= static_cast<float>(kBuckets[i]) * 1.05f) return i;
    return kBuckets.size() - 1;
}

UiFont::Atlas UiFont::bake(int pixelSize) const {
    Atlas a;
    a.pixelSize = pixelSize;
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(pixelSize));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
    a.ascent = static_cast<float>(asc) * scale;
    a.descent = static_cast<float>(desc) * scale;
    a.lineGap = static_cast<float>(gap) * scale;

    // Small sizes are sampled twice across for smoother edges; big ones need no help.
    const unsigned over = pixelSize < 40 ? 2 : 1;
    std::array<stbtt_packedchar, kGlyphs> packed{};
    // Start from an estimate of the area the glyphs need and grow until they fit.
    const double cell = (pixelSize + 2.0) * (pixelSize + 2.0) * over * 0.75;
    // For 12 pixels a cell is 14 * 14 * 2 * 0.75 = 294, times 224 glyphs 65856, just over 256 *
    // 256, so side becomes 512 and the first try is 512 x 256.
    int side = 64;
    while (static_cast<double>(side) * side < cell * static_cast<double>(kGlyphs))
        side *= 2;
    for (int w = side, h = side / 2;; h < w ? h *= 2 : w *= 2) {
        a.coverage.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        stbtt_pack_context ctx;
        if (!stbtt_PackBegin(&ctx, a.coverage.data(), w, h, 0, 1, nullptr))
            throw std::runtime_error("UI font: cannot pack \"" + path_ + "\"");
        stbtt_PackSetOversampling(&ctx, over, 1);
        int ok = stbtt_PackFontRange(&ctx, data_.data(), 0, static_cast<float>(pixelSize), static_cast<int>(kFirst),
                                     static_cast<int>(kGlyphs), packed.data());
        stbtt_PackEnd(&ctx);
        // Zero means at least one glyph found no room; the loop then doubles the shorter side, or
        // the width when both are equal.
        if (ok) {
            a.width = w;
            a.height = h;
            break;
        }
        if (w > 8192) throw std::runtime_error("UI font: glyphs of \"" + path_ + "\" do not fit an atlas");
    }
    std::array<bool, kGlyphs> missing{};
    for (std::size_t i = 0; i < kGlyphs; ++i) {
        float x = 0.f, y = 0.f;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(packed.data(), a.width, a.height, static_cast<int>(i), &x, &y, &q, 0);
        Glyph& g = a.glyphs[i];
        // stb measures y downwards from the baseline; the UI measures up.
        g = {q.x0, -q.y1, q.x1, -q.y0, q.s0, q.t0, q.s1, q.t1, x, q.x1 > q.x0 && q.y1 > q.y0};
        // A code point the font lacks (and the control characters 127..159) would show as an empty box.
        char32_t c = kFirst + static_cast<char32_t>(i);
        missing[i] = (c >= 127 && c < 160) || stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c)) == 0;
    }
    // A second pass, since '?' has its own quad only after the first one has reached it.
    for (std::size_t i = 0; i < kGlyphs; ++i)
        if (missing[i]) a.glyphs[i] = a.glyphs['?' - kFirst];
    return a;
}

} // namespace ns
