#include "scenes/art/UiSpriteArt.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace ns {

namespace {

constexpr float kPi = 3.14159265f;

struct P {
    float x, y;
};

struct Rgba {
    float r, g, b, a;
};

constexpr Rgba kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Rgba kInk{0.07f, 0.08f, 0.1f, 1.f};
constexpr Rgba kButtonBase{0.08f, 0.1f, 0.14f, 0.72f};
constexpr Rgba kBrakeRed{0.78f, 0.1f, 0.08f, 0.92f};
constexpr Rgba kSignal{1.f, 0.8f, 0.1f, 1.f};

// A signed distance in texels: negative inside the shape.
using Shape = std::function<float(P)>;

float len(P p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}

Shape circle(P c, float r) {
    return [=](P p) { return len({p.x - c.x, p.y - c.y}) - r; };
}

Shape ring(P c, float r, float halfWidth) {
    return [=](P p) { return std::fabs(len({p.x - c.x, p.y - c.y}) - r) - halfWidth; };
}

// A rectangle of half size (hw, hh) centred on c with corners rounded by `radius`.
Shape roundRect(P c, float hw, float hh, float radius) {
    return [=](P p) {
        float qx = std::fabs(p.x - c.x) - hw + radius, qy = std::fabs(p.y - c.y) - hh + radius;
        return len({std::max(qx, 0.f), std::max(qy, 0.f)}) + std::min(std::max(qx, qy), 0.f) - radius;
    };
}

// A stroke from a to b with round ends.
Shape segment(P a, P b, float halfWidth) {
    return [=](P p) {
        P pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
        float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.f, 1.f);
        return len({pa.x - ba.x * h, pa.y - ba.y * h}) - halfWidth;
    };
}

// A closed polygon (either winding).
Shape polygon(std::vector<P> pts) {
    return [pts = std::move(pts)](P p) {
        float d = INFINITY;
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            P a = pts[j], b = pts[i];
            P e{b.x - a.x, b.y - a.y}, w{p.x - a.x, p.y - a.y};
            float h = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.f, 1.f);
            d = std::min(d, len({w.x - e.x * h, w.y - e.y * h}));
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
        }
        return inside ? -d : d;
    };
}

Shape unite(Shape a, Shape b) {
    return [=](P p) { return std::min(a(p), b(p)); };
}

Shape cut(Shape a, Shape b) {
    return [=](P p) { return std::max(a(p), -b(p)); };
}

Shape grow(Shape a, float by) {
    return [=](P p) { return a(p) - by; };
}

// A ring between two directions (degrees, counter-clockwise from +x).
Shape arc(P c, float r, float halfWidth, float fromDeg, float toDeg) {
    return [=](P p) {
        float d = std::fabs(len({p.x - c.x, p.y - c.y}) - r) - halfWidth;
        float a = std::atan2(p.y - c.y, p.x - c.x) * 180.f / kPi;
        while (a < fromDeg)
            a += 360.f;
        if (a <= toDeg) return d;
        // Outside the sweep: the distance to the nearer end cap.
        auto cap = [&](float deg) {
            float t = deg * kPi / 180.f;
            return len({p.x - c.x - r * std::cos(t), p.y - c.y - r * std::sin(t)}) - halfWidth;
        };
        return std::min(cap(fromDeg), cap(toDeg));
    };
}

// A picture being painted: premultiplied colour, y up from the bottom-left texel.
class Paint {
public:
    Paint(std::string name, int w, int h, int border = 0) : w_(w), h_(h) {
        pic_.name = std::move(name);
        pic_.width = w;
        pic_.height = h;
        pic_.border = border;
        px_.assign(static_cast<std::size_t>(w * h), {0.f, 0.f, 0.f, 0.f});
    }

