#include "scenes/art/LevelArt.h"

#include "environment/ChangingWeather.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderSettings.h"
#include "scenes/art/ArtKit.h"
#include "scenes/art/ArtPalette.h"
#include "scenes/art/DiamondArt.h"
#include "scenes/art/LandArt.h"
#include "scenes/art/TrackArt.h"
#include "scenes/art/TrainArt.h"
#include "scenes/art/WeatherParticles.h"
#include "scenes/track/TrackBuilder.h"
#include "scenes/trains/Locomotives.h"
#include "trackside/Door.h"
#include "trackside/HornZone.h"
#include "trackside/ParkingSpot.h"
#include "trackside/Passenger.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ns {

namespace {

using P = ArtPalette;

const Quat kAlongZ = Quat::euler(90.f, 0.f, 0.f);
// Along another train's line, clearings this far apart and this wide (its vehicles are 3 m wide).
constexpr float kOtherLineStep = 6.f;
constexpr float kOtherLineClearing = 4.5f;

// The line of a place as a run of samples, for sweeping platforms along it.
struct Run {
    std::vector<TrackGeometry::Sample> at;
};

Run run(const TrackGeometry& g, const LevelData::Place& place, float from, float to, float step) {
    const auto route = g.route(place.choices);
    const float len = g.length(route);
    from = std::clamp(place.distance + from, 0.f, len);
    to = std::clamp(place.distance + to, 0.f, len);
    Run r;
    const int n = std::max(1, int(std::ceil((to - from) / step)));
    for (int k = 0; k <= n; ++k)
        r.at.push_back(g.at(route, from + (to - from) * float(k) / float(n)));
    return r;
}

Vec3 beside(const TrackGeometry::Sample& s, float lateral, float up) {
    return s.point + s.pose.right() * lateral + Vec3::up() * up;
}

void quad(MeshBuilder& b, const Vec3& a, const Vec3& c, const Vec3& d, const Vec3& e, const Color& col) {
    const Vec3 q[4] = {a, c, d, e};
    b.polygon(q, 4, col);
}

// A strip along the run between lateral profile points (x0, y0) and (x1, y1); it faces up, or outward to the
// right of travel, when x0 < x1 (or y0 < y1 on a vertical strip at x > 0).
void strip(MeshBuilder& b, const Run& r, float x0, float y0, float x1, float y1, const Color& c) {
    for (std::size_t k = 0; k + 1 < r.at.size(); ++k)
        quad(b, beside(r.at[k], x0, y0), beside(r.at[k + 1], x0, y0), beside(r.at[k + 1], x1, y1),
             beside(r.at[k], x1, y1), c);
}

// A box standing at a sample, turned with the line.
void boxAt(MeshBuilder& b, const TrackGeometry::Sample& s, float lateral, float up, const Vec3& size, const Color& c,
           float along = 0.f) {
    b.box(MeshPose(beside(s, lateral, up) + s.pose.forward() * along, Quat::euler(0.f, s.pose.headingDeg, 0.f)), size,
          c);
}

// ---- stations ----------------------------------------------------------------------------------------------------

void platform(MeshBuilder& b, const Run& r, float side) {
    const float in = LevelArt::kPlatformInner, out = LevelArt::kPlatformOuter, top = LevelArt::kPlatformTop;
    const float low = -TrackArt::kGrassDepth;
    // Top: the coping at the edge, a yellow line, then the paving.
    const float bands[4] = {in, in + 0.3f, in + 0.5f, out};
    const Color colours[3] = {P::shade(P::concrete, 1.1f), P::platformEdge, P::concrete};
    for (int i = 0; i < 3; ++i) {
        const float a = side * bands[i], c = side * bands[i + 1];
        strip(b, r, std::min(a, c), top, std::max(a, c), top, colours[i]);
    }
    // The face toward the track and the back wall.
    const Color face = P::shade(P::concrete, 0.75f);
    if (side > 0.f) {
        strip(b, r, in, low, in, top, face);
        strip(b, r, out, top, out, low, face);
    } else {
        strip(b, r, -in, top, -in, low, face);
        strip(b, r, -out, low, -out, top, face);
    }
    // Ends.
    for (std::size_t k : {std::size_t(0), r.at.size() - 1}) {
        const auto& s = r.at[k];
        Vec3 a = beside(s, side * in, low), c = beside(s, side * in, top), d = beside(s, side * out, top),
             e = beside(s, side * out, low);
        const bool flip = (k == 0) == (side > 0.f);
        if (flip)
            quad(b, a, c, d, e, face);
        else
            quad(b, e, d, c, a, face);
    }
}

void canopy(MeshBuilder& b, const Run& r, float side) {
    const float top = LevelArt::kPlatformTop, h = top + 3.4f;
    const float x0 = side * 2.4f, x1 = side * 6.3f;
    strip(b, r, std::min(x0, x1), h, std::max(x0, x1), h, P::canopy);
    strip(b, r, std::max(x0, x1), h - 0.12f, std::min(x0, x1), h - 0.12f, P::shade(P::canopy, 0.8f)); // underside
    if (side > 0.f)
        strip(b, r, x0, h - 0.5f, x0, h, P::gateWhite);
    else
        strip(b, r, x0, h, x0, h - 0.5f, P::gateWhite);
    for (std::size_t k = 0; k < r.at.size(); k += 3) {
        boxAt(b, r.at[k], side * 4.6f, top + 1.7f, {0.2f, 3.4f, 0.2f}, P::steel);
        boxAt(b, r.at[k], side * 3.1f, top + 2.3f, {0.15f, 0.15f, 0.15f}, P::headlamp); // lamp under the roof
    }
    for (std::size_t k = 1; k + 1 < r.at.size(); k += 4)
        boxAt(b, r.at[k], side * 5.5f, top + 0.45f, {0.5f, 0.1f, 1.8f}, P::trunk); // benches
}

// A signal cabin: a brick base, a glazed upper floor where the signaller works the levers, a hipped roof and
// steps up the side. Beside the line past the platform's end, across the line from it.
void signalCabin(MeshBuilder& b, const TrackGeometry::Sample& s, float side) {
    const Quat r = Quat::euler(0.f, s.pose.headingDeg, 0.f);
    const Vec3 base = beside(s, side * 7.5f, -TrackArt::kGrassDepth);
    auto at = [&](float x, float y, float z) { return base + r * Vec3{x, y, z}; };
    const float w = 3.6f, len = 6.f;
    b.box(MeshPose(at(0.f, 1.3f, 0.f), r), {w, 2.6f, len}, P::brick);
    b.box(MeshPose(at(0.f, 3.5f, 0.f), r), {w, 1.8f, len}, P::plaster);
    for (float x : {-1.f, 1.f})
        b.box(MeshPose(at(x * (w * 0.5f + 0.01f), 3.55f, 0.f), r), {0.04f, 1.1f, len - 0.6f}, P::window);
    b.box(MeshPose(at(0.f, 3.55f, len * 0.5f + 0.01f), r), {w - 0.6f, 1.1f, 0.04f}, P::window);
    b.prism(MeshPose(at(0.f, 4.4f, 0.f), r), {{-w * 0.5f - 0.35f, 0.f}, {w * 0.5f + 0.35f, 0.f}, {0.f, 1.3f}},
            len + 0.7f, P::roofSlate);
    for (int k = 0; k < 6; ++k)
        b.box(
            MeshPose(at(-side * (w * 0.5f + 0.5f), 0.22f + 0.45f * float(k), -len * 0.5f + 0.8f + 0.35f * float(k)), r),
            {0.9f, 0.1f, 0.35f}, P::shade(P::steel, 0.8f));
    // The name board under the windows facing the line.
    b.box(MeshPose(at(side * -(w * 0.5f + 0.02f), 2.35f, 0.f), r), {0.04f, 0.35f, 2.4f}, P::boardWhite);
}

// A goods shed and a cottage behind the station building, so the station stands in a little place.
void stationSurroundings(MeshBuilder& b, const TrackGeometry::Sample& s, float side) {
    const Quat r = Quat::euler(0.f, s.pose.headingDeg, 0.f);
    const float low = -TrackArt::kGrassDepth;
    {
        const Vec3 base = beside(s, side * 26.f, low) + s.pose.forward() * 14.f;
        auto at = [&](float x, float y, float z) { return base + r * Vec3{x, y, z}; };
        b.box(MeshPose(at(0.f, 2.5f, 0.f), r), {9.f, 5.f, 14.f}, P::shade(P::brick, 0.9f));
        b.prism(MeshPose(at(0.f, 5.f, 0.f), r), {{-5.f, 0.f}, {5.f, 0.f}, {0.f, 1.8f}}, 14.6f, P::roofSlate);
        b.box(MeshPose(at(-side * 4.52f, 1.8f, 0.f), r), {0.06f, 3.4f, 4.f}, P::shade(P::trunk, 1.1f));
    }
    {
        const Vec3 base = beside(s, side * 24.f, low) - s.pose.forward() * 16.f;
        auto at = [&](float x, float y, float z) { return base + r * Vec3{x, y, z}; };
        b.box(MeshPose(at(0.f, 2.f, 0.f), r), {6.f, 4.f, 7.f}, P::plaster);
        b.prism(MeshPose(at(0.f, 4.f, 0.f), r), {{-3.4f, 0.f}, {3.4f, 0.f}, {0.f, 2.f}}, 7.6f, P::roofTile);
        for (float z : {-1.8f, 1.8f})
            for (float y : {1.2f, 3.f})
                b.box(MeshPose(at(-side * 3.02f, y, z), r), {0.05f, 0.9f, 1.f}, P::window);
        b.box(MeshPose(at(1.5f, 4.9f, 0.f), r), {0.5f, 1.4f, 0.5f}, P::brick);
    }
}

void building(MeshBuilder& b, const TrackGeometry::Sample& s, float side) {
    const float top = LevelArt::kPlatformTop;
    const float lateral = side * (LevelArt::kPlatformOuter + 4.f);
    const Quat r = Quat::euler(0.f, s.pose.headingDeg, 0.f);
    const Vec3 base = beside(s, lateral, top);
    auto at = [&](float x, float y, float z) { return base + r * Vec3{x, y, z}; };
    const float w = 8.f, len = 18.f, h = 4.5f;
    b.box(MeshPose(at(0.f, h * 0.5f - 0.5f, 0.f), r), {w, h + 1.f, len}, P::plaster);
    b.box(MeshPose(at(0.f, 0.2f, 0.f), r), {w + 0.1f, 0.8f, len + 0.1f}, P::brick);
    b.prism(MeshPose(at(0.f, h - 0.5f, 0.f), r * Quat::euler(0.f, 90.f, 0.f)),
            {{-len * 0.5f - 0.4f, 0.f}, {len * 0.5f + 0.4f, 0.f}, {len * 0.5f - 2.f, 2.4f}, {-len * 0.5f + 2.f, 2.4f}},
            w + 0.8f, P::roofSlate);
    // Doors and windows on the platform side, a clock over the middle door.
    const float face = -side * (w * 0.5f + 0.03f);
    for (float z = -len * 0.5f + 1.5f; z < len * 0.5f - 1.f; z += 2.5f) {
        const bool door = std::fabs(z + len * 0.5f - 1.5f - 7.5f) < 0.1f;
        b.box(MeshPose(at(face, door ? 1.1f : 1.8f, z), r), {0.06f, door ? 2.2f : 1.4f, door ? 1.6f : 1.2f},
              door ? P::trunk : P::window);
    }
    b.box(MeshPose(at(face - side * 0.02f, 3.4f, -len * 0.5f + 9.f), r), {0.06f, 0.7f, 0.7f}, P::boardWhite);
    b.box(MeshPose(at(side * 1.f, h + 1.9f, len * 0.25f), r), {0.6f, 1.4f, 0.6f}, P::brick); // chimney
}

// Capital letters of 5 x 7 pixels, one row of five bits per entry, top row first.
constexpr unsigned char kGlyphs[26][7] = {
    {14, 17, 17, 31, 17, 17, 17}, {30, 17, 17, 30, 17, 17, 30}, {14, 17, 16, 16, 16, 17, 14},
    {30, 17, 17, 17, 17, 17, 30}, {31, 16, 16, 30, 16, 16, 31}, {31, 16, 16, 30, 16, 16, 16},
    {14, 17, 16, 23, 17, 17, 15}, {17, 17, 17, 31, 17, 17, 17}, {14, 4, 4, 4, 4, 4, 14},
    {7, 2, 2, 2, 2, 18, 12},      {17, 18, 20, 24, 20, 18, 17}, {16, 16, 16, 16, 16, 16, 31},
    {17, 27, 21, 21, 17, 17, 17}, {17, 17, 25, 21, 19, 17, 17}, {14, 17, 17, 17, 17, 17, 14},
    {30, 17, 17, 30, 16, 16, 16}, {14, 17, 17, 17, 21, 18, 13}, {30, 17, 17, 30, 20, 18, 17},
    {15, 16, 16, 14, 1, 1, 30},   {31, 4, 4, 4, 4, 4, 4},       {17, 17, 17, 17, 17, 17, 14},
    {17, 17, 17, 17, 17, 10, 4},  {17, 17, 17, 21, 21, 21, 10}, {17, 17, 10, 4, 10, 17, 17},
    {17, 17, 10, 4, 4, 4, 4},     {31, 1, 2, 4, 8, 16, 31}};

// A line of capitals centred on `centre`, read along `right` with `up` up, facing whoever reads it, in a
// pixel size that fits `width`.
void lettering(MeshBuilder& b, const std::string& text, const Vec3& centre, const Vec3& right, const Vec3& up,
               float width, float maxPixel, const Color& c) {
    const float columns = float(text.size()) * 6.f - 1.f;
    const float px = std::min(maxPixel, width / std::max(columns, 1.f));
    const Vec3 origin = centre - right * (columns * px * 0.5f) + up * (3.5f * px);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const int g = ch >= 'a' && ch <= 'z' ? ch - 'a' : ch >= 'A' && ch <= 'Z' ? ch - 'A' : -1;
        if (g < 0) continue;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                if (!(kGlyphs[g][row] & (16 >> col))) continue;
                const Vec3 p = origin + right * (px * (float(i) * 6.f + float(col))) - up * (px * float(row + 1));
                quad(b, p, p + up * px, p + up * px + right * px, p + right * px, c);
            }
    }
}

