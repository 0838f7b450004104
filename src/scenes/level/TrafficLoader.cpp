/*
 * Turns the traffic part of a level into LevelData::Traffic and checks the entries against the
 * track's geometry while reading them. TrafficLoader::read makes a Checker, which first lists
 * routes through the junctions and then reads the entries kind by kind. Points beside the line
 * come from beside and mover, and clear measures the way between two points against the listed
 * routes. Road cars are placed through onRoad instead and are also held to the length of the
 * longest train. The level's geometry and crossings must be filled in beforehand, because these
 * checks look them up.
 */
#include "scenes/level/TrafficLoader.h"

#include "scenes/level/Metres.h"
#include "level/JsonCursor.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace ns {

namespace {

constexpr float kMaxSide = 500.f;
constexpr float kMaxSeconds = 600.f;
constexpr int kMaxFollowers = 6;

// Made for a single read. It keeps the level and the place reader by reference, so both must
// outlive it.
class Checker {
public:
    Checker(const LevelData& level, float longest, const TrafficLoader::PlaceFn& place)
        : level_(level), longest_(longest), place_(place) {
        // Every route through the junctions: a car beside one branch must not stand on another.
        const std::size_t n = level.geometry->junctions().size();
        // Each bit of mask is one junction's choice: with 2 junctions, masks 0 to 3 give {0,0},
        // {1,0}, {0,1} and {1,1}. A line without junctions still gets one route, from mask 0.
        for (std::size_t mask = 0; mask < (std::size_t(1) << std::min<std::size_t>(n, 10)); ++mask) {
            std::vector<bool> choices(n, false);
            for (std::size_t j = 0; j < n; ++j)
                choices[j] = (mask >> j) & 1u;
            routes_.push_back(level.geometry->route(choices));
        }
    }

    LevelData::Traffic read(const JsonCursor& t) {
        t.object({"roadCars", "laneCars", "parkingCars", "walkers", "people"});
        LevelData::Traffic out;
        each(t, "roadCars", [&](const JsonCursor& c) { out.roadCars.push_back(roadCar(c)); });
        each(t, "laneCars", [&](const JsonCursor& c) { out.laneCars.push_back(laneCar(c)); });
        each(t, "parkingCars", [&](const JsonCursor& c) {
            c.object({"branch", "distance", "side", "length", "speed"});
            LevelData::Mover m = mover(c, TrafficLoader::kCarClearance, 1.f);
            m.speed = c.floatOr("speed", 5.f, 0.1f, 40.f);
            out.parkingCars.push_back(m);
        });
        each(t, "walkers", [&](const JsonCursor& c) {
            c.object({"branch", "distance", "side", "length", "speed", "anim"});
            // A walker turns 3 m before each end, so it needs more than 6 m between them to move at all.
            LevelData::Mover m = mover(c, TrafficLoader::kPersonClearance, 8.f);
            m.speed = c.floatOr("speed", 1.2f, 0.1f, 10.f);
            m.anim = c.intOr("anim", 1, 0, 20);
            out.walkers.push_back(m);
        });
        each(t, "people", [&](const JsonCursor& c) {
            c.object({"branch", "distance", "side", "anim"});
            LevelData::Person p;
            p.at = beside(c, TrafficLoader::kPersonClearance);
            p.anim = c.intOr("anim", 0, 0, 20);
            // Start and end are the same point, so this tests one standing place. It is still
            // needed: beside looks only at the side value, which says nothing about another branch
            // close by.
            clear(p.at, p.at, TrafficLoader::kPersonClearance, c["side"]);
            out.people.push_back(p);
        });
        return out;
    }

private:
    // A missing key is no error: the output list just stays empty.
    template <class F> static void each(const JsonCursor& t, std::string_view key, F f) {
        if (!t.has(key)) return;
        JsonCursor list = t[key];
        for (std::size_t i = 0; i < list.size(); ++i)
            f(list[i]);
    }

    // The side is signed, positive to the right of travel, so the clearance is compared with its
    // absolute value: at 6 m, -7 passes and -5 fails.
    LevelData::Beside beside(const JsonCursor& c, float clearance) {
        LevelData::Beside b;
        b.at = place_(c, 0.f, 0.f);
        JsonCursor side = c["side"];
        b.side = side.asFloat(-kMaxSide, kMaxSide);
        if (std::fabs(b.side) < clearance)
            side.fail(metres(b.side) + " from the line is too close; keep at least " + metres(clearance));
        return b;
    }