    // Source-over with the coverage of the shape at each texel centre.
    Paint& fill(const Shape& s, Rgba c) {
        each(s, [&](Rgba& d, float cov, int) {
            float a = c.a * cov;
            d = {c.r * a + d.r * (1.f - a), c.g * a + d.g * (1.f - a), c.b * a + d.b * (1.f - a), a + d.a * (1.f - a)};
        });
        return *this;
    }
    // A vertical gradient from `bottom` to `top` inside the shape.
    Paint& fillGradient(const Shape& s, Rgba bottom, Rgba top) {
        each(s, [&](Rgba& d, float cov, int y) {
            float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(h_);
            Rgba c{bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                   bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t};
            float a = c.a * cov;
            d = {c.r * a + d.r * (1.f - a), c.g * a + d.g * (1.f - a), c.b * a + d.b * (1.f - a), a + d.a * (1.f - a)};
        });
        return *this;
    }
    UiSpriteArt::Picture done() {
        pic_.rgba.resize(static_cast<std::size_t>(w_ * h_ * 4));
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Rgba& c = px_[static_cast<std::size_t>(y * w_ + x)];
                std::size_t o = static_cast<std::size_t>(((h_ - 1 - y) * w_ + x) * 4);
                auto q = [](float v) {
                    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
                };
                pic_.rgba[o] = q(c.r);
                pic_.rgba[o + 1] = q(c.g);
                pic_.rgba[o + 2] = q(c.b);
                pic_.rgba[o + 3] = q(c.a);
            }
        return std::move(pic_);
    }

    int width() const { return w_; }
    int height() const { return h_; }