// A name board on two posts at the back of the platform, the station's name on its face toward the track.
void nameBoard(MeshBuilder& b, const TrackGeometry::Sample& s, float side, const std::string& name) {
    const float top = LevelArt::kPlatformTop, x = side * (LevelArt::kPlatformOuter - 0.6f);
    for (float along : {-1.4f, 1.4f})
        boxAt(b, s, x, top + 1.3f, {0.1f, 2.6f, 0.1f}, P::mast, along);
    boxAt(b, s, x, top + 2.4f, {0.1f, 0.8f, 3.4f}, P::boardWhite);
    boxAt(b, s, x - side * 0.02f, top + 2.4f, {0.1f, 0.62f, 3.2f}, P::boardBlue);
    // Read from the track: the reader's right runs against the platform's side.
    const Vec3 readRight = s.pose.forward() * -side;
    lettering(b, name, beside(s, x - side * 0.075f, top + 2.4f), readRight, Vec3::up(), 3.f, 0.06f, P::boardWhite);
}

// ---- speed boards ------------------------------------------------------------------------------------------------

// Seven-segment digits, black on the board's face toward -Z, centred on x = 0.
void digits(MeshBuilder& b, int value, float y, float z) {
    static constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const std::string text = std::to_string(std::clamp(value, 0, 999));
    const float w = 0.24f, h = 0.44f, t = 0.06f, gap = 0.1f;
    const float total = float(text.size()) * w + float(text.size() - 1) * gap;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned m = kSegments[text[i] - '0'];
        const float cx = -total * 0.5f + w * 0.5f + float(i) * (w + gap);
        const struct {
            float x, y, sx, sy;
        } seg[7] = {{0.f, h * 0.5f, w, t},  {w * 0.5f, h * 0.25f, t, h * 0.5f},   {w * 0.5f, -h * 0.25f, t, h * 0.5f},
                    {0.f, -h * 0.5f, w, t}, {-w * 0.5f, -h * 0.25f, t, h * 0.5f}, {-w * 0.5f, h * 0.25f, t, h * 0.5f},
                    {0.f, 0.f, w, t}};
        for (int k = 0; k < 7; ++k)
            if (m & (1u << k))
                b.box(MeshPose({cx + seg[k].x, y + seg[k].y, z}), {seg[k].sx, seg[k].sy, 0.03f}, P::black);
    }
}

