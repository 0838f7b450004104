/*
 * Reads a level's JSON into a LevelData and stops with an error naming the offending entry when a
 * value or a combination of entries cannot work. The track comes first, since the geometry built
 * from it yields the table of branches against which places are resolved. The train follows,
 * because its longest possible length and its gradient decide where save points may lie. Checks
 * that compare entries with one another run after the lists are filled. Comparing a level with the
 * level tables is a separate step that load() and parse() do not take.
 */
#include "scenes/level/LevelLoader.h"

#include "level/JsonCursor.h"
#include "level/LevelTables.h"
#include "scenes/level/DummyTrainSection.h"
#include "scenes/level/HelpSectionReader.h"
#include "scenes/level/Metres.h"
#include "scenes/level/SignalSection.h"
#include "scenes/level/TrafficLoader.h"
#include "scenes/trains/Locomotives.h"
#include "scenes/trains/TrainPrefab.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

namespace ns {

namespace {

constexpr float kMaxDistance = 1.0e6f;
constexpr int kMaxSpeed = 300;
constexpr int kStartLimit = 50; // the limit every level starts with, before its first speed zone
// Half length of a station's front trigger, ahead of and behind the stop point.
constexpr float kFrontTriggerHalf = 5.f;
// Line a station needs past its stopping point before the line ends: the overrun and the buffer stops.
constexpr float kBufferRoom = 30.f;
// A spot camera keeps this clear of every line's centre line (trains pass at 1.6 m) and sees this far.
constexpr float kSpotClearance = 6.f;
constexpr float kSpotSight = 400.f;
// How far a spot shot must start before a stop, a signal or a lower limit: the careful braking distance of the
// fastest locomotive from its top speed.
constexpr float kShotClearance = 200.f;

// The junction chain leading onto a branch, from the main line: (junction index, left).
using Chain = std::vector<std::pair<int, bool>>;

// The main line is sequence 0 with an empty chain; a branch within a branch has one pair for each
// fork passed, the outermost first.
struct Branch {
    int sequence = 0;
    Chain chain;
};

// Serves one read(): the members below the cursor are filled on the way and later steps depend on
// them, so the order of the steps in read() matters.
class Reader {
public:
    Reader(const nlohmann::json& doc, std::string file) : file_(std::move(file)), root_(doc, file_) {}