private:
    float coverage(const Shape& s, int x, int y) const {
        return std::clamp(0.5f - s({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 0.f, 1.f);
    }
    // Calls f(texel, coverage, row) where the shape covers something. The distance at a tile's centre bounds
    // it over the tile, so tiles wholly outside are skipped and tiles wholly inside need no sampling.
    template <class F> void each(const Shape& s, F&& f) {
        constexpr int kTile = 8;
        const float reach = kTile * 0.7072f + 0.5f;
        for (int ty = 0; ty < h_; ty += kTile)
            for (int tx = 0; tx < w_; tx += kTile) {
                float d = s({static_cast<float>(tx) + kTile * 0.5f, static_cast<float>(ty) + kTile * 0.5f});
                if (d > reach) continue;
                const bool inside = d < -reach;
                for (int y = ty; y < std::min(ty + kTile, h_); ++y)
                    for (int x = tx; x < std::min(tx + kTile, w_); ++x) {
                        float cov = inside ? 1.f : coverage(s, x, y);
                        if (cov > 0.f) f(px_[static_cast<std::size_t>(y * w_ + x)], cov, y);
                    }
            }
    }

    int w_, h_;
    UiSpriteArt::Picture pic_;
    std::vector<Rgba> px_;
};

Paint& draw(Paint& p, const Shape& s, Rgba c) {
    return p.fill(s, c);
}

// A white rounded rectangle to be tinted: the panels behind the HUD's texts.
UiSpriteArt::Picture panel(const std::string& name) {
    Paint p(name, 64, 64, 24);
    draw(p, roundRect({32.f, 32.f}, 31.f, 31.f, 18.f), kWhite);
    return p.done();
}

// The round base of the HUD buttons: a dark disc with a light rim, readable over sky and ground.
void buttonBase(Paint& p, Rgba base = kButtonBase) {
    float c = static_cast<float>(p.width()) * 0.5f, r = c - 2.f;
    draw(p, circle({c, c}, r), base);
    draw(p, ring({c, c}, r - 2.5f, 2.5f), {1.f, 1.f, 1.f, 0.9f});
}

// Arrows in a 128 box: a shaft and a head, straight up or bent to one side.
Shape turnArrow(int side, float w) {
    if (side == 0) {
        Shape shaft = segment({64.f, 30.f}, {64.f, 72.f}, w);
        return unite(shaft, polygon({{40.f, 70.f}, {88.f, 70.f}, {64.f, 100.f}}));
    }
    float s = static_cast<float>(side); // -1 left, +1 right
    Shape up = segment({64.f - 14.f * s, 28.f}, {64.f - 14.f * s, 62.f}, w);
    Shape across = segment({64.f - 14.f * s, 62.f}, {64.f + 14.f * s, 62.f}, w);
    Shape head = polygon({{64.f + 12.f * s, 86.f}, {64.f + 12.f * s, 38.f}, {64.f + 40.f * s, 62.f}});
    return unite(unite(up, across), head);
}

UiSpriteArt::Picture turnButton(const std::string& name, int side) {
    Paint p(name, 128, 128);
    buttonBase(p);
    draw(p, turnArrow(side, 7.f), kWhite);
    return p.done();
}

// The junction indicators shown over the view: big signal-yellow arrows with a dark outline.
UiSpriteArt::Picture indicator(const std::string& name, int side) {
    Paint p(name, 160, 120);
    float s = static_cast<float>(side);
    Shape shaft = segment({80.f - 40.f * s, 60.f}, {80.f + 18.f * s, 60.f}, 14.f);
    Shape head = polygon({{80.f + 10.f * s, 100.f}, {80.f + 10.f * s, 20.f}, {80.f + 62.f * s, 60.f}});
    Shape arrow = unite(shaft, head);
    draw(p, grow(arrow, 5.f), {kInk.r, kInk.g, kInk.b, 0.85f});
    draw(p, arrow, kSignal);
    return p.done();
}

Shape cameraIcon() {
    Shape body = roundRect({64.f, 62.f}, 32.f, 21.f, 7.f);
    Shape bump = roundRect({52.f, 86.f}, 10.f, 6.f, 2.f);
    return cut(unite(body, bump), circle({64.f, 62.f}, 13.f));
}

UiSpriteArt::Picture cameraButton(const std::string& name, int view) {
    Paint p(name, 128, 128);
    buttonBase(p);
    draw(p, cameraIcon(), kWhite);
    draw(p, circle({64.f, 62.f}, 7.f), kWhite);
    // Dots under the camera tell the views apart: one for the first, five for the last.
    for (int i = 0; i <= view; ++i) {
        float x = 64.f + (static_cast<float>(i) - static_cast<float>(view) * 0.5f) * 11.f;
        draw(p, circle({x, 28.f}, 3.5f), kWhite);
    }
    return p.done();
}

UiSpriteArt::Picture doorButton(const std::string& name, bool opening) {
    Paint p(name, 128, 128);
    buttonBase(p);
    Shape frame = cut(roundRect({64.f, 64.f}, 22.f, 34.f, 4.f), roundRect({64.f, 64.f}, 17.f, 29.f, 2.f));
    draw(p, frame, kWhite);
    draw(p, segment({64.f, 36.f}, {64.f, 92.f}, 2.f), kWhite);
    // Arrows at mid height: outwards to open, inwards to close.
    for (float s : {-1.f, 1.f}) {
        float tip = opening ? 64.f + 40.f * s : 64.f + 26.f * s;
        float back = opening ? 64.f + 28.f * s : 64.f + 40.f * s;
        draw(p, polygon({{back, 54.f}, {back, 74.f}, {tip, 64.f}}), kWhite);
    }
    return p.done();
}

UiSpriteArt::Picture hornButton() {
    Paint p("horn_button", 128, 128);
    buttonBase(p);
    Shape bell = polygon({{44.f, 58.f}, {44.f, 70.f}, {80.f, 86.f}, {80.f, 42.f}});
    Shape mouth = roundRect({38.f, 64.f}, 8.f, 5.f, 2.f);
    draw(p, unite(bell, mouth), kWhite);
    draw(p, arc({78.f, 64.f}, 14.f, 3.f, -40.f, 40.f), kWhite);
    draw(p, arc({78.f, 64.f}, 24.f, 3.f, -40.f, 40.f), kWhite);
    return p.done();
}

// The sound switch: a speaker with its waves (on), or crossed out (off).
UiSpriteArt::Picture soundButton(const std::string& name, bool on) {
    Paint p(name, 128, 128);
    buttonBase(p);
    Shape cone = polygon({{34.f, 54.f}, {48.f, 54.f}, {66.f, 38.f}, {66.f, 90.f}, {48.f, 74.f}, {34.f, 74.f}});
    draw(p, cone, kWhite);
    if (on) {
        draw(p, arc({66.f, 64.f}, 14.f, 3.f, -45.f, 45.f), kWhite);
        draw(p, arc({66.f, 64.f}, 25.f, 3.f, -45.f, 45.f), kWhite);
    } else {
        draw(p, segment({76.f, 52.f}, {96.f, 76.f}, 3.5f), kWhite);
        draw(p, segment({76.f, 76.f}, {96.f, 52.f}, 3.5f), kWhite);
    }
    return p.done();
}

UiSpriteArt::Picture lightButton() {
    Paint p("light_button", 128, 128);
    buttonBase(p);
    Shape bulb = unite(circle({64.f, 70.f}, 17.f), polygon({{54.f, 58.f}, {74.f, 58.f}, {71.f, 46.f}, {57.f, 46.f}}));
    draw(p, bulb, kWhite);
    draw(p, roundRect({64.f, 40.f}, 8.f, 4.f, 2.f), kWhite);
    for (float deg : {0.f, 40.f, 90.f, 140.f, 180.f}) {
        float t = deg * kPi / 180.f;
        P a{64.f + 25.f * std::cos(t), 70.f + 25.f * std::sin(t)},
            b{64.f + 33.f * std::cos(t), 70.f + 33.f * std::sin(t)};
        draw(p, segment(a, b, 2.5f), kWhite);
    }
    return p.done();
}

UiSpriteArt::Picture brakeButton() {
    Paint p("brake_button", 128, 128);
    buttonBase(p, kBrakeRed);
    // The brake warning sign: a ring between two brackets, an exclamation mark inside.
    draw(p, ring({64.f, 64.f}, 22.f, 3.5f), kWhite);
    draw(p, arc({64.f, 64.f}, 32.f, 3.5f, 140.f, 220.f), kWhite);
    draw(p, arc({64.f, 64.f}, 32.f, 3.5f, -40.f, 40.f), kWhite);
    draw(p, segment({64.f, 56.f}, {64.f, 75.f}, 3.5f), kWhite);
    draw(p, circle({64.f, 49.f}, 3.8f), kWhite);
    return p.done();
}

UiSpriteArt::Picture pauseButton() {
    Paint p("pause_button", 128, 128);
    buttonBase(p);
    draw(p, roundRect({52.f, 64.f}, 7.f, 22.f, 3.f), kWhite);
    draw(p, roundRect({76.f, 64.f}, 7.f, 22.f, 3.f), kWhite);
    return p.done();
}

// The next page of a help: a blue disc with a chevron pointing on.
UiSpriteArt::Picture nextButton() {
    Paint p("next_button", 64, 64);
    draw(p, circle({32.f, 32.f}, 30.f), {0.12f, 0.4f, 0.82f, 0.95f});
    draw(p, ring({32.f, 32.f}, 28.f, 2.f), kWhite);
    draw(p, segment({26.f, 20.f}, {38.f, 32.f}, 4.f), kWhite);
    draw(p, segment({38.f, 32.f}, {26.f, 44.f}, 4.f), kWhite);
    return p.done();
}

UiSpriteArt::Picture closeButton() {
    Paint p("close_button", 64, 64);
    draw(p, circle({32.f, 32.f}, 30.f), kBrakeRed);
    draw(p, ring({32.f, 32.f}, 28.f, 2.f), kWhite);
    draw(p, segment({22.f, 22.f}, {42.f, 42.f}, 3.5f), kWhite);
    draw(p, segment({22.f, 42.f}, {42.f, 22.f}, 3.5f), kWhite);
    return p.done();
}

UiSpriteArt::Picture clockIcon() {
    Paint p("clock_icon", 64, 64);
    draw(p, ring({32.f, 32.f}, 24.f, 3.5f), kWhite);
    draw(p, segment({32.f, 32.f}, {32.f, 48.f}, 3.f), kWhite);
    draw(p, segment({32.f, 32.f}, {43.f, 27.f}, 3.f), kWhite);
    return p.done();
}

// A round speed-limit sign: white face, red rim; the limit is a dark text on it.
UiSpriteArt::Picture limitSign() {
    Paint p("limit_sign", 128, 128);
    draw(p, circle({64.f, 64.f}, 62.f), kWhite);
    draw(p, ring({64.f, 64.f}, 54.f, 8.f), {0.85f, 0.1f, 0.08f, 1.f});
    return p.done();
}

// A gauge face: dark disc, a rim, and ticks over a 240-degree sweep (long ones every fifth).
UiSpriteArt::Picture dialFace() {
    Paint p("dial_face", 256, 256);
    draw(p, circle({128.f, 128.f}, 126.f), {0.06f, 0.07f, 0.09f, 0.85f});
    draw(p, ring({128.f, 128.f}, 121.f, 3.f), kWhite);
    for (int i = 0; i <= 20; ++i) {
        float deg = 210.f - 240.f * static_cast<float>(i) / 20.f, t = deg * kPi / 180.f;
        float inner = i % 5 == 0 ? 92.f : 104.f;
        P a{128.f + inner * std::cos(t), 128.f + inner * std::sin(t)};
        P b{128.f + 112.f * std::cos(t), 128.f + 112.f * std::sin(t)};
        draw(p, segment(a, b, i % 5 == 0 ? 3.5f : 2.f), kWhite);
    }
    draw(p, circle({128.f, 128.f}, 8.f), kWhite);
    return p.done();
}

// A gauge needle pointing up from its pivot at the bottom: a red taper with a dark edge.
UiSpriteArt::Picture dialNeedle() {
    Paint p("dial_needle", 16, 128);
    Shape taper = polygon({{1.5f, 4.f}, {14.5f, 4.f}, {9.f, 126.f}, {7.f, 126.f}});
    draw(p, grow(taper, 1.f), kInk);
    draw(p, taper, {0.95f, 0.25f, 0.12f, 1.f});
    return p.done();
}

// The turn strip's thumb: an upright light grip, the twin of the throttle knob.
UiSpriteArt::Picture turnThumb() {
    Paint p("turn_thumb", 72, 88);
    draw(p, roundRect({36.f, 44.f}, 35.f, 43.f, 14.f), kInk);
    p.fillGradient(roundRect({36.f, 44.f}, 31.f, 39.f, 11.f), {0.7f, 0.72f, 0.76f, 1.f}, {0.97f, 0.98f, 1.f, 1.f});
    for (float x : {26.f, 36.f, 46.f})
        draw(p, segment({x, 26.f}, {x, 62.f}, 2.5f), {0.25f, 0.27f, 0.3f, 1.f});
    return p.done();
}

// A five-pointed star, white to be tinted: gold for a star earned, grey for one missed.
UiSpriteArt::Picture starSprite() {
    Paint p("result_star", 128, 128);
    std::vector<P> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2.f + static_cast<float>(i) * kPi / 5.f;
        const float r = i % 2 == 0 ? 60.f : 25.f;
        pts.push_back({64.f + r * std::cos(a), 66.f - r * std::sin(a)});
    }
    draw(p, polygon(pts), kWhite);
    return p.done();
}