MeshRef speedBoard(ArtKit& kit, int limit, float groundBelow) {
    return kit.mesh("speedboard." + std::to_string(limit) + "." + std::to_string(int(groundBelow * 100.f)),
                    [&](MeshBuilder& b) {
                        b.box(MeshPose({0.f, -groundBelow * 0.5f, 0.08f}), {0.1f, groundBelow, 0.1f}, P::mast);
                        b.cylinder(MeshPose({0.f, 0.f, 0.02f}, kAlongZ), 0.72f, 0.04f, P::gateRed, 14);
                        b.cylinder(MeshPose({0.f, 0.f, -0.005f}, kAlongZ), 0.58f, 0.03f, P::boardWhite, 14);
                        digits(b, limit, 0.f, -0.03f);
                    });
}

// ---- crossings ---------------------------------------------------------------------------------------------------

void road(MeshBuilder& b, const TrackGeometry::Sample& s, float plain) {
    // Level with the rail heads all the way across (the cars drive at that height): over the bed a deck
    // between the rails with a flangeway groove beside each rail head, so the rails show through it, and
    // ramps from the deck's edges down to the ballast; beyond the bed a low causeway whose sides slope to
    // the grass.
    const Vec3 f = s.pose.forward(), r = s.pose.right();
    const float hw = LevelArt::kRoadHalfWidth, reach = LevelArt::kRoadReach, deck = LevelArt::kDeckHalfWidth;
    auto at = [&](float t, float w, float up) { return s.point + r * t + f * w + Vec3::up() * up; };
    const float foot = plain - s.point.y - 0.1f;
    const float grass = -TrackArt::kGrassDepth;
    // The deck: panels between the flangeways, the grooves' floors and walls.
    const float g = TrackBuilder::kGauge * 0.5f, rw = TrackBuilder::kRailWidth * 0.5f;
    const float fw = LevelArt::kFlangeway, groove = LevelArt::kFlangewayDepth;
    const float edges[] = {-deck, -g - rw - 0.02f, -g + rw + fw, g - rw - fw, g + rw + 0.02f, deck};
    for (int k = 0; k < 6; k += 2)
        quad(b, at(edges[k], -hw, 0.f), at(edges[k], hw, 0.f), at(edges[k + 1], hw, 0.f), at(edges[k + 1], -hw, 0.f),
             P::asphalt);
    const Color grooveColor = P::shade(P::asphalt, 0.35f);
    for (float c : {-g, g}) {
        // Inside the rail the wheel flanges' groove, outside a narrow joint; each from the rail's side to the
        // panel's edge.
        const float inner = c < 0.f ? 1.f : -1.f;
        const float panelIn = c + inner * (rw + fw), panelOut = c - inner * (rw + 0.02f);
        const float railIn = c + inner * rw, railOut = c - inner * rw;
        for (auto [a, e] : {std::pair{railIn, panelIn}, std::pair{panelOut, railOut}}) {
            const float lo = std::min(a, e), hi = std::max(a, e);
            quad(b, at(lo, -hw, -groove), at(lo, hw, -groove), at(hi, hw, -groove), at(hi, -hw, -groove), grooveColor);
        }
        // The panels' walls facing into the grooves.
        for (float edge : {panelIn, panelOut}) {
            if (edge < c) // the panel lies to its left: the wall faces right
                quad(b, at(edge, -hw, 0.f), at(edge, hw, 0.f), at(edge, hw, -groove), at(edge, -hw, -groove),
                     grooveColor);
            else
                quad(b, at(edge, -hw, -groove), at(edge, hw, -groove), at(edge, hw, 0.f), at(edge, -hw, 0.f),
                     grooveColor);
        }
    }
    // Ramps from the deck's long edges down to the ballast (lower still past the ballast's shoulders).
    const float bed[] = {-deck, -TrackArt::kBallastTop, TrackArt::kBallastTop, deck};
    const float bedY[] = {grass, -TrackArt::kBallastDepth, -TrackArt::kBallastDepth, grass};
    for (int k = 0; k < 3; ++k) {
        quad(b, at(bed[k], hw + LevelArt::kRamp, bedY[k]), at(bed[k + 1], hw + LevelArt::kRamp, bedY[k + 1]),
             at(bed[k + 1], hw, 0.f), at(bed[k], hw, 0.f), P::asphalt);
        quad(b, at(bed[k], -hw, 0.f), at(bed[k + 1], -hw, 0.f), at(bed[k + 1], -hw - LevelArt::kRamp, bedY[k + 1]),
             at(bed[k], -hw - LevelArt::kRamp, bedY[k]), P::asphalt);
    }
    // The road beyond the bed on either side, its edge lines and its sloping sides.
    for (float o : {-1.f, 1.f}) {
        const float t0 = o < 0.f ? -reach : deck, t1 = o < 0.f ? -deck : reach;
        quad(b, at(t0, -hw, 0.f), at(t0, hw, 0.f), at(t1, hw, 0.f), at(t1, -hw, 0.f), P::asphalt);
        const float side = hw + LevelArt::kRamp;
        quad(b, at(t0, hw, 0.f), at(t0, side, grass), at(t1, side, grass), at(t1, hw, 0.f), P::ballastSide);
        quad(b, at(t1, -hw, 0.f), at(t1, -side, grass), at(t0, -side, grass), at(t0, -hw, 0.f), P::ballastSide);
        quad(b, at(t0, side, grass), at(t0, side, foot), at(t1, side, foot), at(t1, side, grass), P::ballastSide);
        quad(b, at(t1, -side, grass), at(t1, -side, foot), at(t0, -side, foot), at(t0, -side, grass), P::ballastSide);
        for (float w : {-hw + 0.35f, hw - 0.35f})
            quad(b, at(t0, w - 0.07f, 0.015f), at(t0, w + 0.07f, 0.015f), at(t1, w + 0.07f, 0.015f),
                 at(t1, w - 0.07f, 0.015f), P::roadLine);
    }
    for (float t : {-reach, reach}) {
        const float side = hw + LevelArt::kRamp;
        if (t < 0.f)
            quad(b, at(t, -side, foot), at(t, side, foot), at(t, hw, 0.f), at(t, -hw, 0.f), P::ballastSide);
        else
            quad(b, at(t, -hw, 0.f), at(t, hw, 0.f), at(t, side, foot), at(t, -side, foot), P::ballastSide);
    }
    // Dashes down the middle, away from the rails.
    for (float t = -reach + 2.f; t < reach - 2.f; t += 4.f) {
        if (std::fabs(t + 1.f) < 6.f) continue;
        quad(b, at(t, -0.06f, 0.015f), at(t, 0.06f, 0.015f), at(t + 2.f, 0.06f, 0.015f), at(t + 2.f, -0.06f, 0.015f),
             P::roadLine);
    }
}

