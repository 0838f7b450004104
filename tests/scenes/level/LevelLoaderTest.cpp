/*
 * Feeds level files to LevelLoader, mostly one small route with a single edit, and checks both
 * what it reads and how it refuses. A good file becomes LevelData with its places sampled on the
 * track; a broken one must throw a DataFileError carrying the file name, the JSON pointer and a
 * reason. Data that loads is then held against LevelTables by checkAgainst, for stops and XP. Most
 * expected numbers follow from the small route, so a change to its lengths or places moves many of
 * the cases below.
 */
#include "scenes/level/LevelLoader.h"
#include "level/DataFileError.h"
#include "level/LevelTables.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

using nlohmann::json;
using ns::DataFileError;
using ns::LevelData;
using ns::LevelLoader;

namespace {

// 1,000 m of main line, then a junction whose right branch (300 m) is a siding and whose left branch
// (about 1,200 m) goes on; the journey takes the left one.
json smallLevel() {
    // The curve is 400 m × 30° = 209.44 m long, so the main line is 600 + 209.44 + 190.56 = 1,000
    // m. The left branch ends at 2,200 m; the right one adds 104.72 + 200 m and ends at about
    // 1,304.7 m. The curve lies between 600 and about 809 m, which leaves the station at 500 m and
    // the save point at 550 m on straight track.
    return json::parse(R"({
      "level": 3,
      "track": [
        {"type": "straight", "length": 600},
        {"type": "curve", "radius": 400, "angle": 30, "turn": "left"},
        {"type": "straight", "length": 190.56},
        {"type": "junction", "id": "fork", "correct": "left",
         "left": [{"type": "straight", "length": 1200}],
         "right": [{"type": "curve", "radius": 300, "angle": 20, "turn": "right"},
                   {"type": "straight", "length": 200}]}
      ],
      "train": {"distance": 80},
      "stations": [
        {"name": "First", "distance": 500},
        {"name": "Siding", "branch": "fork.right", "distance": 1200, "wrong": true},
        {"name": "Last", "branch": "fork.left", "distance": 2000}
      ],
      "speedZones": [{"distance": 100, "limit": 40}, {"branch": "fork.left", "distance": 1100, "limit": 70}],
      "xpMarkers": [{"distance": 300, "keep": 40}, {"branch": "fork.left", "distance": 1500}],
      "crossings": [{"distance": 800}],
      "savePoints": [{"distance": 550}],
      "spotCameras": [{"distance": 200, "until": 100}]
    })");
}

LevelData parse(const json& doc) {
    return LevelLoader::parse(doc.dump(), "Small.json");
}

// One fault: an edit to the small level and the error it must bring.
struct Broken {
    const char* what;
    // Edit applied to the small level: the value at `pointer` replaced (or removed when `value` is null).
    const char* pointer;
    // Null stands for removal, so a field whose value is null cannot be tried through this table.
    json value;
    // May differ from the place edited: a missing "train" is reported at its parent, the root,
    // whose pointer is the empty string.
    const char* wantPointer;
    // A part of the reason is enough; the rest of the wording is free to change.
    const char* wantReason;
};

// Works on a fresh copy of the small level, so the cases do not depend on one another.
json edited(const Broken& b) {
    json doc = smallLevel();
    json::json_pointer p(b.pointer);
    if (b.value.is_null()) {
        // Erases by name from the parent, which works for fields of an object; an element of an
        // array cannot be removed this way.
        doc[p.parent_pointer()].erase(p.back());
    } else {
        // Creates what is not there. A misspelt field is added to its object, and an index equal
        // to the array's size appends: "/track/4" becomes a fifth piece after the junction.
        doc[p] = b.value;
    }
    return doc;
}

} // namespace