    // Reads a start beside the line and a signed length along it. A start at 100 m with length -30
    // ends at 70 m. The end keeps the start's side and junction choices, so both points lie on the
    // same route.
    LevelData::Mover mover(const JsonCursor& c, float clearance, float shortest) {
        LevelData::Mover m;
        m.from = beside(c, clearance);
        JsonCursor len = c["length"];
        const float length = len.asFloat(-5000.f, 5000.f);
        if (std::fabs(length) < shortest) len.fail("needs at least " + metres(shortest) + " between the end points");
        m.to = m.from;
        m.to.at.distance += length;
        // Both limits are tested before the geometry is asked for the end point, so the lookup
        // below gets a distance between 0 and the route's length.
        if (m.to.at.distance < 0.f) len.fail("the end point lies before the start of the line");
        const float total = level_.geometry->length(level_.geometry->route(m.to.at.choices));
        if (m.to.at.distance > total) len.fail("the end point lies beyond the end of the line (" + metres(total) + ")");
        // The end began as a copy of the start and still carries the start's sample, so the sample
        // has to be looked up again.
        m.to.at.sample = level_.geometry->at(level_.geometry->route(m.to.at.choices), m.to.at.distance);
        clear(m.from, m.to, clearance, c["side"]);
        return m;
    }

    // Positions on the road are signed distances from the line, so a car crosses the line exactly
    // when from and to differ in sign. Several checks below rest on that.
    LevelData::RoadCar roadCar(const JsonCursor& c) {
        c.object({"crossing", "from", "to", "time", "delay", "release", "followers"});
        LevelData::RoadCar r;
        JsonCursor xc = c["crossing"];
        // This must leave the function: without crossings the range below would run from 0 to -1
        // and there would be nothing to index.
        if (level_.crossings.empty()) xc.fail("the level has no crossings");
        r.crossing = xc.asInt(0, int(level_.crossings.size()) - 1);
        const LevelData::Crossing& x = level_.crossings[std::size_t(r.crossing)];
        for (const char* key : {"from", "to"}) {
            JsonCursor v = c[key];
            const float at = v.asFloat(-kMaxSide, kMaxSide);
            if (std::fabs(at) < TrafficLoader::kRoadClearance)
                v.fail(metres(at) + " from the line is on the crossing; keep at least " +
                       metres(TrafficLoader::kRoadClearance));
            (key[0] == 'f' ? r.from : r.to) = at;
        }
        // Only runs on one side need this test. Ends on opposite sides are already at least 16 m
        // apart, as each keeps 8 m from the line.
        if ((r.from < 0.f) == (r.to < 0.f) && std::fabs(r.from - r.to) < 1.f)
            c["to"].fail("the run needs at least 1 m of road");
        r.time = c.floatOr("time", r.time, 0.5f, kMaxSeconds);
        r.delay = c.floatOr("delay", r.delay, 0.f, kMaxSeconds);
        r.followers = c.intOr("followers", 0, 0, kMaxFollowers);
        // The queue ends its run behind the leader, each car a gap further back: off the crossing too.
        const float dir = r.to > r.from ? 1.f : -1.f;
        // For a run from -20 to 20 with 2 followers, the last car stops at 20 - 14 = 6, which is
        // under 8 and fails; a run to 30 leaves it at 16. Testing the last car is enough, since
        // the others stop between it and the leader.
        const float lastEnd = r.to - dir * TrafficLoader::kFollowGap * float(r.followers);
        if (r.followers > 0 && ((lastEnd < 0.f) != (r.to < 0.f) || std::fabs(lastEnd) < TrafficLoader::kRoadClearance))
            c["followers"].fail(std::to_string(r.followers) + " cars queued " + metres(TrafficLoader::kFollowGap) +
                                " apart behind one stopping at " + metres(r.to) + " would stop on the crossing");
        // A car that crosses the line may only go once the last coach is past the road.
        const bool crosses = (r.from < 0.f) != (r.to < 0.f);
        // With a longest train of 120 m, a crossing car needs a release of at least 130 m, and one
        // that stays on its side needs 10 m. The default of 140 m meets both.
        const float earliest = crosses ? longest_ + TrafficLoader::kReleaseMargin : TrafficLoader::kReleaseMargin;
        r.release = longest_ + TrafficLoader::kDefaultRelease;
        if (c.has("release")) {
            JsonCursor rel = c["release"];
            r.release = rel.asFloat(0.f, 10000.f);
            if (r.release < earliest)
                rel.fail("a car crossing the line released " + metres(r.release) +
                         " past the crossing could meet the train: the longest train needs " + metres(earliest));
        }
        const float total = level_.geometry->length(level_.geometry->route(x.at.choices));
        // A crossing at 900 m with a release of 140 m needs 1040 m of line. The error points at
        // the release if the entry gives one, otherwise at the crossing whose position makes the
        // default too long.
        if (x.at.distance + r.release > total)
            (c.has("release") ? c["release"] : xc)
                .fail("the release point " + metres(x.at.distance + r.release) + " lies beyond the end of the line (" +
                      metres(total) + ")");
        // The waiting places and the run's end stand off every other part of the line.
        for (float end : {r.from, r.to}) {
            // The tests above used only the distance along the road. This one measures the world
            // position, which also finds a curve or another branch coming back to the road.
            const Vec3 p = TrafficLoader::onRoad(level_, x, end);
            for (const auto& route : routes_) {
                const auto off = level_.geometry->offset(route, p);
                if (std::fabs(off.lateral) < TrafficLoader::kCarClearance)
                    c[end == r.from ? "from" : "to"].fail("the road there runs onto the line at " +
                                                          metres(off.distance));
            }
        }
        return r;
    }