// A barrier arm along the gate object's +X, pivoting at its origin, striped red and white.
MeshRef boom(ArtKit& kit) {
    return kit.mesh("crossing.boom", [](MeshBuilder& b) {
        b.box(MeshPose({0.f, 0.f, 0.f}), {0.5f, 0.5f, 0.4f}, P::mast);
        b.box(MeshPose({-0.6f, 0.f, 0.f}), {0.6f, 0.3f, 0.25f}, P::mast); // counterweight
        const int n = 8;
        const float len = 6.4f;
        for (int i = 0; i < n; ++i)
            b.box(MeshPose({0.3f + len * (float(i) + 0.5f) / float(n), 0.f, 0.f}), {len / float(n), 0.14f, 0.1f},
                  i % 2 ? P::gateWhite : P::gateRed);
        b.box(MeshPose({0.3f + len * 0.5f, 0.f, 0.f}), {0.1f, 0.1f, 0.11f}, P::lampRed);
    });
}

void crossingPosts(MeshBuilder& b, const Vec3& gate, float headingDeg) {
    const Quat r = Quat::euler(0.f, headingDeg, 0.f);
    const float ground = -1.f - TrackArt::kGrassDepth;
    b.box(MeshPose(gate + Vec3{0.f, ground * 0.5f - 0.2f, 0.f} + r * Vec3{0.f, 0.f, 0.35f}, r), {0.25f, -ground, 0.25f},
          P::gateWhite);
    // Warning lights and a cross on the post.
    b.box(MeshPose(gate + Vec3{0.f, 1.1f, 0.f} + r * Vec3{0.f, 0.f, 0.35f}, r), {0.9f, 0.35f, 0.12f}, P::black);
    for (float x : {-0.25f, 0.25f})
        b.cylinder(MeshPose(gate + Vec3{0.f, 1.1f, 0.f} + r * Vec3{x, 0.f, 0.28f}, r * kAlongZ), 0.12f, 0.04f,
                   P::lampRed, 8);
    b.box(MeshPose(gate + Vec3{0.f, 1.8f, 0.f} + r * Vec3{0.f, 0.f, 0.35f}, r * Quat::euler(0.f, 0.f, 35.f)),
          {1.4f, 0.2f, 0.05f}, P::gateRed);
    b.box(MeshPose(gate + Vec3{0.f, 1.8f, 0.f} + r * Vec3{0.f, 0.f, 0.35f}, r * Quat::euler(0.f, 0.f, -35.f)),
          {1.4f, 0.2f, 0.05f}, P::gateRed);
}