UiSpriteArt::Picture circleSprite() {
    Paint p("circle", 128, 128);
    draw(p, circle({64.f, 64.f}, 63.f), kWhite);
    return p.done();
}

// The panel buttons: a blue rounded button, lighter at the top, with a thin light rim.
UiSpriteArt::Picture roundedButton(const std::string& name) {
    Paint p(name, 64, 64, 24);
    Shape outer = roundRect({32.f, 32.f}, 31.f, 31.f, 18.f);
    draw(p, outer, {0.92f, 0.95f, 1.f, 1.f});
    p.fillGradient(roundRect({32.f, 32.f}, 28.5f, 28.5f, 15.5f), {0.1f, 0.33f, 0.7f, 1.f}, {0.22f, 0.52f, 0.92f, 1.f});
    return p.done();
}

UiSpriteArt::Picture sliderTrack() {
    Paint p("slider_track", 64, 128, 31);
    draw(p, roundRect({32.f, 64.f}, 31.f, 63.f, 30.f), {0.9f, 0.92f, 0.95f, 0.9f});
    draw(p, roundRect({32.f, 64.f}, 28.f, 60.f, 27.f), {0.06f, 0.07f, 0.09f, 0.7f});
    return p.done();
}

UiSpriteArt::Picture sliderFill() {
    Paint p("slider_fill", 64, 64, 24);
    p.fillGradient(roundRect({32.f, 32.f}, 31.f, 31.f, 24.f), {0.2f, 0.75f, 0.3f, 1.f}, {0.55f, 0.92f, 0.35f, 1.f});
    return p.done();
}