TEST(LevelLoader, ReadsTheRouteAndPlacesEverythingAlongIt) {
    LevelData d = parse(smallLevel());
    EXPECT_EQ(d.level, 3);
    ASSERT_EQ(d.junctions.size(), 1u);
    EXPECT_TRUE(d.junctions[0].correctLeft);
    // The file says nothing of how the points lie at the start, and they then lie to the right,
    // against the journey.
    EXPECT_FALSE(d.junctions[0].defaultLeft);
    ASSERT_EQ(d.stations.size(), 3u);
    // The siding station lies on the right branch, off the journey's route; the other two are the stops.
    EXPECT_FALSE(d.onRoute(d.stations[1].at));
    auto stops = d.stopsOnRoute();
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0]->name, "First");
    EXPECT_EQ(stops[1]->name, "Last");
    // A place on a branch is sampled on that branch: the two branches part after the fork.
    const auto& last = d.stations[2].at;
    const auto& siding = d.stations[1].at;
    // The sample holds an index into the geometry's segments; the segment found there must belong
    // to the same sequence as the place itself.
    EXPECT_EQ(d.geometry->segments()[std::size_t(last.sample.segment)].sequence, last.sequence);
    EXPECT_EQ(d.geometry->segments()[std::size_t(siding.sample.segment)].sequence, siding.sequence);
    EXPECT_NE(last.sequence, siding.sequence);
    EXPECT_NEAR(last.sample.distance, 2000.f, 0.01f);
    // One entry for each junction, true for left.
    EXPECT_EQ(d.correctChoices(), std::vector<bool>{true});
    // The fork lies where the main line ends, the end of the pieces before the junction.
    EXPECT_NEAR(d.junctions[0].fork.distance, 600.f + 400.f * 30.f * 3.14159265f / 180.f + 190.56f, 0.05f);
    EXPECT_EQ(d.junctions[0].fork.branch, "main");
    // Makes 260, the figure the table tests below use as this level's maxXP.
    EXPECT_EQ(LevelLoader::reachableXP(d), 2 * 5 + 250);
}

TEST(LevelLoader, BrokenFilesNameThePlaceAndTheReason) {
    // The numbers are chosen against the small route: 2,500 m is past its end at 2,200 m, 1,200 m
    // is past the main line's 1,000 m, and 900 m comes before the fork. A last stop at 2,180 m
    // leaves 20 m of the 30 m the buffer stops need. Some faults show at a place other than the
    // edit: an approach of 900 m to a stop at 500 m is reported at the stop's distance, and a
    // gradient on the first piece at the station standing on it.
    const std::vector<Broken> cases = {
        {"missing field", "/train", nullptr, "", "missing field \"train\""},
        {"wrong type", "/stations/0/distance", "far", "/stations/0/distance", "expected a number"},
        {"misspelt field", "/stations/0/distnce", 5, "/stations/0/distnce", "unknown field \"distnce\""},
        {"level out of range", "/level", 21, "/level", "out of range"},
        {"distance beyond the route", "/stations/2/distance", 2500, "/stations/2/distance", "beyond the end"},
        {"main-line place past the fork", "/savePoints/0/distance", 1200, "/savePoints/0/distance",
         "past the end of branch main"},
        {"branch place before its fork", "/stations/2/distance", 900, "/stations/2/distance", "before branch"},
        {"unknown branch", "/stations/2/branch", "fork.middle", "/stations/2/branch", "unknown branch \"fork.middle\""},
        {"overlapping stations", "/stations/1", json{{"name", "Second"}, {"distance", 560}}, "/stations/1",
         "overlaps station \"First\""},
        {"wrong station on the route", "/stations/2/wrong", true, "/stations/2/wrong", "journey's route"},
        {"no stop at all", "/stations", json::array(), "/stations", "no station"},
        {"negative radius", "/track/1/radius", -5, "/track/1/radius", "out of range"},
        {"zero length", "/track/0/length", 0, "/track/0/length", "out of range"},
        {"unknown piece type", "/track/0/type", "bridge", "/track/0/type", "not one of"},
        {"junction without a branch", "/track/3/right", json::array(), "/track/3/right", "at least one piece"},
        {"piece after a junction", "/track/4", json{{"type", "straight"}, {"length", 10}}, "/track/4",
         "follows a junction"},
        {"duplicate junction id", "/track/3/left/1",
         json::parse(R"({"type":"junction","id":"fork","correct":"left","left":[{"type":"straight","length":5}],
                         "right":[{"type":"straight","length":5}]})"),
         "/track/3/left/1/id", "used twice"},
        {"train does not fit behind its front", "/train/distance", 20, "/train/distance", "before the start"},
        {"approach before the start", "/stations/0/approach", 900, "/stations/0/distance", "before the start"},
        {"horn zone the wrong way round", "/crossings/0/hornTo", 300, "/crossings/0/hornTo", "nearer the crossing"},
        {"marker kept above its limit", "/xpMarkers/0/keep", 45, "/xpMarkers/0/keep", "limit of 40"},
        {"unknown weather", "/weather", "fog", "/weather", "not one of"},
        {"station on a gradient", "/track/0/gradient", 0.01, "/stations/0/distance", "has a gradient"},
        {"save point on a curve", "/savePoints/0/distance", 700, "/savePoints/0/distance", "(a curve)"},
        {"train starting on a curve", "/train/distance", 640, "/train/distance", "(a curve)"},
        {"limit of zero", "/speedZones/1/limit", 0, "/speedZones/1/limit", "out of range"},
        {"turn arrow before the start", "/track/3/indicator", 1200, "/track/3/indicator", "before the start"},
        {"spot camera past the end", "/spotCameras/0/until", 3000, "/spotCameras/0/distance", "beyond the end"},
        {"no room for the buffer stops past the last station", "/stations/2",
         json{{"name", "Last"}, {"branch", "fork.left"}, {"distance", 2180}, {"zoneAfter", 5}}, "/stations/2/distance",
         "the buffer stops need 30.0 m"},
        {"spot camera standing in the trains' way", "/spotCameras/0/offset", 4, "/spotCameras/0/offset",
         "from the line"},
        {"spot camera too far to see the line", "/spotCameras/0/offset", 450, "/spotCameras/0/until",
         "cannot see the line"},
        {"spot shot starting just before a stop", "/spotCameras/0/distance", 400, "/spotCameras/0/distance",
         "100.0 m before station \"First\""},
        {"spot shot starting just before a lower limit", "/speedZones/1", json{{"distance", 350}, {"limit", 30}},
         "/spotCameras/0/distance", "before a lower limit of 30"},
        {"table entry of another level", "/table",
         json{{"level", 4},
              {"maxXP", 9},
              {"TotalTime", 300},
              {"TotalStops", 2},
              {"startStation", "A"},
              {"endStation", "B"}},
         "/table/level", "must be level 3"},
        {"table entry without its time", "/table",
         json{{"maxXP", 9}, {"TotalStops", 2}, {"startStation", "A"}, {"endStation", "B"}}, "/table",
         "missing field \"TotalTime\""},
    };
    for (const Broken& b : cases) {
        // Several cases share a pointer, so the description is what tells them apart in a failure.
        SCOPED_TRACE(b.what);
        try {
            parse(edited(b));
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const DataFileError& e) {
            EXPECT_EQ(e.file(), "Small.json");
            EXPECT_EQ(e.pointer(), b.wantPointer);
            EXPECT_NE(e.reason().find(b.wantReason), std::string::npos) << e.what();
        }
    }
}