    LevelData read() {
        LevelData d;
        d.file = file_;
        root_.object({"level",       "weather",    "start",      "track",      "train",         "stations",
                      "speedZones",  "xpMarkers",  "crossings",  "savePoints", "spotCameras",   "traffic",
                      "helps",       "comboHelps", "signs",      "switches",   "trackSwitches", "solidTracks",
                      "routeCamera", "signals",    "barricades", "table",         "dummyTrains", "tracksOff"});
        d.level = root_["level"].asInt(0, LevelTables::kLevels);
        if (root_.has("table")) {
            if (d.level < 1)
                root_["table"].fail("the tutorial (level 0) plays by its own rules and has no table entry");
            d.table = LevelTables::readEntry(root_["table"], d.level, false);
        }
        if (root_.has("weather")) {
            JsonCursor w = root_["weather"];
            // A named look instead of the weather's roll.
            w.asChoice({"snow", "evening", "rain", "clear"});
            // asChoice() yields only an index, while the level keeps the name itself.
            d.weather = w.asString();
        }
        if (root_.has("start")) {
            JsonCursor s = root_["start"];
            s.object({"x", "y", "z", "heading"});
            d.start.position = {s.floatOr("x", 0.f, -kMaxDistance, kMaxDistance),
                                s.floatOr("y", 0.f, -kMaxDistance, kMaxDistance),
                                s.floatOr("z", 0.f, -kMaxDistance, kMaxDistance)};
            d.start.headingDeg = s.floatOr("heading", 0.f, -360.f, 360.f);
        }
        JsonCursor track = root_["track"];
        if (track.size() == 0) track.fail("the line needs at least one piece");
        // Fills d.junctions while it builds the piece tree, before the geometry exists; the two
        // are matched by index afterwards.
        d.track = pieces(track, d.junctions);
        // A line that the geometry refuses is reported as an error of the track entry, like any
        // other fault in the file.
        try {
            d.geometry = std::make_shared<const TrackGeometry>(d.start, d.track);
        } catch (const std::invalid_argument& e) {
            track.fail(e.what());
        }
        for (LevelData::Junction& j : d.junctions)
            addBranches(*d.geometry, j);
        // Borrowed from `d`, which owns the geometry through a shared pointer. place(),
        // placeFork() and the checks read the line through it, so none of them may run before this
        // point.
        geometry_ = d.geometry.get();
        for (LevelData::Junction& j : d.junctions)
            placeFork(j);

        // Must come before the save points and the traffic: it sets longest_ and startGradient_,
        // which are both 0 until then.
        readTrain(d);
        readList("stations", [&](const JsonCursor& c) { d.stations.push_back(station(c)); });
        readList("speedZones", [&](const JsonCursor& c) {
            c.object({"branch", "distance", "limit"});
            LevelData::SpeedZone z;
            z.at = place(c, 0.f, 0.f);
            z.limit = c["limit"].asInt(1, kMaxSpeed);
            d.speedZones.push_back(z);
        });
        readList("xpMarkers", [&](const JsonCursor& c) {
            c.object({"branch", "distance", "keep"});
            LevelData::XPMarker m;
            m.at = place(c, 0.f, 0.f);
            m.keep = c.intOr("keep", 0, 0, kMaxSpeed);
            d.xpMarkers.push_back(m);
        });
        readList("crossings", [&](const JsonCursor& c) { d.crossings.push_back(crossing(c)); });
        readList("savePoints", [&](const JsonCursor& c) {
            c.object({"branch", "distance"});
            // The whole length of the longest train is demanded behind the point: if that is 120
            // m, a save point at 100 m is refused.
            d.savePoints.push_back({place(c, longest_, 0.f)});
            straightBehind(d.savePoints.back().at, longest_, c["distance"], "a save point", &startGradient_);
        });
        readList("spotCameras", [&](const JsonCursor& c) { d.spotCameras.push_back(spotCamera(c)); });
        if (root_.has("traffic"))
            d.traffic = TrafficLoader::read(
                root_["traffic"], d, longest_,
                [this](const JsonCursor& c, float before, float after) { return place(c, before, after); });
        HelpSectionReader::read(
            root_, d, [this](const JsonCursor& c, float before, float after) { return place(c, before, after); });
        // The sections resolve their places through place() itself, which also enters them in
        // chains_. samePath() looks places up there with at(), which throws for a pointer that was
        // never entered.
        const SignalSection::PlaceFn at = [this](const JsonCursor& c, float before, float after) {
            return place(c, before, after);
        };
        readList("signals", [&](const JsonCursor& c) { d.signals.push_back(SignalSection::readSignal(c, d, at)); });
        readList("barricades",
                 [&](const JsonCursor& c) { d.barricades.push_back(SignalSection::readBarricade(c, at)); });
        readList("dummyTrains",
                 [&](const JsonCursor& c) { d.dummyTrains.push_back(DummyTrainSection::read(c, d, at)); });

        // These compare entries of different lists, such as cameras with stations, signals and
        // speed zones, so they wait until the lists are complete.
        checkStations(d);
        checkMarkers(d);
        checkSpotCameras(d);
        SignalSection::checkBarricades(d);
        return d;
    }

private:
    // Calls itself for the two branches of a junction, with the one `junctions` list shared by all
    // levels of the recursion, so the list's size on meeting a junction is its index. If A has B
    // in its left branch and C in its right, A gets 0, B 1 and C 2.
    std::vector<TrackPiece> pieces(const JsonCursor& list, std::vector<LevelData::Junction>& junctions) {
        std::vector<TrackPiece> out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            JsonCursor p = list[i];
            if (!p.value().is_object()) p.fail("expected an object (a track piece)");
            // The tests below go by position in this list: 0 is a straight, 1 a curve, and the
            // rest falls to the junction.
            int type = p["type"].asChoice({"straight", "curve", "junction"});
            TrackPiece piece;
            if (type == 0) {
                p.object({"type", "length", "gradient", "safeSpeed"});
                piece = TrackPiece::straight(p["length"].asFloat(0.1f, 100000.f));
            } else if (type == 1) {
                p.object({"type", "radius", "angle", "turn", "gradient", "safeSpeed"});
                piece = TrackPiece::curve(p["radius"].asFloat(10.f, 100000.f), p["angle"].asFloat(0.1f, 180.f),
                                          p["turn"].asChoice({"left", "right"}) == 0);
            } else {
                p.object({"type", "id", "correct", "default", "indicator", "left", "right"});
                LevelData::Junction j;
                j.id = p["id"].asString();
                if (j.id.find('.') != std::string::npos || j.id == "main")
                    p["id"].fail("a junction id may not be \"main\" nor contain a dot");
                // Ids name branches for the whole level, so a new one is compared with the
                // junctions met in other branches too, not only with those on the same line.
                for (const auto& other : junctions)
                    if (other.id == j.id) p["id"].fail("junction id \"" + j.id + "\" is used twice");
                j.correctLeft = p["correct"].asChoice({"left", "right"}) == 0;
                j.defaultLeft = p.has("default") ? p["default"].asChoice({"left", "right"}) == 0 : false;
                j.indicator = p.floatOr("indicator", j.indicator, 0.f, 5000.f);
                j.index = int(junctions.size());
                j.pointer = p.pointer();
                // Stored before the branches are read, so that nested junctions get higher indices
                // than their parent. `j` stays a separate copy because the recursion may grow the
                // vector, which would invalidate a reference into it; changes made to `j` after
                // this line are not stored.
                junctions.push_back(j);
                // Depth first, left before right: the order in which the geometry numbers its junctions.
                JsonCursor left = p["left"];
                if (left.size() == 0) left.fail("a junction branch needs at least one piece");
                std::vector<TrackPiece> l = pieces(left, junctions);
                JsonCursor right = p["right"];
                if (right.size() == 0) right.fail("a junction branch needs at least one piece");
                std::vector<TrackPiece> r = pieces(right, junctions);
                piece = TrackPiece::junction(std::move(l), std::move(r), j.defaultLeft);
                // A junction has to be the last piece of its list. The blame goes to the piece
                // after it, which exists whenever this test holds.
                if (i + 1 != list.size())
                    list[i + 1].fail("follows a junction; the line goes on inside the junction's branches");
                out.push_back(std::move(piece));
                continue;
            }
            piece.gradient = p.floatOr("gradient", 0.f, -0.1f, 0.1f);
            piece.safeSpeed = p.floatOr("safeSpeed", 0.f, 0.f, float(kMaxSpeed));
            out.push_back(piece);
        }
        return out;
    }