// The throttle knob: a light grip with three ridges, outlined so it shows over the green fill.
UiSpriteArt::Picture sliderKnob() {
    Paint p("slider_handle", 140, 88);
    draw(p, roundRect({70.f, 44.f}, 68.f, 42.f, 18.f), kInk);
    p.fillGradient(roundRect({70.f, 44.f}, 64.f, 38.f, 15.f), {0.7f, 0.72f, 0.76f, 1.f}, {0.97f, 0.98f, 1.f, 1.f});
    for (float y : {32.f, 44.f, 56.f})
        draw(p, segment({42.f, y}, {98.f, y}, 2.5f), {0.25f, 0.27f, 0.3f, 1.f});
    return p.done();
}

// The front-end screens' pictures.

// A round paging button: a blue disc with a white chevron pointing to `side` (-1 left, 1 right).
UiSpriteArt::Picture pageButton(const std::string& name, int side) {
    Paint p(name, 128, 128);
    const float s = static_cast<float>(side);
    draw(p, circle({64.f, 64.f}, 62.f), {0.92f, 0.95f, 1.f, 1.f});
    p.fillGradient(circle({64.f, 64.f}, 57.f), {0.1f, 0.33f, 0.7f, 1.f}, {0.22f, 0.52f, 0.92f, 1.f});
    draw(p, segment({64.f - 12.f * s, 34.f}, {64.f + 16.f * s, 64.f}, 8.f), kWhite);
    draw(p, segment({64.f + 16.f * s, 64.f}, {64.f - 12.f * s, 94.f}, 8.f), kWhite);
    return p.done();
}

