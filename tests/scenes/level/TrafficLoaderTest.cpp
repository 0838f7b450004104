/*
 * Feeds small level documents through the level loader and checks how their traffic section is
 * read. A valid base level is built as JSON, dumped to text and parsed, so the tests take the same
 * path as a level file. One test reads back defaults and derived positions; the other changes a
 * single value per case and expects a DataFileError naming the file, the place and, where given,
 * the reason. Both depend on the distances in the base level, so moving a piece of track can
 * change what a case proves.
 */
#include "scenes/level/TrafficLoader.h"
#include "level/DataFileError.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/trains/Locomotives.h"
#include "scenes/trains/TrainPrefab.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

using nlohmann::json;
using ns::LevelData;

namespace {

// 800 m of straight line with a crossing at 600 m, then a left curve of radius 300 m and 700 m of straight.
json trafficLevel() {
    // The line is about 1814 m long: 800 + 300 * pi / 3 + 700. The walker's 1600 + 50 fits on it,
    // while the broken length of 500 would end at 2100. Release, time, loop and the walker's anim
    // are left out so that their defaults show.
    return json::parse(R"({
      "level": 4,
      "track": [
        {"type": "straight", "length": 800},
        {"type": "curve", "radius": 300, "angle": 60, "turn": "left"},
        {"type": "straight", "length": 700}
      ],
      "train": {"distance": 80},
      "stations": [{"name": "End", "distance": 1700}],
      "crossings": [{"distance": 600}],
      "traffic": {
        "roadCars": [{"crossing": 0, "from": -12, "to": 50, "followers": 2}],
        "laneCars": [{"path": [{"distance": 100, "side": 20}, {"distance": 400, "side": 20}]}],
        "parkingCars": [{"distance": 1300, "side": 12, "length": -60}],
        "walkers": [{"distance": 1600, "side": -6, "length": 50}],
        "people": [{"distance": 1650, "side": 5, "anim": 2}]
      }
    })");
}

// Measured over the locomotive list with default options, so the expected release follows when a
// longer locomotive is added.
float longestTrain() {
    ns::TrainPrefab::Options o;
    float longest = 0.f;
    for (const auto& m : ns::Locomotives::all())
        longest = std::max(longest, ns::TrainPrefab::length(m, o));
    return longest;
}

LevelData parse(const json& doc) {
    return ns::LevelLoader::parse(doc.dump(), "Traffic.json");
}

} // namespace

TEST(TrafficLoader, ReadsEveryKindWithItsDefaults) {
    const LevelData d = parse(trafficLevel());
    const auto& t = d.traffic;
    ASSERT_EQ(t.roadCars.size(), 1u);
    EXPECT_FLOAT_EQ(t.roadCars[0].release, longestTrain() + ns::TrafficLoader::kDefaultRelease);
    EXPECT_EQ(t.roadCars[0].followers, 2);
    EXPECT_FLOAT_EQ(t.roadCars[0].time, 8.f);
    ASSERT_EQ(t.laneCars.size(), 1u);
    EXPECT_EQ(t.laneCars[0].loop, 2);
    ASSERT_EQ(t.parkingCars.size(), 1u);
    // A negative length runs back along the line: 1300 - 60 = 1240.
    EXPECT_FLOAT_EQ(t.parkingCars[0].to.at.distance, 1240.f);
    ASSERT_EQ(t.walkers.size(), 1u);
    EXPECT_EQ(t.walkers[0].anim, 1); // walkers walk unless told otherwise
    ASSERT_EQ(t.people.size(), 1u);
    EXPECT_EQ(t.people[0].anim, 2);
    // The road runs square to the line at the crossing: 50 m right of it.
    const ns::Vec3 end = ns::TrafficLoader::onRoad(d, d.crossings[0], 50.f);
    // The track has no junctions, hence the empty choices. Only the distance from the line is
    // compared, not the sign of its side.
    EXPECT_NEAR(std::fabs(d.geometry->offset(d.geometry->route({}), end).lateral), 50.f, 0.01f);

    json none = trafficLevel();
    none.erase("traffic");
    EXPECT_TRUE(parse(none).traffic.roadCars.empty());
}

TEST(TrafficLoader, RejectsTrafficThatCouldMeetTheTrainNamingThePlace) {
    struct Broken {
        const char* what;
        const char* pointer;
        json value;
        // Where the error is reported can differ from where the value was set: shortening `to` to
        // 18 is reported at `followers`, whose queue no longer fits.
        const char* wantPointer;
        const char* wantReason;
    };
    const Broken cases[] = {
        {"car beside the rails", "/traffic/parkingCars/0/side", 3, "/traffic/parkingCars/0/side", "too close"},
        {"car cutting across the curve", "/traffic/laneCars/0/path",
         json::parse(R"([{"distance": 820, "side": 8}, {"distance": 1100, "side": 8}])"),
         "/traffic/laneCars/0/path/1/side", "the way passes"},
        {"crossing car released under the train", "/traffic/roadCars/0/release", 30, "/traffic/roadCars/0/release",
         "could meet the train"},
        {"crossing car waiting on the crossing", "/traffic/roadCars/0/from", -4, "/traffic/roadCars/0/from",
         "on the crossing"},
        {"no such crossing", "/traffic/roadCars/0/crossing", 1, "/traffic/roadCars/0/crossing", ""},
        {"release past the end", "/traffic/roadCars/0/release", 5000, "/traffic/roadCars/0/release",
         "beyond the end of the line"},
        {"queue stopping on the crossing", "/traffic/roadCars/0/to", 18, "/traffic/roadCars/0/followers",
         "would stop on the crossing"},
        {"walker with no room to turn", "/traffic/walkers/0/length", 5, "/traffic/walkers/0/length", "needs at least"},
        {"walker walking off the line's end", "/traffic/walkers/0/length", 500, "/traffic/walkers/0/length",
         "beyond the end of the line"},
        {"path of one point", "/traffic/laneCars/0/path", json::parse(R"([{"distance": 100, "side": 20}])"),
         "/traffic/laneCars/0/path", "at least two points"},
        {"unknown loop", "/traffic/laneCars/0/loop", "twice", "/traffic/laneCars/0/loop", ""},
        {"unknown branch", "/traffic/people/0/branch", "fork.left", "/traffic/people/0/branch", "unknown branch"},
        {"misspelt kind", "/traffic/walker", json::array(), "/traffic", "walker"},
    };
    for (const Broken& b : cases) {
        SCOPED_TRACE(b.what);
        // A fresh copy per case keeps one broken value from hiding the next.
        json doc = trafficLevel();
        // Indexing by pointer adds a key the base level lacks, such as `release` or `loop`, and
        // otherwise replaces the old value whole.
        doc[json::json_pointer(b.pointer)] = b.value;
        try {
            parse(doc);
            ADD_FAILURE() << "loaded";
        } catch (const ns::DataFileError& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find("Traffic.json"), std::string::npos) << msg;
            EXPECT_NE(msg.find(b.wantPointer), std::string::npos) << msg;
            // An empty wanted reason matches any message, so those cases check only the file and
            // the place.
            EXPECT_NE(msg.find(b.wantReason), std::string::npos) << msg;
        }
    }
}
