// The dummy trains of a level file: where the loader lays their lines, and the errors that name the place.
#include "scenes/level/DummyTrainSection.h"
#include "level/DataFileError.h"
#include "scenes/level/LevelLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

using nlohmann::json;

namespace {

// 700 m of main line to a junction whose right branch is a siding curving away; the one station on the left.
json level() {
    return json::parse(R"({"level": 3,
  "track": [{"type": "straight", "length": 700},
            {"type": "junction", "id": "yard", "correct": "left", "default": "left",
             "left": [{"type": "straight", "length": 900}],
             "right": [{"type": "curve", "radius": 300, "angle": 15, "turn": "right"},
                       {"type": "straight", "length": 250}]}],
  "train": {"distance": 120, "coaches": 1},
  "stations": [{"name": "End", "branch": "yard.left", "distance": 1500}],
  "dummyTrains": [{"branch": "yard.left", "distance": 1100, "offset": -6, "angle": 180, "start": 200}]})");
}

ns::LevelData load(const json& doc) {
    return ns::LevelLoader::parse(doc.dump(), "Dummies.json");
}

} // namespace

TEST(DummyTrainSection, LaysALineBesideThePlayersAndStartsTheTrainAheadOfThePoint) {
    const ns::LevelData d = load(level());
    ASSERT_EQ(d.dummyTrains.size(), 1u);
    const auto& x = d.dummyTrains[0];
    EXPECT_EQ(x.at.branch, "yard.left");
    EXPECT_FLOAT_EQ(x.activator, 400.f);
    EXPECT_FALSE(x.axes);
    const auto& t = x.train;
    // The player's line runs along +Z from the origin; 6 m to its left is -X, and this train comes towards it.
    const ns::Vec3 abreast = t.lineStart.position + t.lineStart.forward() * t.crossingAt;
    EXPECT_NEAR(abreast.x, -6.f, 1e-3f);
    EXPECT_NEAR(abreast.z, 1100.f, 1e-3f);
    EXPECT_NEAR(t.lineStart.forward().z, -1.f, 1e-4f);
    const ns::Vec3 front = t.lineStart.position + t.lineStart.forward() * t.frontAt;
    EXPECT_NEAR(front.z, 1300.f, 1e-3f) << "its front stands `start` beyond the point, coming this way";
    EXPECT_NEAR(t.lineLength - t.crossingAt, 300.f, 1e-3f);
    EXPECT_TRUE(t.hidden);
}

TEST(DummyTrainSection, BrokenEntriesNameThePlaceAndTheReason) {
    struct Broken {
        const char* what;
        const char* at; // JSON pointer of the value to set
        json value;
        const char* pointer;
        const char* reason;
    };
    const Broken cases[] = {
        {"misspelt field", "/dummyTrains/0/sped", 40, "/dummyTrains/0/sped", "unknown field"},
        {"crossing the line", "/dummyTrains/0/angle", 90, "/dummyTrains/0/angle", "neighbouring line"},
        {"too close", "/dummyTrains/0/offset", 3, "/dummyTrains/0/offset", "at least 4.5 m"},
        {"unknown mover", "/dummyTrains/0/move", "fly", "/dummyTrains/0/move", "not one of"},
        {"activator behind the start", "/dummyTrains/0/activator", 1000, "/dummyTrains/0/activator", "never fire"},
        {"beyond the branch", "/dummyTrains/0/distance", 1700, "/dummyTrains/0/distance", "beyond the end"},
        {"on the main line past the fork", "/dummyTrains/0/branch", "main", "/dummyTrains/0/distance",
         "past the end of branch main"},
        // Beside the main line on its right, the line runs into the siding beyond the fork.
        {"across the siding", "/dummyTrains/0", json{{"distance", 650}, {"offset", 5}}, "/dummyTrains/0",
         "within 4.5 m of"},
        {"no speed", "/dummyTrains/0/speed", 0, "/dummyTrains/0/speed", "out of range"},
        // Beside a neighbouring AI line on the same side.
        {"onto an AI train's line", "/signals",
         json::array({json{{"branch", "yard.left"},
                           {"distance", 1000},
                           {"activator", 250},
                           {"fine", 0},
                           {"train", {{"angle", 0}, {"offset", -8}, {"crossAt", 20}, {"start", 100}}}}}),
         "/dummyTrains/0", "of the AI train of /signals/0"},
        {"onto another dummy's line", "/dummyTrains/1",
         json{{"branch", "yard.left"}, {"distance", 1000}, {"offset", -9}}, "/dummyTrains/1",
         "of the dummy train /dummyTrains/0"},
    };
    for (const Broken& b : cases) {
        SCOPED_TRACE(b.what);
        json doc = level();
        doc[json::json_pointer(b.at)] = b.value;
        try {
            load(doc);
            ADD_FAILURE() << "loaded";
        } catch (const ns::DataFileError& e) {
            EXPECT_EQ(e.file(), "Dummies.json");
            EXPECT_EQ(e.pointer(), b.pointer);
            EXPECT_NE(e.reason().find(b.reason), std::string::npos) << e.what();
        }
    }
}

// A train moved along the world's axes needs a line along one of them, or halfway between two.
TEST(DummyTrainSection, AnAxesMoverNeedsALineAlongTheAxes) {
    for (const float heading : {0.f, 45.f, 90.f, 30.f}) {
        SCOPED_TRACE(heading);
        json doc = level();
        doc["start"] = {{"heading", heading}};
        doc["dummyTrains"][0]["move"] = "axes";
        if (heading == 30.f) {
            try {
                load(doc);
                ADD_FAILURE() << "loaded";
            } catch (const ns::DataFileError& e) {
                EXPECT_EQ(e.pointer(), "/dummyTrains/0/move");
                EXPECT_NE(e.reason().find("heads 210.0 degrees"), std::string::npos) << e.what();
            }
            continue;
        }
        EXPECT_TRUE(load(doc).dummyTrains[0].axes);
    }
    // In sight from the start it runs from the start: an activator would do nothing.
    json doc = level();
    doc["dummyTrains"][0]["move"] = "axes";
    doc["dummyTrains"][0]["hidden"] = false;
    EXPECT_FLOAT_EQ(load(doc).dummyTrains[0].activator, 0.f);
    doc["dummyTrains"][0]["activator"] = 300;
    try {
        load(doc);
        ADD_FAILURE() << "loaded";
    } catch (const ns::DataFileError& e) {
        EXPECT_EQ(e.pointer(), "/dummyTrains/0/activator");
        EXPECT_NE(e.reason().find("runs from the start"), std::string::npos) << e.what();
    }
}