    // Must be called in index order: a parent has a lower index than the junctions on its
    // branches, so its own branches are already in the table. Otherwise `parent` would stay empty
    // and a nested branch would pass for one that forks off the main line. With B (1) on the left
    // of A (0), the chain of "B.right" is (0, left), (1, right).
    void addBranches(const TrackGeometry& g, const LevelData::Junction& j) {
        const auto& gj = g.junctions().at(std::size_t(j.index));
        Chain parent;
        // The branch the junction stands on: main, or the branch whose sequence this junction ends.
        for (const auto& [name, b] : branches_)
            if (b.sequence == gj.sequence) parent = b.chain;
        Chain l = parent, r = parent;
        l.push_back({j.index, true});
        r.push_back({j.index, false});
        branches_[j.id + ".left"] = {gj.leftSequence, l};
        branches_[j.id + ".right"] = {gj.rightSequence, r};
    }

    // The fork of a junction as a place on the line leading to it, and its turn arrow's distance checked.
    void placeFork(LevelData::Junction& j) {
        const auto& gj = geometry_->junctions()[std::size_t(j.index)];
        LevelData::Place& p = j.fork;
        p.pointer = j.pointer;
        for (const auto& [name, b] : branches_)
            if (b.sequence == gj.sequence) {
                p.branch = name;
                p.sequence = b.sequence;
                // route() is given a choice for every junction: each starts at its default side,
                // then the chain overrides those that must be taken to reach this line.
                p.choices.assign(geometry_->junctions().size(), false);
                for (std::size_t k = 0; k < p.choices.size(); ++k)
                    p.choices[k] = geometry_->junctions()[k].defaultLeft;
                for (const auto& [k, left] : b.chain)
                    p.choices[std::size_t(k)] = left;
                chains_[p.pointer] = b.chain;
            }
        const std::vector<int> route = geometry_->route(p.choices);
        // The last segment of the sequence that the junction ends leaves its end as the distance.
        // With main line segments of 100 m and 50 m and a branch of 80 m, `run` goes 100, 150, 230
        // and the fork is at 150.
        float run = 0.f;
        for (int s : route) {
            const auto& seg = geometry_->segments()[std::size_t(s)];
            run += seg.length;
            if (seg.sequence == gj.sequence) p.distance = run;
        }
        p.sample = geometry_->at(route, p.distance);
        // A junction without an "indicator" still has the default of 150 m, so a fork 120 m down
        // the line has to name a shorter distance, or 0 for no arrow.
        if (j.indicator > p.distance)
            throw DataFileError(file_, j.pointer + "/indicator",
                                "the turn arrow " + metres(j.indicator) + " before the fork would stand before the " +
                                    "start of the line (the fork is at " + metres(p.distance) + ")");
    }

