// Draws the UI over the frame with the current OpenGL 3.3 core context: every enabled screen-space Canvas in
// draw order (Canvas::drawOrderLess), each in hierarchy order, its Images (sprite or plain colour, tinted,
// sliced or filled) and Texts (DejaVu Sans, regular or bold, aligned and wrapped in their rectangles); then the
// older OverlayImage / OverlayText elements, placed in viewport units and ordered by their z. Buttons, sliders
// and scroll bars are drawn through their images. Layout comes from RectTransform and Canvas for the engine's
// Screen; the pixels are mapped onto the widthPx x heightPx viewport.
//
// Everything of a frame goes into one reused vertex buffer and is drawn with one call per run of the same
// texture, so a steady HUD allocates nothing per frame. Light texts get a soft drop shadow; a control held
// down by a pointer (EventSystem::pressedObject) is drawn darker. World-space
// canvases are not drawn here. The window calls draw() after the scene renderer, every frame.
#pragma once

#include "platform/render/Color.h"
#include "platform/render/Vec2.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiPictures.h"
#include "platform/window/UiFont.h"

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ns {

class Canvas;
class Component;
class Engine;
class GameObject;
class GlProgram;
class Image;
class Text;
class TextureSet;
class UiRegistry;

class UiRenderer {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    struct Fonts {
        std::string regular = kRegularFont;
        std::string bold = kBoldFont;
    };

    // What the last draw did, for tests and benchmarks.
    struct Stats {
        std::size_t vertices = 0;
        std::size_t drawCalls = 0;
    };

    // Needs a current GL 3.3 core context. Reads both fonts (std::runtime_error naming a missing file) and
    // bakes their atlases; the pictures the engine's UiPictures hand over go into `textures`, which must
    // outlive the renderer. Sprite names are texture names: any texture of the set can be drawn by an image.
    explicit UiRenderer(TextureSet& textures) : UiRenderer(textures, Fonts{}) {}
    UiRenderer(TextureSet& textures, const Fonts& fonts);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Paints the pictures of the engine's UiPictures not yet taken, on a worker thread; the next draw waits
    // for them. Calling it before a scene loads lets the painting overlap the load; draw calls it too.
    void startPainting(const Engine& engine);
    void draw(Engine& engine, int widthPx, int heightPx);

    // Adds or replaces a sprite: premultiplied RGBA, top row first; `border` texels stay unstretched when
    // an image is sliced.
    void addSprite(const std::string& name, int width, int height, const std::uint8_t* rgba, int border = 0);
    bool hasSprite(std::string_view name);

    const Stats& stats() const { return stats_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Batch {
        unsigned texture;
        int first;
        int count;
    };
    struct Sprite {
        unsigned texture = 0;
        int width = 0, height = 0, border = 0;
    };
    struct SpriteSize {
        int width = 0, height = 0, border = 0;
    };
    struct Line {
        std::size_t begin, end;
        float width;
    };
    // A quad in screen pixels: bottom-left, top-left, top-right, bottom-right.
    using Quad = std::array<Vec2, 4>;

    void drawTree(GameObject& object, Canvas& root);
    void drawImage(const Image& image, Canvas& root);
    void drawText(const Text& text, Canvas& root);
    void drawOverlays(Engine& engine, const UiRegistry& registry);
    // Lays `text` out in lines no wider than maxWidth (no limit when <= 0) at `pixelSize`, then emits it with
    // its block aligned in `box` (the box's corners in pixels; a point for an overlay).
    void emitText(std::string_view text, bool bold, float pixelSize, const Vec2& boxMin, const Vec2& boxMax,
                  float maxWidth, TextAnchor anchor, const Color& color);
    void uploadSprites();
    const UiFont::Atlas& atlas(std::size_t font, std::size_t bucket);
    // The texture (white for none; an unknown name is logged once by the set) and slicing of a sprite.
    Sprite sprite(const std::string& name);

    // Point (s, t) of a quad, 0..1 across and up.
    static Vec2 at(const Quad& q, float s, float t);
    // The part (s0, t0)..(s1, t1) of a quad with texture coordinates (u0, v0) at its bottom-left and (u1, v1)
    // at its top-right.
    void emitPart(const Quad& q, float s0, float t0, float s1, float t1, float u0, float v0, float u1, float v1,
                  const Color& c, unsigned texture);
    void emitRadial(const Quad& q, const Image& image, const Color& c, unsigned texture);
    void push(const Vec2& p, float u, float v, const Color& c, unsigned texture);

    Fonts fontPaths_;
    std::unique_ptr<UiFont> fonts_[2];
    // [font][bucket]
    std::array<std::array<UiFont::Atlas, UiFont::kBuckets.size()>, 2> atlases_;
    std::array<std::array<unsigned, UiFont::kBuckets.size()>, 2> atlasTextures_{};
    // Painted on a worker thread; uploaded at the first draw.
    std::future<std::vector<UiPictures::Picture>> painting_;
    // The painters already run, whichever engine handed them over: a later engine's own are still painted.
    std::vector<UiPictures::Painter> painted_;

    TextureSet& textures_;
    std::unique_ptr<GlProgram> program_;
    unsigned vao_ = 0, vbo_ = 0;
    int screenUniform_ = -1;
    std::size_t vboCapacity_ = 0;

    std::unordered_map<std::string, SpriteSize> sprites_;

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<Canvas*> canvases_;
    struct Overlay {
        float z;
        const Component* element;
        bool text;
    };
    std::vector<Overlay> overlays_;
    std::vector<Line> lines_;
    // What the first pointers hold pressed this frame: their images are drawn darker.
    std::array<const GameObject*, 10> pressed_{};
    Stats stats_;
};

} // namespace ns
