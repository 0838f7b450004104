/*
 * Turns the canvases and screen overlays of an Engine into one list of textured, coloured
 * triangles each frame and draws it with a single shader. draw() walks the root canvases in draw
 * order, then the overlays; images and texts all end in push(), which appends vertices in screen
 * pixels (y up) and opens a new batch whenever the texture changes. The order of pushing is the
 * order of painting, as there is no depth test. Sprites may be painted on a worker thread, but are
 * uploaded on the calling thread, and glyph atlases are baked on first use. Everything that
 * touches GL needs the current context.
 */
#include "platform/window/UiRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayImage.h"
#include "platform/ui/OverlayText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistry.h"
#include "platform/window/GlProgram.h"
#include "platform/window/TextureSet.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <stdexcept>

namespace ns {

namespace {

// Positions arrive in screen pixels with the origin at the bottom left; on a screen 800 wide, x =
// 400 becomes 400 / 800 * 2 - 1 = 0, the middle.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Textures and vertex colours are premultiplied by alpha.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)";

// Used for an overlay text whose own font size is zero or negative.
constexpr float kOverlayFontSize = 16.f;
// A button that cannot be pressed is drawn greyed and half transparent; one held down, darker.
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
constexpr Color kPressedTint{0.72f, 0.72f, 0.72f, 1.f};

// Linear filtering only: texts are drawn from an atlas at most half again their size, which needs no mipmaps.
GLuint upload(int w, int h, GLenum format, const std::uint8_t* pixels) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Rows are tightly packed; GL's default of 4 would skip bytes after a one-byte-a-texel row
    // whose width is no multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint internal = format == GL_RED ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (format == GL_RED) {
        // Glyph coverage read as premultiplied white.
        const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    return tex;
}

Color times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The next code point of UTF-8 text at i (advanced past it); malformed bytes read as '?'.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    // The lead byte tells how many continuation bytes follow. For é, C3 A9: extra is 1, the mask
    // 0x1F leaves 3, and 3 * 64 + 0x29 = 233.
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return U'?';
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // i stays on the byte that broke the sequence, so it is read afresh as the next character.
        // The lead byte was already consumed, so callers' loops still move forward.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return U'?';
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

// The font's name only selects between the two loaded faces, and the match is case-sensitive.
bool isBold(const std::string& font) {
    return font.find("Bold") != std::string::npos;
}

} // namespace