    // A section that is absent counts as empty. Entries are handled in file order and the
    // callbacks append one element for each, so an index into a list of LevelData is also the
    // entry's index in the file; checkSpotCameras() builds its pointers on that.
    template <class F> void readList(std::string_view key, F each) {
        if (!root_.has(key)) return;
        JsonCursor list = root_[key];
        for (std::size_t i = 0; i < list.size(); ++i)
            each(list[i]);
    }

    // A place on the line: its branch must exist, its distance lie on that branch, and `before` metres
    // behind it and `after` metres ahead of it must still be on the line.
    LevelData::Place place(const JsonCursor& c, float before, float after) {
        LevelData::Place p;
        p.pointer = c.pointer();
        if (c.has("branch")) p.branch = c["branch"].asString();
        auto it = branches_.find(p.branch);
        // Only a branch named in the file can be unknown, since the default "main" is in the table
        // from the start; the key used for the error is therefore present.
        if (it == branches_.end()) {
            std::string known;
            for (const auto& [name, b] : branches_)
                known += (known.empty() ? "" : ", ") + name;
            c["branch"].fail("unknown branch \"" + p.branch + "\" (known: " + known + ")");
        }
        const Branch& b = it->second;
        p.sequence = b.sequence;
        // The branch's own chain is imposed on the default sides, so the route reaches the branch
        // and, where it ends in another fork, goes on along that fork's default side.
        p.choices.assign(geometry_->junctions().size(), false);
        for (std::size_t j = 0; j < p.choices.size(); ++j)
            p.choices[j] = geometry_->junctions()[j].defaultLeft;
        for (const auto& [j, left] : b.chain)
            p.choices[std::size_t(j)] = left;

        JsonCursor dc = c["distance"];
        p.distance = dc.asFloat(0.f, kMaxDistance);
        const std::vector<int> route = geometry_->route(p.choices);
        const float total = geometry_->length(route);
        // Where the branch's own pieces begin and end along this route.
        float begin = 0.f, end = 0.f, run = 0.f;
        bool seen = false;
        // Distances count from the start of the line, not of the branch. With 300 m of main line
        // and a left branch of 200 m, `begin` is 300 and `end` 500, so 250 is refused on the
        // branch and has to be given on "main".
        for (int s : route) {
            const auto& seg = geometry_->segments()[std::size_t(s)];
            if (seg.sequence == b.sequence) {
                if (!seen) begin = run;
                seen = true;
                end = run + seg.length;
            }
            run += seg.length;
        }
        if (p.distance > total)
            dc.fail(metres(p.distance) + " is beyond the end of the line (" + metres(total) + " on branch " + p.branch +
                    ")");
        if (p.distance < begin)
            dc.fail(metres(p.distance) + " lies before branch " + p.branch + " begins (at " + metres(begin) + ")");
        // The centimetre of slack matters only where the line goes on into a fork; at a dead end
        // the test against `total` has already refused the distance.
        if (p.distance > end + 0.01f)
            dc.fail(metres(p.distance) + " lies past the end of branch " + p.branch + " (" + metres(end) +
                    "), inside a junction's branches: name one of them");
        // Both reaches are measured along the whole route: `before` may run back over a fork onto
        // the line leading to it, and `after` may run on into a further branch by its default
        // side.
        if (p.distance - before < 0.f)
            dc.fail("reaches " + metres(before) + " back from " + metres(p.distance) +
                    ", before the start of the line");
        if (p.distance + after > total)
            dc.fail("reaches " + metres(after) + " on from " + metres(p.distance) + ", beyond the end of the line (" +
                    metres(total) + ")");
        p.sample = geometry_->at(route, p.distance);
        // Keyed by the entry's pointer, so that samePath() can compare two places later without
        // searching the branch table again.
        chains_[p.pointer] = b.chain;
        return p;
    }