// A gold padlock: a shackle over a body with a keyhole, outlined so it reads on any ground.
UiSpriteArt::Picture padlock() {
    Paint p("padlock", 96, 96);
    Shape shackle = arc({48.f, 58.f}, 18.f, 6.f, 0.f, 180.f);
    Shape legs = unite(segment({30.f, 58.f}, {30.f, 46.f}, 6.f), segment({66.f, 58.f}, {66.f, 46.f}, 6.f));
    Shape body = roundRect({48.f, 30.f}, 30.f, 24.f, 6.f);
    Shape whole = unite(unite(shackle, legs), body);
    draw(p, grow(whole, 3.f), kInk);
    draw(p, unite(shackle, legs), {0.78f, 0.8f, 0.84f, 1.f});
    p.fillGradient(body, {0.78f, 0.55f, 0.08f, 1.f}, {1.f, 0.82f, 0.25f, 1.f});
    draw(p, unite(circle({48.f, 34.f}, 6.f), segment({48.f, 32.f}, {48.f, 18.f}, 3.f)), kInk);
    return p.done();
}

// A five-pointed gold star, outlined.
UiSpriteArt::Picture star() {
    Paint p("star", 128, 128);
    std::vector<P> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = kPi * 0.5f + static_cast<float>(i) * kPi / 5.f, r = i % 2 == 0 ? 58.f : 24.f;
        pts.push_back({64.f + r * std::cos(a), 62.f + r * std::sin(a)});
    }
    Shape shape = polygon(pts);
    draw(p, grow(shape, 3.f), kInk);
    p.fillGradient(shape, {0.95f, 0.6f, 0.05f, 1.f}, {1.f, 0.9f, 0.3f, 1.f});
    return p.done();
}

// A gold coin with a rim and a raised bar across its face.
UiSpriteArt::Picture coin() {
    Paint p("coin", 96, 96);
    draw(p, circle({48.f, 48.f}, 46.f), {0.62f, 0.42f, 0.05f, 1.f});
    p.fillGradient(circle({48.f, 48.f}, 40.f), {0.92f, 0.66f, 0.12f, 1.f}, {1.f, 0.88f, 0.35f, 1.f});
    draw(p, ring({48.f, 48.f}, 30.f, 2.5f), {0.75f, 0.52f, 0.08f, 1.f});
    draw(p, roundRect({48.f, 48.f}, 5.f, 17.f, 2.f), {0.75f, 0.52f, 0.08f, 1.f});
    return p.done();
}