// A creator's file names its look and carries its own table entry, which then stands in for the tables'.
TEST(LevelLoader, AFileNamesItsWeatherAndCarriesItsOwnTableEntry) {
    json doc = smallLevel();
    doc["weather"] = "evening";
    // The 260 XP and 2 stops agree with what the small level gives, so the entry passes the check
    // once it is in the tables.
    doc["table"] = json{{"maxXP", 260},         {"TotalTime", 400}, {"TotalStops", 2}, {"startStation", "Start"},
                        {"endStation", "Last"}, {"Money", 75}};
    LevelData d = parse(doc);
    EXPECT_EQ(d.weather, "evening");
    // Asserted before the entry is dereferenced below.
    ASSERT_TRUE(d.table.has_value());
    ns::LevelTables t = ns::LevelTables::load(std::string(NS_DATA_DIR) + "/levels/tables.json");
    EXPECT_THROW(LevelLoader::checkAgainst(d, t), DataFileError); // the shipped entry of level 3 does not fit
    // Takes the level number, not an index, and replaces the shipped entry in this copy of the
    // tables.
    t.set(3, *d.table);
    EXPECT_NO_THROW(LevelLoader::checkAgainst(d, t));
    EXPECT_EQ(t.totalTimeOf(3), 400);
    EXPECT_EQ(t.moneyOf(3), 75);
    EXPECT_EQ(t.endStationOf(3), "Last");
}

TEST(LevelLoader, TextThatIsNotJsonAndMissingFilesFailWithTheFileName) {
    try {
        // The text breaks off after a comma, so it fails in the JSON parser before any field is
        // looked at.
        LevelLoader::parse("{\"level\": 1,", "Cut.json");
        ADD_FAILURE() << "loaded";
    } catch (const DataFileError& e) {
        // A prefix test: the full message must begin with the file's name.
        EXPECT_EQ(std::string(e.what()).rfind("Cut.json: ", 0), 0u) << e.what();
        EXPECT_NE(e.reason().find("not valid JSON"), std::string::npos);
    }
    EXPECT_THROW(LevelLoader::load("/nonexistent/Level9.json"), DataFileError);
    // A number past what a double holds is no valid number either: the file and the byte, not a bare
    // library exception.
    try {
        // A double ends near 1.8e308. Counted from 1, the number's characters fill bytes 29 to 33
        // of the text, so byte 33 is its last digit.
        LevelLoader::parse("{\"level\": 1, \"start\": {\"x\": 1e400}}", "Huge.json");
        ADD_FAILURE() << "loaded";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.file(), "Huge.json");
        EXPECT_NE(e.reason().find("at byte 33"), std::string::npos) << e.what();
        EXPECT_NE(e.reason().find("1e400 is too large"), std::string::npos) << e.what();
    }
}

