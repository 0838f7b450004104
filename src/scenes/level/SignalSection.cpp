/*
 * Reads the signal and barricade entries of a level file into checked data and works out each AI
 * train's line. readSignal reads the trains first, because their crossing distances decide how
 * much track the signal's place needs. It then fixes that place, and only then calls layOut, which
 * measures from it, writes the line into the train and tests it against the player's tracks.
 * checkBarricades works on the level once its barricades and stops are filled in.
 */
#include "scenes/level/SignalSection.h"

#include "scenes/level/Metres.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace ns {

namespace {

constexpr float kSampleStep = 2.f;
// Where the lines come this close, the player's line must lie within kLevelTolerance of the AI line's height.
constexpr float kNearby = 10.f;
constexpr float kLevelTolerance = 0.3f;

// Absent fields keep the struct's own defaults. What offset is allowed depends on the angle: 0 for
// a crossing line, at least kClearance to either side for a neighbouring one.
LevelData::AiTrain readTrain(const JsonCursor& c) {
    c.object({"crossAt", "angle", "offset", "start", "run", "speed", "coaches", "hidden"});
    LevelData::AiTrain t;
    t.crossAt = c.floatOr("crossAt", t.crossAt, 10.f, 2000.f);
    t.angle = c.floatOr("angle", t.angle, 0.f, 359.f);
    t.offset = c.floatOr("offset", t.offset, -100.f, 100.f);
    t.start = c.floatOr("start", t.start, 0.f, 5000.f);
    t.run = c.floatOr("run", t.run, 50.f, 5000.f);
    t.speed = c.floatOr("speed", t.speed, 5.f, 200.f);
    t.coaches = c.intOr("coaches", t.coaches, 0, 8);
    t.hidden = c.boolOr("hidden", t.hidden);
    // The sine of 30 degrees is 0.5, so the limit of 0.499 lets exactly 30, 150, 210 and 330
    // through in spite of rounding.
    if (t.crosses()) {
        if (std::fabs(std::sin(t.angle * TrackPose::kDegToRad)) < 0.499f)
            c["angle"].fail("a crossing line meets the player's line at 30 to 150 or 210 to 330 degrees (0 or 180: a "
                            "neighbouring line)");
        if (t.offset != 0.f) c["offset"].fail("a crossing line passes through its crossing point: offset must be 0");
    } else if (std::fabs(t.offset) < SignalSection::kClearance) {
        c["offset"].fail("a neighbouring line needs an offset of at least " + metres(SignalSection::kClearance) +
                         " from the player's line");
    }
    // The whole train starts clear of the crossing point, with room behind it on its line.
    if (t.start < SignalSection::trainLength(0) * 0.5f && t.crosses())
        c["start"].fail("the AI train would start on the crossing");
    return t;
}

} // namespace

void SignalSection::layOut(LevelData::AiTrain& t, const LevelData::Place& at, const LevelData& level,
                           const JsonCursor& c) {
    const TrackGeometry& g = *level.geometry;
    const auto route = g.route(at.choices);
    const float d = at.distance + t.crossAt;
    const TrackGeometry::Sample here = g.at(route, d);
    const Vec3 ref = here.point + here.pose.right() * t.offset;
    TrackPose pose;
    pose.headingDeg = here.pose.headingDeg + t.angle;
    const Vec3 fwd = pose.forward();
    const float lead = t.start + SignalSection::trainLength(t.coaches) + 10.f;
    pose.position = ref - fwd * lead;
    t.lineStart = pose;
    t.lineLength = lead + t.run;
    t.frontAt = lead - t.start;
    t.crossingAt = lead;

    // A crossing line has to come close near its own crossing. A point s metres from it lies s *
    // sin(angle) from a straight track, so the exemption is 4.5 / sin(angle) plus 2 m: 6.5 m at 90
    // degrees, 11 m at 30. The -1 of a neighbouring line is below any distance, so nothing is
    // exempt.
    const float exempt =
        t.crosses() ? SignalSection::kClearance / std::fabs(std::sin(t.angle * TrackPose::kDegToRad)) + 2.f : -1.f;
    for (float a = 0.f; a <= t.lineLength; a += kSampleStep) {
        const Vec3 p = pose.position + fwd * a;
        for (const TrackGeometry::Segment& seg : g.segments()) {
            const Vec3 q = seg.pointAt(seg.closestDistance(p));
            const float dh = std::hypot(p.x - q.x, p.z - q.z);
            if (dh < SignalSection::kClearance && std::fabs(a - t.crossingAt) > exempt)
                c.fail("the AI line passes within " + metres(SignalSection::kClearance) + " of " + seg.label + ", " +
                       metres(std::fabs(a - t.crossingAt)) + " from its crossing point");
            // Tested inside the exempt stretch too, since the lines must meet on the level at the
            // crossing itself.
            if (dh < kNearby && std::fabs(q.y - ref.y) > kLevelTolerance)
                c.fail("the AI line runs level at the height of its crossing point, but " + seg.label + " lies " +
                       metres(q.y - ref.y) + " off that height beside it");
        }
    }
}

