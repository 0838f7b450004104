/*
 * Keeps GL textures by name, with a white 1 x 1 texture for names that are empty or unknown.
 * Images, gradients and the built-in patterns all go through add, which flips the rows, uploads
 * them, sets wrapping and filtering, and records the colours of the middle column. The containers
 * keyed by name or GL id describe the same textures, so add updates them together. The GL context
 * must be current from construction to destruction, and add and setAnisotropy change the texture
 * bound to the active unit.
 */
#include "platform/window/TextureSet.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace ns {

namespace {

// Clamps first and then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1.2 gives
// 255.
std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// A small integer hash: repeatable noise for the procedural textures.
float noise(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow by definition, so the large products give the same
    // result everywhere.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    // The shifts fold high bits down into the low ones, which matters because only the low 16 bits
    // are kept.
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The result lies in 0..1, both ends included.
    return static_cast<float>(h & 0xffffu) / 65535.f;
}

// A square, opaque RGBA picture to paint on. set does not check its coordinates, so callers stay
// within 0..size - 1.
struct Canvas {
    int size;
    std::vector<std::uint8_t> px;
    explicit Canvas(int n) : size(n), px(static_cast<std::size_t>(n * n * 4)) {}
    void set(int x, int y, float r, float g, float b) {
        std::uint8_t* p = &px[static_cast<std::size_t>((y * size + x) * 4)];
        p[0] = byte(r), p[1] = byte(g), p[2] = byte(b), p[3] = 255;
    }
};

// The smaller levels by a 2 x 2 box filter, made here: the software renderer's own mipmap generation
// compiles a shader on first use, which costs a visible fraction of a second at start.
void uploadMipmaps(int width, int height, std::vector<std::uint8_t> level) {
    // Counts the levels uploaded after the base image. The target texture must already be bound.
    int level0 = 0;
    // Runs down to 1 x 1: a 64 x 64 image gets levels 32, 16, 8, 4, 2 and 1, so the last level is
    // 6. A 1 x 1 image gets none.
    while (width > 1 || height > 1) {
        const int w = std::max(1, width / 2), h = std::max(1, height / 2);
        std::vector<std::uint8_t> next(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) {
                            // The clamp acts when a side is already 1: that row or column is then
                            // read twice, so there are still four samples to divide by.
                            const int sx = std::min(width - 1, x * 2 + dx), sy = std::min(height - 1, y * 2 + dy);
                            sum += level[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                                          static_cast<std::size_t>(sx)) *
                                             4 +
                                         static_cast<std::size_t>(c)];
                        }
                    // Adding 2 rounds to nearest: one sample of 255 and three of 0 give 257 / 4 =
                    // 64. Four samples of 255 give 255, so the byte cannot overflow.
                    next[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 +
                         static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
                }
        glTexImage2D(GL_TEXTURE_2D, ++level0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        width = w, height = h;
        level = std::move(next);
    }
    // Tells GL where the chain ends. It also keeps larger level numbers out of use when a smaller
    // image replaces a bigger one under the same name.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level0);
}

} // namespace

TextureSet::TextureSet(Log& log) : log_(log) {
    // The limit may be queried only where the extension exists; elsewhere GL would report an
    // error.
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
        GLfloat most = 0.f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        maxAnisotropy_ = most;
    }
    const std::uint8_t w[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, w);
    // GL's default minifying filter expects mipmaps, and this texture has a single level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Comes last because add reads maxAnisotropy_.
    addDefaults();
}

TextureSet::~TextureSet() {
    for (auto& [name, id] : textures_)
        glDeleteTextures(1, &id);
    glDeleteTextures(1, &white_);
}

void TextureSet::add(const std::string& name, int width, int height, const std::uint8_t* rgba, Options o) {
    if (width <= 0 || height <= 0 || !rgba)
        throw std::invalid_argument("texture '" + name + "': size " + std::to_string(width) + " x " +
                                    std::to_string(height) + (rgba ? "" : " without pixels") + " cannot be made");
    // GL's first row is v = 0, the bottom: flip the top-first rows on the way in.
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    // Image row 0 ends up last: with height 3, the buffer's row 0 is the image's row 2.
    std::vector<std::uint8_t> flipped(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba + static_cast<std::size_t>(height - 1 - y) * rowBytes, rowBytes,
                    flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes));

    GLuint id = 0;
    auto it = textures_.find(name);
    // A known name keeps its GL id and only the contents are replaced, so ids handed out by find
    // earlier show the new image.
    if (it != textures_.end()) {
        id = it->second;
    } else {
        glGenTextures(1, &id);
        textures_.emplace(name, id);
    }
    std::vector<Color>& column = columns_[name];
    column.resize(static_cast<std::size_t>(height));
    // u = 0.5 falls on the middle texel of an odd width, halfway between the middle two of an even one.
    const int left = (width - 1) / 2, right = width / 2;
    // The column is taken from the flipped rows, so entry 0 is the bottom. Width 5 reads texel 2
    // twice, width 4 reads texels 1 and 2; dividing by 510, twice 255, both averages the pair and
    // scales it to 0..1.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* a = &flipped[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(left) * 4];
        const std::uint8_t* b = &flipped[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(right) * 4];
        column[static_cast<std::size_t>(y)] = {(a[0] + b[0]) / 510.f, (a[1] + b[1]) / 510.f, (a[2] + b[2]) / 510.f,
                                               (a[3] + b[3]) / 510.f};
    }
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const GLint wrap = o.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (o.smooth) {
        // Works on the texture bound above and fills in the levels that the mipmap filter below
        // needs to be complete.
        uploadMipmaps(width, height, flipped);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // Limits sampling to the base image, since a reused id may still hold smaller levels from
        // a smooth upload.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    // Only what tiles across the world's surfaces is seen at grazing angles; a sprite or a sky faces the view,
    // and filtering it anisotropically would only cost (a software renderer samples such a texture on a
    // much slower path).
    if (o.smooth && o.repeat) {
        // setAnisotropy walks this set later, so a changed setting reaches textures that already
        // exist.
        anisotropic_.insert(id);
    } else {
        // The same name may have been added with other options before.
        anisotropic_.erase(id);
    }
    // The value 1 is written out too, as it resets a reused texture that was filtered
    // anisotropically.
    if (maxAnisotropy_ > 1.f)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        anisotropic_.count(id) ? std::clamp(anisotropy_, 1.f, maxAnisotropy_) : 1.f);
    warned_.erase(name);
}