    void readTrain(LevelData& d) {
        JsonCursor t = root_["train"];
        t.object({"branch", "distance", "coaches"});
        d.train.coaches = t.intOr("coaches", 3, 1, 8);
        TrainPrefab::Options o;
        o.coaches = d.train.coaches;
        // The file does not say which locomotive will pull the coaches, so the line behind the
        // start has to hold the longest of them all.
        float longest = 0.f;
        for (const LocomotiveModel& model : Locomotives::all())
            longest = std::max(longest, TrainPrefab::length(model, o));
        // The place is the front of the locomotive, so the train's full length has to fit behind
        // it and none is needed ahead.
        d.train.at = place(t, longest, 0.f);
        longest_ = longest;
        // A save-point restart puts a copy of the starting train down elsewhere, so the train must start
        // straight (and every save point have as much straight line of the same gradient behind it).
        startGradient_ = straightBehind(d.train.at, longest, t["distance"], "the train's start", nullptr);
    }

    // The line from `before` metres behind the place to `after` metres ahead of it must be level.
    void levelBehind(const LevelData::Place& p, float before, float after, const JsonCursor& at,
                     const std::string& what) {
        const std::vector<int> route = geometry_->route(p.choices);
        float run = 0.f;
        for (int s : route) {
            const auto& seg = geometry_->segments()[std::size_t(s)];
            const float begin = run, end = run + seg.length;
            run = end;
            // Segments that merely touch the stretch are passed over. For a stop at 500 m with 80
            // m of platform and 5 m ahead, the stretch is 420 to 505: a slope ending at 420 is
            // allowed, one beginning at 504 is not.
            if (end <= p.distance - before || begin >= p.distance + after) continue;
            if (seg.gradient != 0.f)
                at.fail(what + " needs level line under its platform, but " + seg.label + " has a gradient");
        }
    }

    // The gradient of the straight line that runs `length` metres back from the place; fails if any of it is a
    // curve, or (when `gradient` is given) of another gradient.
    float straightBehind(const LevelData::Place& p, float length, const JsonCursor& at, const std::string& what,
                         const float* gradient) {
        const std::vector<int> route = geometry_->route(p.choices);
        float run = 0.f, found = 0.f;
        bool first = true;
        for (int s : route) {
            const auto& seg = geometry_->segments()[std::size_t(s)];
            const float begin = run, end = run + seg.length;
            run = end;
            // Nothing ahead of the place counts: a curve that begins exactly there is allowed,
            // while one that ends a metre behind it is not.
            if (end <= p.distance - length || begin >= p.distance) continue;
            if (seg.kind != TrackPieceKind::Straight)
                at.fail(what + " needs " + metres(length) + " of straight line behind it, but " + seg.label +
                        " (a curve) lies there");
            // The first segment in the stretch sets the gradient that the others must share. The
            // train's start passes no `gradient`, so it may lie on any uniform slope; save points
            // pass that slope and must match it exactly, with no tolerance.
            if (first) found = seg.gradient;
            if (seg.gradient != found || (gradient && seg.gradient != *gradient))
                at.fail(what + " needs " + metres(length) + " of straight line behind it at the gradient of the " +
                        "train's start, but " + seg.label + " climbs another");
            first = false;
        }
        return found;
    }

    LevelData::Station station(const JsonCursor& c) {
        c.object({"branch", "distance", "name", "caption", "wrong", "platform", "platformLength", "approach",
                  "zoneBefore", "zoneAfter", "characters"});
        LevelData::Station s;
        s.name = c["name"].asString();
        s.caption = c.has("caption") ? c["caption"].asString() : "Next stop: " + s.name;
        s.wrong = c.boolOr("wrong", false);
        if (c.has("platform"))
            s.platform =
                c["platform"].asChoice({"left", "right"}) == 0 ? LevelData::Side::Left : LevelData::Side::Right;
        s.platformLength = c.floatOr("platformLength", s.platformLength, 20.f, 500.f);
        s.approach = c.floatOr("approach", s.approach, 10.f, 2000.f);
        s.zoneBefore = c.floatOr("zoneBefore", s.zoneBefore, 10.f, 2000.f);
        // The lower bound keeps the zone's far end from falling short of the front trigger, which
        // reaches 5 m past the stop.
        s.zoneAfter = c.floatOr("zoneAfter", s.zoneAfter, kFrontTriggerHalf, 500.f);
        s.characters = c.intOr("characters", s.characters, 0, 40);
        // Platform, approach trigger and zone all reach back from the stop, so the longest
        // decides: with the defaults 80, 250 and 150, a station cannot stand nearer than 250 m to
        // the start.
        float before = std::max({s.platformLength, s.approach, s.zoneBefore});
        s.at = place(c, before, s.zoneAfter);
        // place() has only ensured room for zoneAfter, which may be less than the buffer room:
        // with a zoneAfter of 20 and 25 m of line left, the place is accepted there but the
        // station fails here.
        const float end = geometry_->length(geometry_->route(s.at.choices));
        if (end - s.at.distance < kBufferRoom)
            c["distance"].fail("the line ends " + metres(end - s.at.distance) + " past station \"" + s.name +
                               "\"'s stopping point; the overrun and the buffer stops need " + metres(kBufferRoom));
        // A train standing at the platform with its doors open must not roll away.
        levelBehind(s.at, s.platformLength, kFrontTriggerHalf, c["distance"], "station \"" + s.name + "\"");
        return s;
    }

