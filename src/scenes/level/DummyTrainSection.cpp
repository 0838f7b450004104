/*
 * Turns one JSON entry into a DummyTrain and rejects values the level could not run with. read
 * takes the plain values first, then places the entry on the player's route, and only then has
 * SignalSection lay out the train's own line. The clearance and heading checks come last because
 * they measure that finished line.
 */
#include "scenes/level/DummyTrainSection.h"

#include "scenes/level/Metres.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ns {

namespace {

std::string degrees(float d) {
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << d << " degrees";
    return s.str();
}

// Horizontal distance from a point to another train's straight line.
float distanceToLine(const Vec3& p, const LevelData::AiTrain& t) {
    // The clamp makes points beyond either end measure to that end: for a 100 m line along +Z from
    // the origin, the point x = 3, z = 104 gives 5 m, not 3. Height is ignored.
    const Vec3 f = t.lineStart.forward();
    const Vec3 d = p - t.lineStart.position;
    const float along = std::clamp(d.x * f.x + d.z * f.z, 0.f, t.lineLength);
    const Vec3 q = t.lineStart.position + f * along;
    return std::hypot(p.x - q.x, p.z - q.z);
}

// The line keeps clear of every other train's line: the AI trains' and the dummy trains' read before it.
void checkOtherLines(const LevelData::AiTrain& t, const LevelData& level, const JsonCursor& c) {
    std::vector<std::pair<const LevelData::AiTrain*, std::string>> others;
    for (std::size_t i = 0; i < level.signals.size(); ++i) {
        others.push_back({&level.signals[i].train, "the AI train of /signals/" + std::to_string(i)});
        if (level.signals[i].hasSecond)
            others.push_back({&level.signals[i].second, "the second AI train of /signals/" + std::to_string(i)});
    }
    for (std::size_t i = 0; i < level.dummyTrains.size(); ++i)
        others.push_back({&level.dummyTrains[i].train, "the dummy train /dummyTrains/" + std::to_string(i)});
    const Vec3 f = t.lineStart.forward();
    // Samples this line every 2 m from its start and measures each point against the full length
    // of the others.
    for (float a = 0.f; a <= t.lineLength; a += 2.f)
        for (const auto& [other, what] : others)
            if (distanceToLine(t.lineStart.position + f * a, *other) < SignalSection::kClearance)
                c.fail("the dummy train's line passes within " + metres(SignalSection::kClearance) +
                       " of the line of " + what);
}

} // namespace

LevelData::DummyTrain DummyTrainSection::read(const JsonCursor& c, const LevelData& level,
                                              const SignalSection::PlaceFn& place) {
    c.object(
        {"branch", "distance", "activator", "move", "offset", "angle", "start", "run", "speed", "coaches", "hidden"});
    LevelData::DummyTrain d;
    LevelData::AiTrain& t = d.train;
    t.crossAt = 0.f;
    t.angle = c.floatOr("angle", 0.f, 0.f, 359.f);
    if (t.crosses())
        c["angle"].fail("a dummy train runs on a neighbouring line: 0 (the player's way) or 180 (towards the player)");
    t.offset = c.floatOr("offset", 6.f, -100.f, 100.f);
    if (std::fabs(t.offset) < SignalSection::kClearance)
        c["offset"].fail("a neighbouring line needs an offset of at least " + metres(SignalSection::kClearance) +
                         " from the player's line");
    t.start = c.floatOr("start", t.start, 0.f, 5000.f);
    t.run = c.floatOr("run", t.run, 50.f, 5000.f);
    // In speedometer units: DummyTrainBuilder divides by five, so the range is 1 to 40 m/s.
    t.speed = c.floatOr("speed", t.speed, 5.f, 200.f);
    t.coaches = c.intOr("coaches", t.coaches, 0, 8);
    t.hidden = c.boolOr("hidden", t.hidden);
    // asChoice gives the index in the list, so "axes" is 1; without the key the train slides.
    d.axes = c.has("move") && c["move"].asChoice({"slide", "axes"}) == 1;
    // A mover along the axes runs from when it is shown; one in sight from the start needs no activator.
    const bool activated = !d.axes || t.hidden;
    if (!activated && c.has("activator"))
        c["activator"].fail("a dummy train moved along the axes and in sight from the start runs from the start: it "
                            "has no activator (hide it to start it later)");
    d.activator = activated ? c.floatOr("activator", d.activator, 5.f, 3000.f) : 0.f;
    d.at = place(c, d.activator, 0.f);
    // With the entry at 300 m and an activator of 120 m, the trigger stands at 180 m, so the
    // player's train must start before that; starting exactly there is refused too.
    if (activated && d.at.distance - d.activator <= level.train.at.distance)
        c["activator"].fail("the activator " + metres(d.activator) + " before " + metres(d.at.distance) +
                            " lies behind the train's start (" + metres(level.train.at.distance) +
                            "): it would never fire");
    // Must precede both checks below, which read lineStart.
    SignalSection::layOut(t, d.at, level, c);
    checkOtherLines(t, level, c);
    if (d.axes) {
        // The world's axes, or halfway between two (both flags set move it diagonally).
        float h = std::fmod(t.lineStart.headingDeg, 45.f);
        // fmod keeps the sign, so a heading of -10 gives -10 and becomes 35.
        if (h < 0.f) h += 45.f;
        if (std::min(h, 45.f - h) > kAxisTolerance)
            c["move"].fail("a train moved along the world's axes needs a line heading along one of them or halfway "
                           "between two (a multiple of 45 degrees), but its line heads " +
                           degrees(t.lineStart.headingDeg));
    }
    return d;
}

} // namespace ns