// Slot 0 is the regular face and slot 1 the bold one, the same numbering emitText() uses. Either
// font throws if its file cannot be read.
UiRenderer::UiRenderer(TextureSet& textures, const Fonts& fonts) : fontPaths_(fonts), textures_(textures) {
    fonts_[0] = std::make_unique<UiFont>(fonts.regular);
    fonts_[1] = std::make_unique<UiFont>(fonts.bold);

    program_ = std::make_unique<GlProgram>("ui", kVertexShader, kFragmentShader);
    screenUniform_ = program_->uniform("uScreen");
    program_->use();
    // Unit 0 is the one draw() activates before binding the batches' textures.
    glUniform1i(program_->uniform("uTex"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Counted in vertices, not bytes; draw() doubles it when a frame needs more.
    vboCapacity_ = 4096;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so the bytes 0..255 reach the shader as 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // A font's atlas of a size bucket is baked the first time a text needs it (a few milliseconds), and kept.

    vertices_.reserve(vboCapacity_);
    // Only starting sizes: the lists are cleared, not freed, between frames, so their storage is
    // reused, and they grow if a frame needs more.
    batches_.reserve(256);
    canvases_.reserve(16);
    overlays_.reserve(64);
    lines_.reserve(32);
}

// Buckets that were never baked hold the name 0, which glDeleteTextures ignores.
UiRenderer::~UiRenderer() {
    for (auto& font : atlasTextures_)
        glDeleteTextures(static_cast<GLsizei>(font.size()), font.data());
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::addSprite(const std::string& name, int width, int height, const std::uint8_t* rgba, int border) {
    // Clamped at the edges, smooth with mipmaps: buttons are drawn a little smaller than their pictures.
    textures_.add(name, width, height, rgba, TextureSet::Options{false, true});
    sprites_[name] = {width, height, std::max(0, border)};
}

// Waits for a painting job still under way, so its pictures count as present. That also makes this
// a GL call.
bool UiRenderer::hasSprite(std::string_view name) {
    uploadSprites();
    return textures_.has(name);
}

// Starts the painters not yet run, each once: painted_ remembers them. While a job is pending
// nothing new starts; painters registered meanwhile are picked up by a later call, after
// uploadSprites() has collected the result.
void UiRenderer::startPainting(const Engine& engine) {
    const UiPictures* pictures = UiPictures::find(engine);
    if (!pictures || painting_.valid()) return;
    std::vector<UiPictures::Painter> painters;
    for (UiPictures::Painter p : pictures->painters())
        if (std::find(painted_.begin(), painted_.end(), p) == painted_.end()) painters.push_back(p);
    if (painters.empty()) return;
    painted_.insert(painted_.end(), painters.begin(), painters.end());
    // Painted on a worker thread, so the window opens at once; GL sees them on this thread at the next draw.
    painting_ = std::async(std::launch::async, [painters = std::move(painters)] {
        std::vector<UiPictures::Picture> out;
        for (UiPictures::Painter paint : painters)
            for (UiPictures::Picture& p : paint())
                out.push_back(std::move(p));
        return out;
    });
}

void UiRenderer::uploadSprites() {
    if (!painting_.valid()) return;
    // A sprite added by hand meanwhile keeps its own picture.
    for (const UiPictures::Picture& p : painting_.get())
        if (!sprites_.count(p.name)) addSprite(p.name, p.width, p.height, p.rgba.data(), p.border);
}

const UiFont::Atlas& UiRenderer::atlas(std::size_t font, std::size_t bucket) {
    UiFont::Atlas& a = atlases_[font][bucket];
    // A texture name of 0 marks a bucket not baked yet.
    if (!atlasTextures_[font][bucket]) {
        a = fonts_[font]->bake(UiFont::kBuckets[bucket]);
        atlasTextures_[font][bucket] = upload(a.width, a.height, GL_RED, a.coverage.data());
        // The pixels now live in the texture; only the glyph metrics are needed from here on.
        a.coverage.clear();
        a.coverage.shrink_to_fit();
    }
    return a;
}

UiRenderer::Sprite UiRenderer::sprite(const std::string& name) {
    // Any texture of the set serves as a sprite; only the UI's own pictures know their slicing border.
    Sprite sp;
    sp.texture = textures_.find(name);
    // Without an entry the border keeps its default, and drawImage() slices only when it is above
    // 0.
    if (auto it = sprites_.find(name); it != sprites_.end()) {
        sp.width = it->second.width;
        sp.height = it->second.height;
        sp.border = it->second.border;
    }
    return sp;
}

// Builds the whole frame's vertices first and touches GL's drawing state only afterwards. The
// viewport covers widthPx x heightPx, while positions are laid out in Screen's size, so the UI
// fills the window even where the two differ.
void UiRenderer::draw(Engine& engine, int widthPx, int heightPx) {
    startPainting(engine);
    uploadSprites();
    // Refilled each frame, so drawImage() never compares against an object pressed in an earlier
    // one; without an EventSystem nothing counts as pressed.
    pressed_.fill(nullptr);
    if (const auto* events = engine.system<EventSystem>())
        for (std::size_t id = 0; id < pressed_.size(); ++id)
            pressed_[id] = events->pressedObject(static_cast<int>(id));
    vertices_.clear();
    batches_.clear();
    const Screen& screen = Screen::of(engine);

    // Only root canvases are collected: a nested one is reached through its root's tree and would
    // otherwise be drawn twice.
    canvases_.clear();
    const UiRegistry* registry = UiRegistry::find(engine);
    if (registry)
        for (Canvas* c : registry->canvases.items())
            if (c->renderMode != CanvasRenderMode::WorldSpace && c->isRootCanvas()) canvases_.push_back(c);
    // Stable insertion sort: a handful of canvases, and std::stable_sort would allocate.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && Canvas::drawOrderLess(*canvases_[j], *canvases_[j - 1]); --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    for (Canvas* c : canvases_) {
        // Refreshed against this frame's screen before anything below the canvas asks for its
        // corners.
        c->refresh(screen);
        drawTree(c->gameObject(), *c);
    }
    if (registry) drawOverlays(engine, *registry);

    // Set before the early return, so an empty frame reports zeros rather than the previous
    // frame's counts.
    stats_ = {vertices_.size(), batches_.size()};
    if (vertices_.empty()) return;

    // The UI draws over a scene that has its own state, so these switches and the viewport are put
    // back at the end. The blend function, the active unit and its texture are not: later code has
    // to set its own.
    GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND),
              scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, widthPx, heightPx);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The source factor is one because colours are already multiplied by alpha; GL_SRC_ALPHA would
    // apply it twice and darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    program_->use();
    glUniform2f(screenUniform_, screen.size().x, screen.size().y);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Doubling keeps regrowth rare: 5000 vertices take the capacity from 4096 to 8192, where it
    // stays.
    if (vertices_.size() > vboCapacity_) {
        while (vboCapacity_ < vertices_.size())
            vboCapacity_ *= 2;
    }
    // Orphan last frame's storage so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    // Batches must keep their order, since later ones cover earlier ones; sorting them by texture
    // would change what is on top.
    for (const Batch& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);

    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    auto restore = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    restore(GL_DEPTH_TEST, depth);
    restore(GL_CULL_FACE, cull);
    restore(GL_BLEND, blend);
    restore(GL_SCISSOR_TEST, scissor);
}