    LevelData::Crossing crossing(const JsonCursor& c) {
        c.object({"branch", "distance", "hornFrom", "hornTo", "enabler", "road"});
        LevelData::Crossing x;
        x.hornFrom = c.floatOr("hornFrom", x.hornFrom, 1.f, 2000.f);
        x.hornTo = c.floatOr("hornTo", x.hornTo, 0.f, 2000.f);
        x.enabler = c.floatOr("enabler", x.enabler, 1.f, 3000.f);
        // The defaults take part as well: a hornFrom of 15 on its own fails against the default
        // hornTo of 20. Equal values fail too, as the zone would have no length.
        if (!(x.hornTo < x.hornFrom))
            c["hornTo"].fail("the horn zone must end (hornTo) nearer the crossing than it begins (hornFrom)");
        if (c.has("road")) x.road = c["road"].asString();
        // Room behind is needed for whichever begins farther out, the horn zone or the point that
        // closes the gates: 300 m with the defaults of 250 and 300.
        x.at = place(c, std::max(x.hornFrom, x.enabler), 10.f);
        return x;
    }

    LevelData::SpotCamera spotCamera(const JsonCursor& c) {
        c.object({"branch", "distance", "until", "side", "offset", "height"});
        LevelData::SpotCamera s;
        s.until = c["until"].asFloat(1.f, 5000.f);
        if (c.has("side"))
            s.side = c["side"].asChoice({"left", "right"}) == 0 ? LevelData::Side::Left : LevelData::Side::Right;
        s.offset = c.floatOr("offset", s.offset, 3.f, 500.f);
        s.height = c.floatOr("height", s.height, 0.f, 500.f);
        // The shot runs forward from the place, so all of `until` has to lie on the line; the
        // sight check that follows reads s.at and relies on this.
        s.at = place(c, 0.f, s.until);
        checkSpotSight(c, s);
        return s;
    }

    // The camera must stand clear of every line (a train would run through it) and see the whole shot.
    void checkSpotSight(const JsonCursor& c, const LevelData::SpotCamera& s) const {
        const std::vector<int> route = geometry_->route(s.at.choices);
        const auto mid = geometry_->at(route, s.at.distance + s.until * 0.5f);
        const float side = s.side == LevelData::Side::Left ? -s.offset : s.offset;
        // The camera stands beside the middle of the shot, not beside its start, so a longer shot
        // also moves the camera along the line.
        const Vec3 cam = mid.point + mid.pose.right() * side + Vec3::up() * s.height;
        // Goes through the segments of all branches, not only the camera's route, because a train
        // may take another branch.
        for (const auto& seg : geometry_->segments()) {
            Vec3 d = seg.pointAt(seg.closestDistance(cam)) - cam;
            // Height is left out, so raising the camera does not clear it. The file may give an
            // offset from 3 m up, but one of 4 m already fails against the very line being filmed.
            d.y = 0.f;
            if (d.magnitude() < kSpotClearance)
                c[c.has("offset") ? "offset" : "distance"].fail(
                    "the spot camera stands " + metres(d.magnitude()) + " from the line (" + seg.label +
                    "): it would stand in the trains' way instead of filming them (keep " + metres(kSpotClearance) +
                    ")");
        }
        // Nine points, both ends included, are measured in a straight line from the camera. On
        // straight level track with the default offset and height, a shot of 800 m fails at its
        // first point: 400 m along plus 15 m aside comes to just over 400.
        for (int k = 0; k <= 8; ++k) {
            const Vec3 p = geometry_->at(route, s.at.distance + s.until * float(k) / 8.f).point;
            if ((p - cam).magnitude() > kSpotSight)
                c["until"].fail("the spot camera cannot see the line " + metres(s.until * float(k) / 8.f) +
                                " into its shot: " + metres((p - cam).magnitude()) + " away, beyond its " +
                                metres(kSpotSight) + " of sight");
        }
    }

