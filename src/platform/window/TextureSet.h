// The game's textures by name: what Material::mainTexture and the UI's sprite names refer to. The defaults
// are made in code at start ("checker", "gravel", "grass", "wood", "sky"); the UI and the app add their own
// with add(). A name nobody added is logged once and drawn untextured. Needs a current GL context.
#pragma once

#include "platform/render/Color.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ns {

class Log;

class TextureSet {
public:
    // `log` gets the unknown-name lines; it must outlive the set.
    explicit TextureSet(Log& log);
    ~TextureSet();
    TextureSet(const TextureSet&) = delete;
    TextureSet& operator=(const TextureSet&) = delete;

    struct Options {
        // Tiles across a surface (else clamped at the edges, as sprites and skies want).
        bool repeat = true;
        // Linear filtering with mipmaps (else nearest, for pixel-exact sprites).
        bool smooth = true;
    };

    // Adds or replaces a texture from RGBA8 pixels, top row first (as image files store them), so texture
    // coordinate v = 0 is the bottom edge. Throws std::invalid_argument naming the texture for a bad size.
    void add(const std::string& name, int width, int height, const std::uint8_t* rgba, Options options);
    void add(const std::string& name, int width, int height, const std::uint8_t* rgba) {
        add(name, width, height, rgba, Options{});
    }
    // A vertical gradient (bottom, horizon at the middle, top), for skies.
    void addGradient(const std::string& name, Color bottom, Color horizon, Color top);

    bool has(std::string_view name) const;
    // The texture's GL name; an unknown name answers white() after one log line. An empty name is white().
    GLuint find(const std::string& name);
    // 1 x 1 white: what an untextured surface samples, so one shader serves both.
    GLuint white() const { return white_; }
    // The texture's colours down its middle (u = 0.5, as linear filtering reads it there), bottom row first:
    // a sky's gradient, kept so its colours can be worked out without sampling. Empty for an unknown name.
    const std::vector<Color>& middleColumn(const std::string& name) const;

    // Anisotropic filtering of the smooth tiling textures, up to `samples` (1: none), where the driver has
    // it: sleepers and ballast seen at a grazing angle stay sharp without shimmering. Applies to textures
    // added later too; clamped ones (sprites, skies) go without.
    void setAnisotropy(float samples);
    float anisotropy() const { return anisotropy_; }

private:
    void addDefaults();

    Log& log_;
    GLuint white_ = 0;
    std::unordered_map<std::string, GLuint> textures_;
    std::unordered_map<std::string, std::vector<Color>> columns_;
    std::unordered_set<std::string> warned_;
    std::unordered_set<GLuint> anisotropic_;
    float anisotropy_ = 1.f;
    float maxAnisotropy_ = 0.f; // 0: the driver has no anisotropic filtering
};

} // namespace ns