// Draws an object before its children, and siblings in order, so children appear over their
// parent. An inactive object hides its whole subtree.
void UiRenderer::drawTree(GameObject& object, Canvas& root) {
    if (!object.activeInHierarchy()) return;
    // A disabled nested canvas hides everything below it; an enabled one is drawn as part of its
    // root and with the root's scale.
    if (&object != &root.gameObject())
        if (const Canvas* nested = object.getComponent<Canvas>(); nested && !nested->enabled()) return;
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        // The class ids tell them apart without a cast.
        if (c->isA<Image>())
            drawImage(static_cast<const Image&>(*c), root);
        else if (c->isA<Text>())
            drawText(static_cast<const Text&>(*c), root);
    }
    for (Transform* child : object.transform().children())
        drawTree(child->gameObject(), root);
}

// The point at fraction s across and t up a quad whose corners run bottom-left, top-left,
// top-right, bottom-right: (0, 1) gives q[1]. Blending the corners lets turned quads work like
// upright ones.
Vec2 UiRenderer::at(const Quad& q, float s, float t) {
    Vec2 bottom = Vec2::lerp(q[0], q[3], s), top = Vec2::lerp(q[1], q[2], s);
    return Vec2::lerp(bottom, top, t);
}

// Vertices join the last batch while the texture stays the same, so a run of glyphs is one draw
// call.
void UiRenderer::push(const Vec2& p, float u, float v, const Color& c, unsigned texture) {
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, static_cast<int>(vertices_.size()), 0});
    auto q = [](float x) { return static_cast<std::uint8_t>(std::lround(std::clamp(x, 0.f, 1.f) * 255.f)); };
    // Alpha is clamped before it multiplies the colour, so no channel exceeds it: white at alpha
    // 0.5 is stored as 128 in all four bytes.
    float a = std::clamp(c.a, 0.f, 1.f);
    vertices_.push_back({p.x, p.y, u, v, q(c.r * a), q(c.g * a), q(c.b * a), q(a)});
    ++batches_.back().count;
}