    // One place is on the way to the other: their branches lie on one path from the start.
    bool samePath(const LevelData::Place& a, const LevelData::Place& b) const {
        const Chain& ca = chains_.at(a.pointer);
        const Chain& cb = chains_.at(b.pointer);
        const Chain& shorter = ca.size() < cb.size() ? ca : cb;
        const Chain& longer = ca.size() < cb.size() ? cb : ca;
        // The paths agree when the shorter chain is the beginning of the longer. A place on "main"
        // has an empty chain and so shares a path with every place; "A.left" shares one with a
        // branch nested inside it, but not with "A.right".
        return std::equal(shorter.begin(), shorter.end(), longer.begin());
    }

    void checkStations(const LevelData& d) {
        for (std::size_t i = 0; i < d.stations.size(); ++i) {
            const auto& a = d.stations[i];
            // Each pair is looked at once, and the entry that comes later in the file takes the
            // blame.
            for (std::size_t k = 0; k < i; ++k) {
                const auto& b = d.stations[k];
                if (!samePath(a.at, b.at)) continue;
                // A station occupies the line from the rear of its platform to the end of its
                // front trigger. With platforms of 80 m, a stop at 500 covers 420 to 505; a second
                // stop at 590 covers 510 to 595 and fits, while one at 580 would begin at 500 and
                // overlap.
                float a0 = a.at.distance - a.platformLength, a1 = a.at.distance + kFrontTriggerHalf;
                float b0 = b.at.distance - b.platformLength, b1 = b.at.distance + kFrontTriggerHalf;
                if (a0 < b1 && b0 < a1)
                    throw DataFileError(file_, a.at.pointer,
                                        "station \"" + a.name + "\" overlaps station \"" + b.name + "\" (" +
                                            b.at.pointer + "): their platforms share the line");
            }
            if (a.wrong && d.onRoute(a.at))
                throw DataFileError(file_, a.at.pointer + "/wrong",
                                    "a wrong station on the journey's route: every run would fail there");
            // Both edges count as inside: for a stop at 200 m, a train whose front starts anywhere
            // from 195 to 205 is refused.
            const float front = d.train.at.distance;
            if (samePath(a.at, d.train.at) && a.at.distance - kFrontTriggerHalf <= front &&
                front <= a.at.distance + kFrontTriggerHalf)
                throw DataFileError(file_, a.at.pointer + "/distance",
                                    "the train starts inside this station's front trigger");
        }
        // Wrong stations and stations on branches off the journey do not count, so a file may list
        // stations and still fail here.
        bool any = false;
        for (const auto& s : d.stations)
            any = any || (!s.wrong && d.onRoute(s.at));
        if (!any) throw DataFileError(file_, "/stations", "no station to stop at on the journey's route");
    }

    void checkMarkers(const LevelData& d) {
        for (const auto& m : d.xpMarkers) {
            // A marker with keep 0 goes by the limit in force, so it cannot contradict it.
            if (m.keep == 0) continue;
            int limit = kStartLimit;
            float at = -1.f;
            // Finds the nearest zone at or behind the marker on its path; the zones may stand in
            // any order in the file. Where two share a distance, the first listed wins, and with
            // none the starting limit holds.
            for (const auto& z : d.speedZones)
                if (samePath(z.at, m.at) && z.at.distance <= m.at.distance && z.at.distance > at) {
                    at = z.at.distance;
                    limit = z.limit;
                }
            // One unit above the limit is still accepted: under a limit of 50, keep may be 51 but
            // not 52.
            if (m.keep > limit + 1)
                throw DataFileError(file_, m.at.pointer + "/keep",
                                    "keeping " + std::to_string(m.keep) + " through a limit of " +
                                        std::to_string(limit) + " would be fined, not paid");
        }
    }