int locomotiveOf(const GameObject& train) {
    const std::string& n = train.name();
    for (const LocomotiveModel& m : Locomotives::all())
        if (n == "Train" + std::to_string(m.number)) return m.number;
    return 0;
}

} // namespace

float LevelArt::groundBeside(const LevelData& level, const LevelData::Place& at, float side) {
    const float lateral = std::fabs(side);
    for (const LevelData::Station& s : level.stations) {
        const bool sameSide = (s.platform == LevelData::Side::Left) == (side < 0.f);
        if (!sameSide || lateral < kPlatformInner || lateral > kPlatformOuter || s.at.sequence != at.sequence) continue;
        if (at.distance >= s.at.distance - s.platformLength - 2.f && at.distance <= s.at.distance + 4.f)
            return kPlatformTop;
    }
    for (const LevelData::Crossing& c : level.crossings)
        if (c.at.sequence == at.sequence && std::fabs(at.distance - c.at.distance) < kRoadHalfWidth &&
            lateral < kRoadReach)
            return 0.f;
    return -TrackArt::kGrassDepth;
}

void LevelArt::dress(Engine& engine, const LevelData& level, const LevelBuilder::Result& built) {
    ArtKit& kit = ArtKit::of(engine);
    const TrackGeometry& g = *level.geometry;
    MaterialRef mat = kit.material("Art/Trackside");
    // Sky light on the faces the sun does not reach, so they keep their colour instead of going near black.
    RenderSettings::of(engine).ambientLight = {0.42f, 0.44f, 0.48f, 1.f};
    GameObject& root = engine.createObject("TracksideArt");
    std::vector<LandArt::Clearing> clearings;

    // The player's trains: sliding door leaves and the passengers' figures.
    if (built.playerTrains)
        for (Transform* t : built.playerTrains->transform().children()) {
            const int number = locomotiveOf(t->gameObject());
            if (number == 0) continue;
            const LocomotiveModel& model = Locomotives::model(number);
            for (Door* d : t->gameObject().getComponentsInChildren<Door>(true))
                TrainArt::dressDoor(engine, model, d->gameObject());
            int k = 0;
            for (Passenger* p : t->gameObject().getComponentsInChildren<Passenger>(true))
                if (GameObject* child = p->Child.get()) kit.person(*child, number * 5 + k++);
        }

    for (std::size_t i = 0; i < level.stations.size() && i < built.spots.size(); ++i) {
        const LevelData::Station& s = level.stations[i];
        const float side = s.platform == LevelData::Side::Left ? -1.f : 1.f;
        MeshBuilder b("Station " + s.name);
        const Run r = run(g, s.at, -s.platformLength - 2.f, 4.f, 4.f);
        platform(b, r, side);
        const Run roof = run(g, s.at, -s.platformLength * 0.75f, -s.platformLength * 0.25f, 4.f);
        canopy(b, roof, side);
        const auto mid = run(g, s.at, -s.platformLength * 0.5f, -s.platformLength * 0.5f, 1.f).at.front();
        building(b, mid, side);
        stationSurroundings(b, mid, side);
        signalCabin(b, run(g, s.at, 18.f, 18.f, 1.f).at.front(), -side);
        for (float f : {0.12f, 0.88f})
            nameBoard(b, run(g, s.at, -s.platformLength * f, -s.platformLength * f, 1.f).at.front(), side, s.name);
        ArtKit::attach(engine, root, "Station " + s.name, b.build(), mat);
        clearings.push_back({beside(mid, side * 10.f, 0.f), s.platformLength * 0.5f + 25.f});
        // The people waiting on the platform, facing the track.
        if (GameObject* chars = built.spots[i]->Chars.get()) {
            int k = 0;
            for (Transform* c : chars->transform().children()) {
                GameObject& stand = engine.createObject("Stand", &c->gameObject());
                const Vec3 at = c->position();
                // The line under a platform is level: the platform top is the same all along.
                stand.transform().setPosition({at.x, s.at.sample.point.y + kPlatformTop, at.z});
                stand.transform().setLocalRotation(Quat::euler(0.f, -side * 90.f + float(k % 3 - 1) * 25.f, 0.f));
                kit.person(stand, int(i) * 7 + k++);
            }
        }
    }

    for (std::size_t i = 0; i < level.speedZones.size() && i < built.speedZones.size(); ++i) {
        Transform* board = built.speedZones[i]->transform().find("Board");
        if (!board) continue;
        const float below = board->localPosition().y + TrackArt::kGrassDepth;
        ArtKit::attach(engine, board->gameObject(), "Sign", speedBoard(kit, level.speedZones[i].limit, below), mat);
    }

    const float plain = LandArt::plainHeight(g);
    for (std::size_t i = 0; i < level.crossings.size() && i < built.crossings.size(); ++i) {
        const LevelData::Crossing& c = level.crossings[i];
        const auto s = run(g, c.at, 0.f, 0.f, 1.f).at.front();
        MeshBuilder b("Crossing " + c.road);
        road(b, s, plain);
        auto* zone = built.crossings[i]->getComponent<HornZone>();
        for (GameObject* gate : {zone ? zone->Gate1.get() : nullptr, zone ? zone->Gate2.get() : nullptr}) {
            if (!gate) continue;
            ArtKit::attach(engine, *gate, "Boom", boom(kit), mat);
            crossingPosts(b, gate->transform().position(), gate->transform().eulerAngles().y);
        }
        ArtKit::attach(engine, root, "Crossing " + c.road, b.build(), mat);
        for (float t = -kRoadReach; t <= kRoadReach; t += 12.f)
            clearings.push_back({s.point + s.pose.right() * t, 9.f});
    }
    for (const auto& cam : level.spotCameras) {
        const float side = cam.side == LevelData::Side::Left ? -cam.offset : cam.offset;
        const auto s = run(g, cam.at, cam.until * 0.5f, cam.until * 0.5f, 1.f).at.front();
        clearings.push_back({beside(s, side, 0.f), 18.f});
        clearings.push_back({beside(s, side * 0.5f, 0.f), 12.f});
    }
    // The other trains' own lines: the scenery keeps off them, so they never run through a pole or a bush.
    auto clearLine = [&](const LevelData::AiTrain& t) {
        for (float a = 0.f; a <= t.lineLength; a += kOtherLineStep)
            clearings.push_back({t.lineStart.position + t.lineStart.forward() * a, kOtherLineClearing});
    };
    for (const auto& s : level.signals) {
        clearLine(s.train);
        if (s.hasSecond) clearLine(s.second);
    }
    for (const auto& d : level.dummyTrains)
        clearLine(d.train);
    LandArt::build(engine, level, clearings);
    // The diamonds are the track's own.
    DiamondArt::lay(engine, level, built, built.track.root ? *built.track.root : root);

    // Rain and snow falling round the camera, under the objects the weather shows with its look.
    if (auto* weather = engine.findObjectOfType<ChangingWeather>(true)) {
        for (GameObject* o : weather->rain)
            if (o) WeatherParticles::add(engine, *o, false);
        for (GameObject* o : weather->snow)
            if (o) WeatherParticles::add(engine, *o, true);
    }
}

} // namespace ns