LevelData::Signal SignalSection::readSignal(const JsonCursor& c, const LevelData& level, const PlaceFn& place) {
    c.object({"branch", "distance", "side", "activator", "fine", "post", "gate", "train", "second", "points"});
    LevelData::Signal s;
    if (c.has("side"))
        s.side = c["side"].asChoice({"left", "right"}) == 0 ? LevelData::Side::Left : LevelData::Side::Right;
    s.activator = c.floatOr("activator", s.activator, 5.f, 3000.f);
    s.post = c.boolOr("post", s.post);
    s.gate = c.boolOr("gate", s.gate);
    s.train = readTrain(c["train"]);
    s.fine = c.floatOr("fine", s.fine, 0.f, 500.f);
    // The zone has to end at least 5 m short of the crossing: with crossAt 60 a fine of 54 still
    // passes. The first train must be read before this.
    if (s.fine > 0.f && s.fine + kFineFrom + 5.f > s.train.crossAt)
        c["fine"].fail("the fine zone (" + metres(s.fine) + ") would reach the crossing " + metres(s.train.crossAt) +
                       " beyond the signal");
    if (c.has("second")) {
        s.hasSecond = true;
        s.second = readTrain(c["second"]);
        // The crossing trigger starts it with a message, and a hidden object hears none.
        if (s.second.hidden)
            c["second"]["hidden"].fail("a second AI train must stand in sight: a hidden one never starts");
    }
    // The place needs track to 10 m past the farther crossing: crossings at 60 and 90 ask for 100.
    const float after = std::max(s.train.crossAt, s.hasSecond ? s.second.crossAt : 0.f) + 10.f;
    s.at = place(c, s.activator, after);
    // (At the signal's distance when the file leaves the activator at its default: there is no field to name.)
    if (s.at.distance - s.activator <= level.train.at.distance)
        (c.has("activator") ? c["activator"] : c["distance"]).fail("the activator " + metres(s.activator) +
                            " before the signal lies behind the train's start (" + metres(level.train.at.distance) +
                            "): it would never fire");
    layOut(s.train, s.at, level, c["train"]);
    if (s.hasSecond) layOut(s.second, s.at, level, c["second"]);
    if (c.has("points")) {
        JsonCursor p = c["points"];
        p.object({"junction", "branch"});
        const std::string id = p["junction"].asString();
        for (const auto& j : level.junctions)
            if (j.id == id) s.pointsJunction = j.index;
        if (s.pointsJunction < 0) p["junction"].fail("no junction \"" + id + "\" in this level");
        s.pointsLeft = p["branch"].asChoice({"left", "right"}) == 0;
    }
    return s;
}

LevelData::Barricade SignalSection::readBarricade(const JsonCursor& c, const PlaceFn& place) {
    c.object({"branch", "distance"});
    return {place(c, 0.f, 0.f)};
}

// Refuses a barricade only if it is on the route and short of the last stop; one level with that
// stop or on another branch passes, and a route without stops is not checked. No cursor is at hand
// here, so the error uses the pointer stored with the place.
void SignalSection::checkBarricades(const LevelData& level) {
    const auto stops = level.stopsOnRoute();
    if (stops.empty()) return;
    for (const auto& b : level.barricades)
        if (level.onRoute(b.at) && b.at.distance < stops.back()->at.distance)
            throw DataFileError(level.file, b.at.pointer,
                                "a barricade on the journey's route before its last stop: every run would crash there");
}

} // namespace ns