    // A track-side shot takes the driver's view away: it must not start so near a place the driver has to act
    // on (a stop, a signal, a lower limit) that the train could no longer brake for it once the shot is over.
    void checkSpotCameras(const LevelData& d) {
        for (std::size_t i = 0; i < d.spotCameras.size(); ++i) {
            const auto& cam = d.spotCameras[i];
            // The gap is counted from the start of the shot, whatever its length. A shot starting
            // at 1000 m rules out such places from 1000 up to, but not including, 1200; those
            // behind its start or on another branch do not matter.
            auto near = [&](const LevelData::Place& p, const std::string& what) {
                const float gap = p.distance - cam.at.distance;
                if (!samePath(cam.at, p) || gap < 0.f || gap >= kShotClearance) return;
                throw DataFileError(file_, "/spotCameras/" + std::to_string(i) + "/distance",
                                    "the shot starts " + metres(gap) + " before " + what + " (" + p.pointer +
                                        "); it must start at least " + metres(kShotClearance) +
                                        " before it, the braking distance from top speed, so it never hides "
                                        "what the driver must act on");
            };
            for (const auto& st : d.stations)
                near(st.at, "station \"" + st.name + "\"");
            for (const auto& sig : d.signals)
                near(sig.at, "a signal");
            // For each zone, the limit that held just before it is looked up among the zones
            // behind it, starting from 50. Only a drop calls for braking: going from 50 to 80 is
            // passed over, going from 80 to 40 is checked.
            for (const auto& z : d.speedZones) {
                int before = kStartLimit;
                float at = -1.f;
                for (const auto& o : d.speedZones)
                    if (&o != &z && samePath(o.at, z.at) && o.at.distance < z.at.distance && o.at.distance > at) {
                        at = o.at.distance;
                        before = o.limit;
                    }
                if (z.limit < before) near(z.at, "a lower limit of " + std::to_string(z.limit));
            }
        }
    }

    // Has to stay declared ahead of root_: members are initialised in this order, and the
    // constructor hands root_ the stored name after moving the argument into it.
    std::string file_;
    JsonCursor root_;
    const TrackGeometry* geometry_ = nullptr;
    std::map<std::string, Branch> branches_{{"main", Branch{}}};
    // The chain of each resolved place and fork, by its pointer in the file.
    std::map<std::string, Chain> chains_;
    float longest_ = 0.f;       // the longest of the six trains with the level's coaches
    float startGradient_ = 0.f; // of the line under the train's start
};

} // namespace

// The document is kept in a local so that it outlives the reader; the returned level owns its
// geometry and needs neither of them afterwards.
LevelData LevelLoader::load(const std::filesystem::path& path) {
    nlohmann::json doc = JsonCursor::parseFile(path);
    return Reader(doc, path.string()).read();
}

// `file` serves as the level's name in LevelData and in errors; the content comes from `text`.
LevelData LevelLoader::parse(const std::string& text, const std::string& file) {
    nlohmann::json doc = JsonCursor::parseText(text, file);
    return Reader(doc, file).read();
}

// The most a run along the journey can earn from markers and crossings; entries on other branches
// add nothing. Markers pay 5 up to level 10 and 10 from level 11, crossings 250: level 12 with 20
// markers and 2 crossings on the route gives 200 + 500 = 700.
int LevelLoader::reachableXP(const LevelData& level) {
    const int perMarker = level.level > 10 ? 10 : 5;
    int xp = 0;
    for (const auto& m : level.xpMarkers)
        if (level.onRoute(m.at)) xp += perMarker;
    for (const auto& c : level.crossings)
        if (level.onRoute(c.at)) xp += 250;
    return xp;
}

// The stops must match the tables exactly, since both too many and too few are refused, while the
// XP only has to reach the table's figure and may exceed it.
void LevelLoader::checkAgainst(const LevelData& level, const LevelTables& tables) {
    if (level.level < 1) return; // the tutorial plays by its own rules, not by the tables
    const int stops = int(level.stopsOnRoute().size());
    const int want = tables.totalStopsOf(level.level);
    if (stops != want)
        throw DataFileError(level.file, "/stations",
                            std::to_string(stops) + " stops on the journey's route, but the level tables give level " +
                                std::to_string(level.level) + " " + std::to_string(want));
    const int xp = reachableXP(level);
    if (xp < tables.maxXPOf(level.level))
        throw DataFileError(level.file, "/xpMarkers",
                            "the level pays at most " + std::to_string(xp) + " XP, short of the " +
                                std::to_string(tables.maxXPOf(level.level)) + " the level tables ask for three stars");
}

} // namespace ns