void TextureSet::addGradient(const std::string& name, Color bottom, Color horizon, Color top) {
    constexpr int kRows = 64;
    std::vector<std::uint8_t> px(kRows * 4);
    for (int row = 0; row < kRows; ++row) {
        // Row 0 is the top of the image.
        float v = 1.f - (static_cast<float>(row) + 0.5f) / kRows;
        // v is taken at the middle of each row, 0.992 for row 0 and 0.008 for row 63. Both halves
        // meet in the horizon colour at v = 0.5, and t runs from 0 to 1 within each.
        Color a = v < 0.5f ? bottom : horizon, b = v < 0.5f ? horizon : top;
        float t = v < 0.5f ? v / 0.5f : (v - 0.5f) / 0.5f;
        // The horizon band is narrow and the zenith broad, as a real sky looks.
        t = v < 0.5f ? std::pow(t, 4.f) : std::sqrt(t);
        // The curves above give 0.5^4 = 0.06 at v = 0.25, still close to the bottom colour, and
        // sqrt(0.5) = 0.71 at v = 0.75, already mostly the top colour.
        std::uint8_t* p = &px[static_cast<std::size_t>(row * 4)];
        p[0] = byte(a.r + (b.r - a.r) * t), p[1] = byte(a.g + (b.g - a.g) * t), p[2] = byte(a.b + (b.b - a.b) * t);
        p[3] = byte(a.a + (b.a - a.a) * t);
    }
    // One texel of width is enough, because the colour changes only with height.
    add(name, 1, kRows, px.data(), Options{false, true});
}

void TextureSet::setAnisotropy(float samples) {
    // Remembered even where the extension is missing or no texture uses it yet; add applies it to
    // later ones. A request for 16 with a limit of 8 sets 8.
    anisotropy_ = std::max(1.f, samples);
    if (maxAnisotropy_ <= 1.f) return;
    for (GLuint id : anisotropic_) {
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::clamp(anisotropy_, 1.f, maxAnisotropy_));
    }
}

// Compares the names one by one, and unlike find it neither warns nor falls back.
bool TextureSet::has(std::string_view name) const {
    for (const auto& [n, id] : textures_)
        if (n == name) return true;
    return false;
}

GLuint TextureSet::find(const std::string& name) {
    // An empty name asks for no texture, so it gets white without a warning.
    if (name.empty()) return white_;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    // insert reports true only for a name not yet in the set, so a texture missing on every draw
    // is logged once.
    if (warned_.insert(name).second) log_.warning("texture '" + name + "' is not in the texture set; drawn untextured");
    return white_;
}

const std::vector<Color>& TextureSet::middleColumn(const std::string& name) const {
    // Static, so the reference returned for an unknown name stays valid after the call.
    static const std::vector<Color> kNone;
    auto it = columns_.find(name);
    return it != columns_.end() ? it->second : kNone;
}

void TextureSet::addDefaults() {
    constexpr int n = 64;
    {
        Canvas c(n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Squares of 8 texels, eight to a side. The even count lets the pattern continue
                // across the edge when the texture repeats.
                float v = ((x / 8 + y / 8) % 2) ? 0.85f : 0.35f;
                c.set(x, y, v, v, v);
            }
        add("checker", n, n, c.px.data(), Options{true, false});
    }
    {
        Canvas c(n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Fine noise per texel plus coarser noise: the integer division by 3 gives 3 x 3
                // texels the same value. g stays within 0.45..0.95.
                float g = 0.45f + 0.35f * noise(x, y, 1) + 0.15f * noise(x / 3, y / 3, 2);
                c.set(x, y, g * 0.95f, g * 0.9f, g * 0.82f);
            }
        add("gravel", n, n, c.px.data());
    }
    {
        Canvas c(n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // g runs from 0.75 to 1.05, and the factors below bring each channel under 1
                // again.
                float g = 0.75f + 0.2f * noise(x, y, 3) + 0.1f * noise(x / 4, y / 4, 4);
                c.set(x, y, 0.36f * g, 0.62f * g, 0.25f * g);
            }
        add("grass", n, n, c.px.data());
    }
    {
        Canvas c(n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Planks across, grain along them.
                float grain = 0.85f + 0.15f * std::sin(static_cast<float>(x) * 0.6f + 3.f * noise(x / 8, y, 5));
                // Every 16th row is darkened, which divides the 64 rows into four planks.
                float seam = (y % 16 == 0) ? 0.6f : 1.f;
                float g = grain * seam;
                c.set(x, y, 0.55f * g, 0.38f * g, 0.22f * g);
            }
        add("wood", n, n, c.px.data());
    }
    // The colours go in from the bottom up: below the horizon, at it, and overhead.
    addGradient("sky", Color(0.55f, 0.6f, 0.62f), Color(0.82f, 0.88f, 0.93f), Color(0.32f, 0.55f, 0.86f));
}

} // namespace ns