// Draws the part s0..s1, t0..t1 of a quad as two triangles. u0, v0 belong to its bottom-left
// corner and u1, v1 to its top-right, so a caller can flip the picture by swapping them.
void UiRenderer::emitPart(const Quad& q, float s0, float t0, float s1, float t1, float u0, float v0, float u1, float v1,
                          const Color& c, unsigned texture) {
    // Callers rely on empty parts vanishing here, such as a fill of 0 or a sliced middle with no
    // room left.
    if (s1 <= s0 || t1 <= t0) return;
    Vec2 bl = at(q, s0, t0), tl = at(q, s0, t1), tr = at(q, s1, t1), br = at(q, s1, t0);
    push(bl, u0, v0, c, texture);
    push(tl, u0, v1, c, texture);
    push(tr, u1, v1, c, texture);
    push(bl, u0, v0, c, texture);
    push(tr, u1, v1, c, texture);
    push(br, u1, v0, c, texture);
}

// Draws a pie-shaped part of the image as triangles that share the sweep's centre, worked out in
// the quad's 0..1 fractions. Angles are therefore those of a unit square, and stretch with the
// image.
void UiRenderer::emitRadial(const Quad& q, const Image& image, const Color& c, unsigned texture) {
    const float fill = image.fillAmount();
    if (fill <= 0.f) return;
    // The sweep's centre and the directions (degrees, counter-clockwise from +s) it covers inside the image.
    Vec2 centre{0.5f, 0.5f};
    float lo = 0.f, hi = 360.f;
    // Brings any origin into 0..3, negative ones included: -1 % 4 is -1, which becomes 3.
    const int o = ((image.fillOrigin % 4) + 4) % 4;
    switch (image.fillMethod) {
    case FillMethod::Radial90: {
        // Origins: bottom-left, top-left, top-right, bottom-right.
        static constexpr Vec2 corners[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
        // The first of the two sides that meet in the corner, counter-clockwise: from the top-left
        // the image spans -90 (down) to 0 (right).
        static constexpr float starts[4] = {0.f, -90.f, 180.f, 90.f};
        centre = corners[o];
        lo = starts[o];
        hi = lo + 90.f;
        break;
    }
    case FillMethod::Radial180: {
        // Origins: bottom, left, top, right edge.
        static constexpr Vec2 edges[4] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
        // Half a turn from each edge's middle: from the left edge the image spans -90 to 90.
        static constexpr float starts[4] = {0.f, -90.f, 180.f, 90.f};
        centre = edges[o];
        lo = starts[o];
        hi = lo + 180.f;
        break;
    }
    default: {
        // Origins: bottom, right, top, left.
        static constexpr float starts[4] = {-90.f, 0.f, 90.f, 180.f};
        lo = starts[o];
        hi = lo + 360.f;
        break;
    }
    }
    // With Radial90 from the bottom-left and a fill of 0.25 the sweep is 22.5 degrees: clockwise
    // it covers 67.5..90, counter-clockwise 0..22.5.
    const float sweep = (hi - lo) * fill;
    // Clockwise runs from the high end down; counter-clockwise from the low end up.
    float a0 = image.fillClockwise ? hi - sweep : lo, a1 = image.fillClockwise ? hi : lo + sweep;
    if (image.fillMethod == FillMethod::Radial360 && image.fillClockwise) {
        a0 = lo + 360.f - sweep;
        a1 = lo + 360.f;
    }
    // Break the sweep where it passes a corner: between breaks the edge it meets is straight.
    float angles[6];
    int n = 0;
    angles[n++] = a0;
    static constexpr Vec2 kCorners[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    for (const Vec2& k : kCorners) {
        Vec2 d = k - centre;
        // A corner that is itself the centre has no direction.
        if (d.magnitude() < 1e-6f) continue;
        float a = std::atan2(d.y, d.x) * 180.f / 3.14159265f;
        // Moves the angle into the turn that begins at a0, so it can be compared with a1: the
        // bottom-left corner seen from the middle is at -135, which for a0 = -90 becomes 225.
        while (a < a0)
            a += 360.f;
        while (a - 360.f >= a0)
            a -= 360.f;
        // Strictly inside, since the ends are in the list already.
        if (a > a0 && a < a1) angles[n++] = a;
    }
    angles[n++] = a1;
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && angles[j] < angles[j - 1]; --j)
            std::swap(angles[j], angles[j - 1]);
    auto edgePoint = [&](float deg) {
        float r = deg * 3.14159265f / 180.f;
        Vec2 d{std::cos(r), std::sin(r)};
        // The ray leaves the square at the nearest side it heads for. From the middle at 0 degrees
        // only the right side counts: t = 0.5, point (1, 0.5).
        float t = INFINITY;
        // The small thresholds matter when the centre lies on a side: at 90 degrees the cosine
        // comes out as a tiny number instead of 0, and dividing by it would put the hit at t = 0,
        // on the centre itself.
        if (d.x > 1e-6f) t = std::min(t, (1.f - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1.f - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
        if (!std::isfinite(t)) t = 0.f;
        return Vec2{std::clamp(centre.x + d.x * t, 0.f, 1.f), std::clamp(centre.y + d.y * t, 0.f, 1.f)};
    };
    // Texture coordinates equal the position in the quad, so the fill uncovers the picture without
    // stretching it.
    auto vertex = [&](const Vec2& st) { push(at(q, st.x, st.y), st.x, st.y, c, texture); };
    for (int i = 0; i + 1 < n; ++i) {
        if (angles[i + 1] - angles[i] < 1e-4f) continue;
        vertex(centre);
        vertex(edgePoint(angles[i]));
        vertex(edgePoint(angles[i + 1]));
    }
}

void UiRenderer::drawImage(const Image& image, Canvas& root) {
    const RectTransform* rt = image.rectTransform();
    if (!rt) return;
    Color c = image.color;
    // Disabled wins over pressed, so a button that cannot be used never darkens under a finger.
    if (const auto* button = image.getComponent<Button>(); button && !button->interactable)
        c = times(c, kDisabledTint);
    else if (image.shownPressed || std::find(pressed_.begin(), pressed_.end(), &image.gameObject()) != pressed_.end())
        c = times(c, kPressedTint);
    if (c.a <= 0.f) return;
    const Rect local = rt->rect();
    if (local.width <= 0.f || local.height <= 0.f) return;

    // Taken in the corner order that at() expects; each goes through the canvas to the screen, so
    // rotation and scale are already in the quad.
    const auto corners = rt->worldCorners();
    Quad q;
    for (int i = 0; i < 4; ++i) {
        Vec3 s = root.worldToScreenPoint(corners[static_cast<std::size_t>(i)], Screen::of(root.engine()));
        q[static_cast<std::size_t>(i)] = {s.x, s.y};
    }
    const Sprite sp = sprite(image.sprite);
    const unsigned tex = sp.texture;

    if (image.type == ImageType::Filled) {
        // The straight fills cut the quad and the texture at the same fraction. With 0.25 and
        // origin 1 the horizontal fill shows 0.75..1 of both, the right-hand quarter.
        const float f = image.fillAmount();
        switch (image.fillMethod) {
        case FillMethod::Horizontal:
            if (image.fillOrigin == 1)
                emitPart(q, 1.f - f, 0.f, 1.f, 1.f, 1.f - f, 0.f, 1.f, 1.f, c, tex);
            else
                emitPart(q, 0.f, 0.f, f, 1.f, 0.f, 0.f, f, 1.f, c, tex);
            return;
        case FillMethod::Vertical:
            if (image.fillOrigin == 1)
                emitPart(q, 0.f, 1.f - f, 1.f, 1.f, 0.f, 1.f - f, 1.f, 1.f, c, tex);
            else
                emitPart(q, 0.f, 0.f, 1.f, f, 0.f, 0.f, 1.f, f, c, tex);
            return;
        default:
            emitRadial(q, image, c, tex);
            return;
        }
    }
    if (image.type == ImageType::Sliced && sp.border > 0) {
        // The border keeps its size in canvas units (a texel a unit), scaled with the canvas, and never
        // takes more than half the image; where it must shrink it shrinks the same both ways, so rounded
        // corners stay round on a thin image.
        const float widthPx = std::max(1e-3f, (q[3] - q[0]).magnitude());
        const float heightPx = std::max(1e-3f, (q[1] - q[0]).magnitude());
        // A border of 12 on an image 100 units wide, drawn 200 pixels wide, gives 24 pixels; if it
        // is only 40 pixels high, the cap of half the height makes that 20.
        const float borderPx =
            std::min({sp.border * widthPx / std::max(1e-3f, local.width), widthPx * 0.5f, heightPx * 0.5f});
        const float bs = borderPx / widthPx, bt = borderPx / heightPx;
        const float bu = static_cast<float>(sp.border) / static_cast<float>(sp.width);
        const float bv = static_cast<float>(sp.border) / static_cast<float>(sp.height);
        // The middle of a side is the same all along, so where it is drawn shorter than it was painted only
        // as much of it is read as there are pixels: squeezed, it would be read from a smaller mipmap whose
        // blur spreads the edge past the corners' outline.
        const auto middle = [](float border, float pixels, float borderTexels, float texels) {
            // With 64 texels and a border of 12, 40 were painted between the corners. Drawn 20
            // pixels long, the span starts at 0.5 - 10 / 64 = 0.344 and ends at 0.656, which is 20
            // texels; drawn 40 or longer it starts at 12 / 64.
            const float painted = texels - 2.f * borderTexels, drawn = pixels * (1.f - 2.f * border);
            return drawn < painted ? 0.5f - 0.5f * std::max(0.f, drawn) / texels : borderTexels / texels;
        };
        const float mu = middle(bs, widthPx, static_cast<float>(sp.border), static_cast<float>(sp.width));
        const float mv = middle(bt, heightPx, static_cast<float>(sp.border), static_cast<float>(sp.height));
        const float s[4] = {0.f, bs, 1.f - bs, 1.f}, t[4] = {0.f, bt, 1.f - bt, 1.f};
        // Texture spans of the three columns and rows: the corners' own, the middle's as read.
        const float u[3][2] = {{0.f, bu}, {mu, 1.f - mu}, {1.f - bu, 1.f}};
        const float v[3][2] = {{0.f, bv}, {mv, 1.f - mv}, {1.f - bv, 1.f}};
        // When the border takes half a side, the middle column or row has no extent and emitPart()
        // drops it.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                emitPart(q, s[i], t[j], s[i + 1], t[j + 1], u[i][0], v[j][0], u[i][1], v[j][1], c, tex);
        return;
    }
    emitPart(q, 0.f, 0.f, 1.f, 1.f, 0.f, 0.f, 1.f, 1.f, c, tex);
}

// Lays the text out in the upright box around the rectangle's screen corners, so a rotated
// rectangle moves and sizes its text but does not turn it.
void UiRenderer::drawText(const Text& text, Canvas& root) {
    const RectTransform* rt = text.rectTransform();
    if (!rt || text.text.empty() || text.color.a <= 0.f || text.fontSize <= 0) return;
    const Rect local = rt->rect();
    const auto corners = rt->worldCorners();
    const Screen& screen = Screen::of(root.engine());
    Vec2 sc[4];
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (std::size_t i = 0; i < 4; ++i) {
        Vec3 s = root.worldToScreenPoint(corners[i], screen);
        sc[i] = {s.x, s.y};
        lo = {std::fmin(lo.x, s.x), std::fmin(lo.y, s.y)};
        hi = {std::fmax(hi.x, s.x), std::fmax(hi.y, s.y)};
    }
    // Canvas units to pixels, measured up the rectangle's side.
    const float k = local.height > 1e-3f ? (sc[1] - sc[0]).magnitude() / local.height : 1.f;
    const float px = static_cast<float>(text.fontSize) * k;
    emitText(text.text, isBold(text.font), px, lo, hi, text.wrap ? hi.x - lo.x : 0.f, text.alignment, text.color);
}

// Breaks the text into lines, places the block in the box by its anchor and emits one quad a
// visible glyph. A box of no size anchors the text at a point, and a maxWidth of 0 turns soft
// breaks off.
void UiRenderer::emitText(std::string_view str, bool bold, float pixelSize, const Vec2& boxMin, const Vec2& boxMax,
                          float maxWidth, TextAnchor anchor, const Color& color) {
    if (pixelSize < 1.f) return;
    const std::size_t f = bold ? 1 : 0, b = UiFont::bucketFor(pixelSize);
    const UiFont::Atlas& atlas = this->atlas(f, b);
    // Scales the bucket's metrics to the wanted size: 20 pixels uses bucket 26, so k is about
    // 0.77.
    const float k = pixelSize / static_cast<float>(atlas.pixelSize);
    const unsigned tex = atlasTextures_[f][b];
    auto advance = [&](char32_t cp) { return atlas.glyphs[UiFont::slot(cp)].advance * k; };

    // Lines: hard breaks at '\n'; with a width, soft breaks at the last space that keeps the line inside.
    lines_.clear();
    // Lines hold byte offsets into str, not character counts, and widths in pixels.
    std::size_t start = 0, i = 0, space = std::string_view::npos;
    float width = 0.f, widthAtSpace = 0.f;
    while (i < str.size()) {
        const std::size_t here = i;
        const char32_t cp = nextCodePoint(str, i);
        if (cp == U'\n') {
            lines_.push_back({start, here, width});
            start = i;
            width = 0.f;
            space = std::string_view::npos;
            continue;
        }
        const float a = advance(cp);
        // A space never causes a break itself; the width before it is kept, so a line broken there
        // is aligned without its trailing space.
        if (cp == U' ') {
            space = here;
            widthAtSpace = width;
        } else if (maxWidth > 0.f && width + a > maxWidth + 0.5f && space != std::string_view::npos) {
            lines_.push_back({start, space, widthAtSpace});
            // What follows the space has moved to the new line. With 10 pixels a character and a
            // limit of 60, "aaa bbb" breaks at the last b: the first line is 30 wide, and 60 - (30
            // + 10) = 20 carries over.
            width -= widthAtSpace + advance(U' ');
            start = space + 1;
            space = std::string_view::npos;
        }
        width += a;
    }
    // Always added, even when empty, so lines_.size() - 1 below cannot wrap around.
    lines_.push_back({start, str.size(), width});

    const float ascent = atlas.ascent * k, descent = atlas.descent * k;
    const float lineHeight = (atlas.ascent - atlas.descent + atlas.lineGap) * k;
    // Descent is negative, so subtracting it adds the depth below the last baseline.
    const float blockHeight = lineHeight * static_cast<float>(lines_.size() - 1) + ascent - descent;
    // Depends on TextAnchor listing its nine values row by row from the upper left.
    const int a = static_cast<int>(anchor);
    const int row = a / 3, column = a % 3; // row 0 upper, 1 middle, 2 lower; column 0 left, 1 centre, 2 right
    // The middle row centres the block: in a box from 0 to 100 a block of 40 starts at 70 and ends
    // at 30.
    float top = row == 0 ? boxMax.y : row == 1 ? (boxMin.y + boxMax.y + blockHeight) * 0.5f : boxMin.y + blockHeight;
    // Light texts get a soft dark shadow below-right, so they read over a bright sky as well as the ground.
    const bool shadow = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b > 0.6f;
    // One pixel at size 20, three at size 50, and never less than one.
    const float offset = std::max(1.f, std::round(pixelSize * 0.06f));
    // The shadow of the whole text goes down before any ink, so no shadow falls on a neighbouring
    // letter.
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
        const Color ink = pass == 0 ? Color{0.f, 0.f, 0.f, color.a * 0.55f} : color;
        const float dx = pass == 0 ? offset : 0.f, dy = pass == 0 ? -offset : 0.f;
        // Baselines and line starts sit on whole pixels, which keeps small glyphs crisp and the
        // lines evenly spaced.
        float baseline = std::round(top - ascent) + dy;
        for (const Line& line : lines_) {
            float x = column == 0   ? boxMin.x
                      : column == 1 ? (boxMin.x + boxMax.x - line.width) * 0.5f
                                    : boxMax.x - line.width;
            x = std::round(x) + dx;
            for (std::size_t j = line.begin; j < line.end;) {
                const char32_t cp = nextCodePoint(str, j);
                const UiFont::Glyph& g = atlas.glyphs[UiFont::slot(cp)];
                if (g.visible) {
                    Quad q{Vec2{x + g.x0 * k, baseline + g.y0 * k}, Vec2{x + g.x0 * k, baseline + g.y1 * k},
                           Vec2{x + g.x1 * k, baseline + g.y1 * k}, Vec2{x + g.x1 * k, baseline + g.y0 * k}};
                    // v1 goes to the bottom, because the atlas stores its top row first.
                    emitPart(q, 0.f, 0.f, 1.f, 1.f, g.u0, g.v1, g.u1, g.v0, ink, tex);
                }
                x += g.advance * k;
            }
            baseline -= std::round(lineHeight);
        }
    }
}

// Overlays come after the canvases and so cover them; among themselves a higher z is on top, and
// equal ones keep the registry's order.
void UiRenderer::drawOverlays(Engine& engine, const UiRegistry& registry) {
    overlays_.clear();
    // Whatever is not an OverlayText is cast to OverlayImage below, so the registry may hold only
    // these two kinds.
    for (const Component* c : registry.overlays.items())
        overlays_.push_back({c->transform().position().z, c, c->isA<OverlayText>()});
    for (std::size_t i = 1; i < overlays_.size(); ++i)
        for (std::size_t j = i; j > 0 && overlays_[j].z < overlays_[j - 1].z; --j)
            std::swap(overlays_[j], overlays_[j - 1]);

    const Screen& screen = Screen::of(engine);
    for (const Overlay& o : overlays_) {
        if (o.text) {
            const auto& t = static_cast<const OverlayText&>(*o.element);
            if (t.text.empty() || t.color.a <= 0.f) continue;
            Vec2 p = t.screenPosition(screen);
            float size = t.fontSize > 0 ? static_cast<float>(t.fontSize) : kOverlayFontSize;
            // The box is the single point p, so the anchor says which part of the text lies there;
            // the size is in screen pixels, with no canvas scale.
            emitText(t.text, isBold(t.font), size, p, p, 0.f, t.anchor, t.color);
        } else {
            const auto& img = static_cast<const OverlayImage&>(*o.element);
            if (img.color.a <= 0.f) continue;
            Rect r = img.screenRect(screen);
            if (r.width <= 0.f || r.height <= 0.f) continue;
            Quad q{Vec2{r.xMin(), r.yMin()}, Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMax()},
                   Vec2{r.xMax(), r.yMin()}};
            emitPart(q, 0.f, 0.f, 1.f, 1.f, 0.f, 0.f, 1.f, 1.f, img.color, sprite(img.texture).texture);
        }
    }
}

} // namespace ns