// The three level pictures: a green valley line, a coast line by the sea, a mountain line with snow.
UiSpriteArt::Picture levelPicture(int group) {
    Paint p("level_picture_" + std::to_string(group), 320, 200);
    const Rgba skyTop[3] = {{0.35f, 0.6f, 0.92f, 1.f}, {0.45f, 0.7f, 0.95f, 1.f}, {0.55f, 0.62f, 0.8f, 1.f}};
    const Rgba skyLow[3] = {{0.78f, 0.88f, 0.98f, 1.f}, {0.95f, 0.85f, 0.7f, 1.f}, {0.85f, 0.88f, 0.95f, 1.f}};
    const Rgba land[3] = {{0.36f, 0.6f, 0.28f, 1.f}, {0.86f, 0.78f, 0.55f, 1.f}, {0.4f, 0.45f, 0.42f, 1.f}};
    const std::size_t g = static_cast<std::size_t>(group);
    p.fillGradient(roundRect({160.f, 100.f}, 159.f, 99.f, 14.f), skyLow[g], skyTop[g]);
    Shape frame = roundRect({160.f, 100.f}, 159.f, 99.f, 14.f);
    auto inFrame = [&](Shape s) { return [=](P q) { return std::max(s(q), frame(q)); }; };
    if (group == 0) {
        draw(p, inFrame(circle({90.f, -120.f}, 230.f)), {0.3f, 0.52f, 0.26f, 1.f});
        draw(p, inFrame(circle({270.f, -160.f}, 250.f)), land[g]);
        for (float x : {40.f, 70.f, 250.f, 290.f})
            draw(p, inFrame(polygon({{x - 12.f, 96.f}, {x + 12.f, 96.f}, {x, 140.f}})), {0.16f, 0.4f, 0.22f, 1.f});
    } else if (group == 1) {
        draw(p, inFrame(polygon({{0.f, 0.f}, {320.f, 0.f}, {320.f, 90.f}, {0.f, 90.f}})), {0.15f, 0.45f, 0.7f, 1.f});
        draw(p, inFrame(polygon({{0.f, 0.f}, {200.f, 0.f}, {140.f, 70.f}, {0.f, 84.f}})), land[g]);
        draw(p, inFrame(circle({255.f, 150.f}, 22.f)), {1.f, 0.92f, 0.55f, 1.f});
    } else {
        draw(p, inFrame(polygon({{-20.f, 40.f}, {110.f, 175.f}, {230.f, 40.f}})), land[g]);
        draw(p, inFrame(polygon({{110.f, 40.f}, {235.f, 160.f}, {350.f, 40.f}})), {0.5f, 0.53f, 0.55f, 1.f});
        draw(p, inFrame(polygon({{86.f, 150.f}, {110.f, 175.f}, {134.f, 150.f}})), kWhite);
        draw(p, inFrame(polygon({{212.f, 138.f}, {235.f, 160.f}, {258.f, 138.f}})), kWhite);
        draw(p, inFrame(polygon({{0.f, 0.f}, {320.f, 0.f}, {320.f, 52.f}, {0.f, 52.f}})), {0.85f, 0.88f, 0.92f, 1.f});
    }
    // The line across the foreground, with sleepers.
    draw(p, inFrame(polygon({{0.f, 30.f}, {320.f, 42.f}, {320.f, 50.f}, {0.f, 38.f}})), {0.45f, 0.42f, 0.4f, 1.f});
    for (float x = 8.f; x < 320.f; x += 16.f)
        draw(p, inFrame(roundRect({x, 34.f + x * 0.0375f}, 2.f, 7.f, 1.f)), {0.3f, 0.22f, 0.15f, 1.f});
    return p.done();
}
} // namespace

std::vector<UiSpriteArt::Picture> UiSpriteArt::all() {
    std::vector<Picture> out;
    for (const char* name : {"panel", "help_panel", "speed_panel", "xp_panel", "timer_panel", "rounded", "turn_strip"})
        out.push_back(panel(name));
    out.push_back(roundedButton("panel_button"));
    out.push_back(roundedButton("button_round"));
    out.push_back(circleSprite());
    out.push_back(starSprite());
    out.push_back(sliderTrack());
    out.push_back(sliderFill());
    out.push_back(sliderKnob());
    out.push_back(turnButton("turn_left", -1));
    out.push_back(turnButton("turn_straight", 0));
    out.push_back(turnButton("turn_right", 1));
    out.push_back(indicator("arrow_left", -1));
    out.push_back(indicator("arrow_right", 1));
    const std::array<const char*, 5> cams = {"cam_end", "cam_cabin", "cam_track", "cam_drive", "cam_orbit"};
    for (int i = 0; i < 5; ++i)
        out.push_back(cameraButton(cams[static_cast<std::size_t>(i)], i));
    out.push_back(cameraButton("cam_route", 5));
    out.push_back(doorButton("door_open", true));
    out.push_back(doorButton("door_close", false));
    out.push_back(hornButton());
    out.push_back(lightButton());
    out.push_back(soundButton("sound_on", true));
    out.push_back(soundButton("sound_off", false));
    out.push_back(brakeButton());
    out.push_back(pauseButton());
    out.push_back(closeButton());
    out.push_back(nextButton());
    out.push_back(clockIcon());
    out.push_back(limitSign());
    out.push_back(dialFace());
    out.back().name = "speed_dial";
    out.push_back(dialFace());
    out.push_back(dialNeedle());
    out.push_back(turnThumb());
    out.push_back(pageButton("page_prev", -1));
    out.push_back(pageButton("page_next", 1));
    out.push_back(star());
    out.push_back(padlock());
    out.push_back(coin());
    for (int group = 0; group < 3; ++group)
        out.push_back(levelPicture(group));
    return out;
}

void UiSpriteArt::install(Engine& engine) {
    UiPictures::of(engine).add(&UiSpriteArt::all);
}

} // namespace ns
