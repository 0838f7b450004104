// The signals and barricades of a level file: what the loader lays out, and the errors that name the place.
#include "scenes/level/SignalSection.h"
#include "level/DataFileError.h"
#include "scenes/level/LevelLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

using nlohmann::json;

namespace {

// 700 m of main line to a junction whose right branch is a siding; the one station on the left branch.
json level() {
    return json::parse(R"({"level": 3,
  "track": [{"type": "straight", "length": 700},
            {"type": "junction", "id": "yard", "correct": "left", "default": "left",
             "left": [{"type": "straight", "length": 900}],
             "right": [{"type": "curve", "radius": 300, "angle": 15, "turn": "right"},
                       {"type": "straight", "length": 250}]}],
  "train": {"distance": 120, "coaches": 1},
  "stations": [{"name": "End", "branch": "yard.left", "distance": 1500}],
  "signals": [{"distance": 450, "activator": 250, "train": {"crossAt": 40, "start": 600}}]})");
}

ns::LevelData load(const json& doc) {
    return ns::LevelLoader::parse(doc.dump(), "Signals.json");
}

} // namespace

TEST(SignalSection, LaysTheAILineAcrossThePlayersLineBeyondTheSignal) {
    json doc = level();
    doc["signals"][0]["train"]["angle"] = 60;
    const ns::LevelData d = load(doc);
    ASSERT_EQ(d.signals.size(), 1u);
    const auto& t = d.signals[0].train;
    // The crossing point is 40 m beyond the signal on the player's line (which runs along +Z from the origin).
    const ns::Vec3 crossing = t.lineStart.position + t.lineStart.forward() * t.crossingAt;
    EXPECT_NEAR(crossing.x, 0.f, 1e-3f);
    EXPECT_NEAR(crossing.z, 490.f, 1e-3f);
    EXPECT_NEAR(t.lineStart.headingDeg, 60.f, 1e-3f);
    EXPECT_NEAR(t.crossingAt - t.frontAt, 600.f, 1e-3f) << "the front stands `start` before the crossing";
    EXPECT_GE(t.frontAt, ns::SignalSection::trainLength(t.coaches)) << "the whole train stands on its line";
    EXPECT_NEAR(t.lineLength - t.crossingAt, t.run, 1e-3f);
}

TEST(SignalSection, BrokenEntriesNameThePlaceAndTheReason) {
    struct Broken {
        const char* what;
        const char* at; // JSON pointer of the value to set
        json value;
        const char* pointer;
        const char* reason;
    };
    const Broken cases[] = {
        {"misspelt field", "/signals/0/colour", "red", "/signals/0/colour", "unknown field"},
        {"shallow crossing", "/signals/0/train/angle", 10, "/signals/0/train/angle", "30 to 150 or 210 to 330"},
        {"crossing line off its point", "/signals/0/train/offset", 3, "/signals/0/train/offset", "must be 0"},
        {"neighbour too close", "/signals/0/train", json{{"angle", 0}, {"offset", 2}}, "/signals/0/train/offset",
         "at least"},
        {"fine zone onto the crossing", "/signals/0/fine", 38, "/signals/0/fine", "would reach the crossing"},
        {"activator behind the start", "/signals/0/activator", 400, "/signals/0/activator", "never fire"},
        {"default activator behind the start", "/signals/0",
         json{{"distance", 450}, {"train", {{"crossAt", 40}, {"start", 600}}}}, "/signals/0/distance", "never fire"},
        {"hidden second train", "/signals/0/second", json{{"angle", 0}, {"offset", -6}, {"hidden", true}},
         "/signals/0/second/hidden", "never starts"},
        {"points of no junction", "/signals/0/points", json{{"junction", "depot"}, {"branch", "left"}},
         "/signals/0/points/junction", "no junction \"depot\""},
        // Beside the main line on its right, the line runs into the siding beyond the fork.
        {"neighbour across the siding", "/signals/0/train", json{{"angle", 0}, {"offset", 5}, {"crossAt", 190}},
         "/signals/0/train", "within 4.5 m of"},
        {"barricade before the last stop", "/barricades", json::array({json{{"distance", 300}}}), "/barricades/0",
         "every run would crash"},
    };
    for (const Broken& b : cases) {
        SCOPED_TRACE(b.what);
        json doc = level();
        doc[json::json_pointer(b.at)] = b.value;
        try {
            load(doc);
            ADD_FAILURE() << "loaded";
        } catch (const ns::DataFileError& e) {
            EXPECT_EQ(e.file(), "Signals.json");
            EXPECT_EQ(e.pointer(), b.pointer);
            EXPECT_NE(e.reason().find(b.reason), std::string::npos) << e.what();
        }
    }
}