TEST(LevelLoader, StopsAndXPMustMatchTheLevelTables) {
    LevelData d = parse(smallLevel());
    ns::LevelTables t = ns::LevelTables::load(std::string(NS_DATA_DIR) + "/levels/tables.json");
    // The table arrays count from zero, so index 2 is level 3. Both values are set to what the
    // small level gives, which makes the first check pass.
    t.TotalStops[2] = 2;
    t.maxXP[2] = 260;
    EXPECT_NO_THROW(LevelLoader::checkAgainst(d, t));
    // One stop more than the journey makes. The siding station does not help: it is off the route
    // and not counted.
    t.TotalStops[2] = 3;
    try {
        LevelLoader::checkAgainst(d, t);
        ADD_FAILURE() << "passed";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.pointer(), "/stations");
        EXPECT_NE(e.reason().find("2 stops"), std::string::npos) << e.what();
    }
    // Put back, so that the XP below is the one value that disagrees.
    t.TotalStops[2] = 2;
    // One above the 260 the level can give, the smallest step that must be refused.
    t.maxXP[2] = 261;
    EXPECT_THROW(LevelLoader::checkAgainst(d, t), DataFileError);
}

// The shipped levels: long enough, with the features a level needs, and in step with the tables.
TEST(LevelLoader, ShippedLevelsLoadAndMatchTheTables) {
    const ns::LevelTables tables = ns::LevelTables::load(std::string(NS_DATA_DIR) + "/levels/tables.json");
    for (int n : {1, 2, 3, 4}) {
        SCOPED_TRACE(n);
        LevelData d = LevelLoader::load(std::string(NS_DATA_DIR) + "/levels/Level" + std::to_string(n) + ".json");
        EXPECT_EQ(d.level, n);
        EXPECT_NO_THROW(LevelLoader::checkAgainst(d, tables));
        // Lengths and curves are counted along the journey's branches, so pieces on a wrong branch
        // do not help a level to pass.
        const auto route = d.geometry->route(d.correctChoices());
        EXPECT_GE(d.geometry->length(route), 4000.f);
        int curves = 0;
        for (int s : route)
            curves += d.geometry->segments()[std::size_t(s)].kind == ns::TrackPieceKind::Curve;
        EXPECT_GE(curves, 3);
        EXPECT_GE(d.stopsOnRoute().size(), 3u);
        int limitChanges = 0;
        // Adds one for each zone on the journey; zones on other branches add nothing.
        for (const auto& z : d.speedZones)
            limitChanges += d.onRoute(z.at);
        EXPECT_GE(limitChanges, 3);
        EXPECT_FALSE(d.xpMarkers.empty());
        int crossings = 0;
        for (const auto& c : d.crossings)
            crossings += d.onRoute(c.at);
        EXPECT_EQ(crossings, 2);
        EXPECT_FALSE(d.savePoints.empty());
        // From level 3 on, another train crosses the line at a signal.
        int signals = 0;
        for (const auto& sig : d.signals)
            signals += sig.post && d.onRoute(sig.at);
        // Levels 1 and 2 may have no signal at all; from level 3 on at least one with a post must
        // stand on the journey.
        EXPECT_GE(signals, n >= 3 ? 1 : 0);
    }
    // Level 2's wrong branch leads to a wrong station.
    LevelData d2 = LevelLoader::load(std::string(NS_DATA_DIR) + "/levels/Level2.json");
    ASSERT_EQ(d2.junctions.size(), 1u);
    // A wrong station has to be off the route, where only a wrong turn leads; one such station is
    // enough.
    bool wrongOffRoute = false;
    for (const auto& s : d2.stations)
        wrongOffRoute = wrongOffRoute || (s.wrong && !d2.onRoute(s.at));
    EXPECT_TRUE(wrongOffRoute);
}