    LevelData::LaneCar laneCar(const JsonCursor& c) {
        c.object({"path", "time", "delay", "loop"});
        LevelData::LaneCar l;
        JsonCursor path = c["path"];
        if (path.size() < 2) path.fail("a car's path needs at least two points");
        for (std::size_t i = 0; i < path.size(); ++i) {
            JsonCursor p = path[i];
            p.object({"branch", "distance", "side"});
            l.path.push_back(beside(p, TrafficLoader::kCarClearance));
            // Each leg is tested once its second point is known, and an error points at that later
            // point.
            if (i > 0) clear(l.path[i - 1], l.path[i], TrafficLoader::kCarClearance, p["side"]);
        }
        l.time = c.floatOr("time", l.time, 0.5f, kMaxSeconds);
        l.delay = c.floatOr("delay", l.delay, 0.f, kMaxSeconds);
        if (c.has("loop")) l.loop = c["loop"].asChoice({"none", "loop", "pingpong"});
        return l;
    }

    // The straight way from a to b keeps `clearance` from the centre line of every route.
    void clear(const LevelData::Beside& a, const LevelData::Beside& b, float clearance, const JsonCursor& at) {
        const Vec3 pa = TrafficLoader::where(level_, a), pb = TrafficLoader::where(level_, b);
        // A way of 7 m gives 3 steps of about 2.3 m. The minimum of 1 keeps the division below
        // valid when both points coincide.
        const int steps = std::max(1, int(Vec3::distance(pa, pb) / 2.f));
        for (int k = 0; k <= steps; ++k) {
            const Vec3 p = Vec3::lerp(pa, pb, float(k) / float(steps));
            for (const auto& route : routes_) {
                const auto off = level_.geometry->offset(route, p);
                // The centimetre of slack lets a point placed at exactly the clearance pass when
                // rounding measures it slightly closer.
                if (std::fabs(off.lateral) < clearance - 0.01f)
                    at.fail("the way passes " + metres(std::fabs(off.lateral)) + " from the line at " +
                            metres(off.distance) + "; keep at least " + metres(clearance));
            }
        }
    }

    const LevelData& level_;
    float longest_;
    const TrafficLoader::PlaceFn& place_;
    std::vector<std::vector<int>> routes_;
};

} // namespace

LevelData::Traffic TrafficLoader::read(const JsonCursor& traffic, const LevelData& level, float longestTrain,
                                       const PlaceFn& place) {
    // The Checker is a temporary, so its references need to hold only for this call.
    return Checker(level, longestTrain, place).read(traffic);
}

Vec3 TrafficLoader::where(const LevelData& level, const LevelData::Beside& b, float ahead) {
    const auto route = level.geometry->route(b.at.choices);
    // Clamping keeps a look ahead on the line: 20 m ahead of 990 on a route of 1000 m gives 1000.
    const float d = std::clamp(b.at.distance + ahead, 0.f, level.geometry->length(route));
    const auto s = level.geometry->at(route, d);
    return s.point + s.pose.right() * b.side;
}

// The road counts as straight and square to the line, since x simply becomes the side of a point
// at the crossing's place.
Vec3 TrafficLoader::onRoad(const LevelData& level, const LevelData::Crossing& c, float x) {
    LevelData::Beside b{c.at, x};
    return where(level, b);
}

} // namespace ns
