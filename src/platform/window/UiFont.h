// A TrueType font for the UI, read once from its file, and the glyph atlases baked from it: one per pixel
// size bucket, Latin-1 (space to ÿ). Texts are drawn from the bucket nearest above their size and scaled
// down a little, so a handful of atlases serves every size of the HUD. No GL here: the renderer uploads the
// atlases.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ns {

class UiFont {
public:
    static constexpr char32_t kFirst = 32;
    static constexpr char32_t kLast = 255;
    static constexpr std::size_t kGlyphs = kLast - kFirst + 1;
    // Pixel heights of the atlases; a text bigger than the last uses it scaled up.
    static constexpr std::array<int, 7> kBuckets = {12, 18, 26, 36, 50, 70, 100};

    struct Glyph {
        // The glyph's quad relative to the pen on the baseline, in the bucket's pixels, y up.
        float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
        // Texture coordinates in the atlas (v = 0 is the atlas's first row).
        float u0 = 0.f, v0 = 0.f, u1 = 0.f, v1 = 0.f;
        float advance = 0.f;
        bool visible = false;
    };

    struct Atlas {
        int pixelSize = 0;
        int width = 0, height = 0;
        std::vector<std::uint8_t> coverage; // width * height, one byte a texel, first row first
        std::array<Glyph, kGlyphs> glyphs{};
        // Above the baseline, below it (negative) and the gap to the next line, in the bucket's pixels.
        float ascent = 0.f, descent = 0.f, lineGap = 0.f;
    };

    // Reads the font file; throws std::runtime_error naming the path when it is missing or not a font.
    explicit UiFont(std::string path);
    ~UiFont();
    UiFont(const UiFont&) = delete;
    UiFont& operator=(const UiFont&) = delete;

    const std::string& path() const { return path_; }
    Atlas bake(int pixelSize) const;

    // The bucket index a text of `pixelSize` is drawn from.
    static std::size_t bucketFor(float pixelSize);
    // The glyph slot of a code point; characters outside the atlas show as '?'.
    static std::size_t slot(char32_t c) { return (c >= kFirst && c <= kLast) ? c - kFirst : '?' - kFirst; }

private:
    struct Impl;
    std::string path_;
    std::vector<unsigned char> data_;
    std::unique_ptr<Impl> impl_;
};

} // namespace ns
