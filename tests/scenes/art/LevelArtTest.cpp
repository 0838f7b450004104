// A shipped level as drawn: every mesh valid and drawn within a budget the software renderer can keep up
// with, nothing drawn standing on a line, doors that slide open, platform people on the platform, barrier
// arms across the road when down, and no collider on any art.
#include "scenes/art/LevelArt.h"
#include "app/GameSetup.h"
#include "environment/ChangingWeather.h"
#include "level/TrainController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/art/TrackArt.h"
#include "scenes/art/TrainArt.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/level/LevelScenes.h"
#include "trackside/Door.h"
#include "trackside/HornZone.h"
#include "trackside/ParkingSpot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

using namespace ns;

namespace {

const std::filesystem::path kLevels = std::filesystem::path(NS_DATA_DIR) / "levels";

// A level run as a scene, with the test's own reading of the same file beside it in data, so that
// what was built can be compared with what was asked for. Level(1) reads Level1.json and loads the
// scene "Level1". The members are built in the order written: the engine, its systems, then the
// data.
struct Level {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    LevelData data;
    explicit Level(int n) : data(LevelLoader::load(kLevels / ("Level" + std::to_string(n) + ".json"))) {
        // The levels are registered first because loadScene finds its scene by name. The two
        // frames then run before the constructor ends, so a test sees a level that has already
        // been updated, not one that has only been requested.
        LevelScenes::registerLevels(engine, kLevels);
        engine.scenes().loadScene("Level" + std::to_string(n));
        engine.frame(1.f / 60.f);
        engine.frame(1.f / 60.f);
    }
    // Leaves out renderers that are switched off or sit under an inactive object. The list is
    // gathered anew on each call, so switch objects on or off before calling. The pointers belong
    // to the engine and must not outlive this Level.
    std::vector<MeshRenderer*> drawn() const {
        std::vector<MeshRenderer*> out;
        for (GameObject* o : engine.rootObjects())
            for (MeshRenderer* r : o->getComponentsInChildren<MeshRenderer>())
                if (r->enabled() && r->gameObject().activeInHierarchy()) out.push_back(r);
        return out;
    }
};

// The parameter is the level number. The fixture holds nothing: each test builds its own Level, so
// what one test switches on is not seen by the next.
class ShippedLevel : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(ShippedLevel, DrawsValidMeshesWithinTheVertexBudgetAndNoColliderOnArt) {
    Level l(GetParam());
    auto* weather = l.engine.findObjectOfType<ChangingWeather>(true);
    ASSERT_NE(weather, nullptr);
    // The weather's falling rain or snow counts whichever the roll gave this time: each look the level can
    // show is counted with the rest of the level.
    const bool snow = weather->snowLevel || weather->fixedLook == ChangingWeather::Look::Snow;
    // At most one of the two is true, and snow wins. A level that is not a snow level and has no
    // fixed look counts rain; one fixed to some other look counts neither, and the check for
    // falling vertices is then skipped.
    const bool rain = !snow && (weather->fixedLook == ChangingWeather::Look::None ||
                                weather->fixedLook == ChangingWeather::Look::Rain);
    std::vector<GameObject*> falls;
    for (const auto& [ids, shown] : {std::pair{&weather->rain, rain}, std::pair{&weather->snow, snow}})
        for (GameObject* o : *ids)
            if (o) {
                // Both kinds are remembered, but only the expected one is switched on.
                falls.push_back(o);
                if (shown) o->setActive(true);
            }
    std::size_t vertices = 0, fallen = 0;
    // Must come after the switching above, since drawn() skips inactive objects: taken earlier, it
    // could miss the rain or snow and leave fallen at 0.
    const auto drawn = l.drawn();
    ASSERT_FALSE(drawn.empty());
    for (MeshRenderer* r : drawn) {
        ASSERT_TRUE(r->mesh && r->material) << r->gameObject().name();
        EXPECT_NO_THROW(r->mesh->validate());
        EXPECT_EQ(r->gameObject().getComponent<Collider>(), nullptr) << r->gameObject().name();
        vertices += r->mesh->vertexCount();
        // These vertices are already in the total, so fallen is a share of vertices and not an
        // addition to it.
        for (GameObject* f : falls)
            if (r->gameObject().transform().isChildOf(f->transform())) fallen += r->mesh->vertexCount();
    }
    if (rain || snow) {
        EXPECT_GT(fallen, 0u) << "no rain or snow drawn with its look";
    }
    RecordProperty("vertices", int(vertices));
    RecordProperty("weather_vertices", int(fallen));
    // The software renderer draws a frame of this in well under 16 ms.
    EXPECT_LT(vertices, 300000u);
}

TEST_P(ShippedLevel, NothingDrawnStandsOnALine) {
    Level l(GetParam());
    // Every line's centre, bucketed on a 10 m grid.
    std::map<std::pair<int, int>, std::vector<Vec3>> line;
    // One sample every 2 m, so a 5 m segment gives points at 0, 2 and 4. The hit test draws
    // circles round these samples, and a wider step would thin the strip they cover between two of
    // them.
    for (const auto& s : l.data.geometry->segments())
        for (float d = 0.f; d <= s.length; d += 2.f) {
            const Vec3 p = s.pointAt(d);
            // floor keeps the cells even across zero: x = -3 goes to cell -1 and x = 3 to cell 0.
            // A plain cast would put both in cell 0 and make it 20 m wide.
            line[{int(std::floor(p.x / 10.f)), int(std::floor(p.z / 10.f))}].push_back(p);
        }
    // Land and trackside art (not the trains, not the track itself) keeps out of the space the trains take
    // up, up to 5 m above each line, the crossing road excepted.
    for (const char* rootName : {"Scenery", "TracksideArt"}) {
        GameObject* root = l.engine.find(rootName);
        ASSERT_NE(root, nullptr) << rootName;
        for (MeshRenderer* r : root->getComponentsInChildren<MeshRenderer>()) {
            // rfind with position 0 is a test for a prefix, so this skips every object whose name
            // begins with "Crossing".
            if (r->gameObject().name().rfind("Crossing", 0) == 0) continue;
            const Transform& t = r->gameObject().transform();
            // One vertex may count once for each sample it is near; only zero or not zero matters.
            int hits = 0;
            for (const Vec3& local : r->mesh->positions) {
                const Vec3 p = t.transformPoint(local);
                const int cx = int(std::floor(p.x / 10.f)), cz = int(std::floor(p.z / 10.f));
                // A vertex close to a cell's edge can be near a line point in the next cell: 9.5
                // is in cell 0 and 10.5 in cell 1. The widest radius, 2.2 m, is less than a cell,
                // so the nine cells round the vertex are enough.
                for (int i = -1; i <= 1; ++i)
                    for (int j = -1; j <= 1; ++j) {
                        auto it = line.find({cx + i, cz + j});
                        if (it == line.end()) continue;
                        for (const Vec3& q : it->second) {
                            const float dx = p.x - q.x, dz = p.z - q.z;
                            // Some cases: 1.9 m aside and 0.3 m up passes, 1.9 m aside and 1 m up
                            // is a hit, and 1 m aside but 0.1 m below the line passes as ground.
                            const float d2 = dx * dx + dz * dz, up = p.y - q.y;
                            // Wheels and bogies run down to the rails within 1.6 m of the centre; beside
                            // them the bodies' undersides stand at least half a metre up (platforms).
                            if (up < 5.f && ((d2 < 1.6f * 1.6f && up > -0.05f) || (d2 < 2.2f * 2.2f && up > 0.5f)))
                                ++hits;
                        }
                    }
            }
            EXPECT_EQ(hits, 0) << r->gameObject().name() << " stands on a line";
        }
    }
}

TEST_P(ShippedLevel, EveryTrackPieceAndWireSpanHasItsSoftLines) {
    Level l(GetParam());
    // By parent: each track piece's art and its lines; each segment's wire rods and their lines.
    std::map<const Transform*, std::pair<const MeshRenderer*, const MeshRenderer*>> pieces;
    std::map<std::string, std::pair<const MeshRenderer*, const MeshRenderer*>> wires;
    for (MeshRenderer* r : l.drawn()) {
        const std::string& name = r->gameObject().name();
        const Transform* parent = r->gameObject().transform().parent();
        // The [] makes a pair of nulls when the first half turns up, in whichever order they come.
        // A piece whose other half never appears keeps a null and fails the assertion below.
        if (name == TrackArt::kArtName) pieces[parent].first = r;
        if (name == TrackArt::kLinesName) pieces[parent].second = r;
        // The cuts of 6 and 10 are the lengths of the two prefixes, so "Wires 4" and "WireLines 4"
        // both end up under the key "4". Change a prefix and its cut together.
        if (name.rfind("Wires ", 0) == 0) wires[name.substr(6)].first = r;
        if (name.rfind("WireLines ", 0) == 0) wires[name.substr(10)].second = r;
    }
    ASSERT_FALSE(pieces.empty());
    for (const auto& [parent, art] : pieces) {
        ASSERT_TRUE(art.first && art.second) << parent->gameObject().name() << ": a piece without its art or lines";
        EXPECT_TRUE(art.second->softLines);
        EXPECT_FALSE(art.first->softLines || art.first->replacedBySoftLines);
        // The lines lie on the piece's own surfaces.
        const Bounds lines = art.second->mesh->bounds(), drawn = art.first->mesh->bounds();
        for (int axis = 0; axis < 3; ++axis) {
            auto at = [axis](const Vec3& v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
            EXPECT_GE(at(lines.min), at(drawn.min) - 1e-3f) << parent->gameObject().name() << " axis " << axis;
            EXPECT_LE(at(lines.max), at(drawn.max) + 1e-3f) << parent->gameObject().name() << " axis " << axis;
        }
        EXPECT_GT(art.second->mesh->vertexCount(), 0u);
    }
    // Unlike the track pieces, the wires may be missing altogether: a level without any passes
    // with nothing to check.
    for (const auto& [segment, w] : wires) {
        ASSERT_TRUE(w.first && w.second) << segment << ": wire rods without their lines, or lines without rods";
        EXPECT_TRUE(w.first->replacedBySoftLines);
        EXPECT_TRUE(w.second->softLines);
        const Bounds rods = w.first->mesh->bounds(), lines = w.second->mesh->bounds();
        // Stricter than for the track: the lines' box must match the rods' box at both corners to
        // within 5 cm, not merely lie inside it.
        for (const auto& [a, c] : {std::pair{rods.min, lines.min}, std::pair{rods.max, lines.max}}) {
            EXPECT_NEAR(a.x, c.x, 0.05f) << segment;
            EXPECT_NEAR(a.y, c.y, 0.05f) << segment;
            EXPECT_NEAR(a.z, c.z, 0.05f) << segment;
        }
    }
}

std::vector<int> shippedLevels() {
    std::vector<int> out;
    // Numbers 0 to 20 are tried and gaps are skipped, so a new level in that range joins the tests
    // as soon as its file exists.
    for (int n = 0; n <= 20; ++n)
        if (std::filesystem::exists(kLevels / ("Level" + std::to_string(n) + ".json"))) out.push_back(n);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Art, ShippedLevel, ::testing::ValuesIn(shippedLevels()));

TEST(LevelArt, FiguresStandOnPlatformsRoadsOrGrass) {
    const LevelData level = LevelLoader::load(kLevels / "Level1.json");
    const LevelData::Station& s = level.stations.front();
    // Left of the line is negative. The same 4 m with its sign turned gives the far side, and
    // three times it, 12 m, lies behind the platform.
    const float platform = s.platform == LevelData::Side::Left ? -4.f : 4.f;
    LevelData::Place at = s.at;
    // The platform reaches back from the station's stopping place, so half its length back is on
    // it, while 50 m beyond that place is past its end.
    at.distance -= s.platformLength * 0.5f;
    EXPECT_EQ(LevelArt::groundBeside(level, at, platform), LevelArt::kPlatformTop);
    EXPECT_EQ(LevelArt::groundBeside(level, at, -platform), -TrackArt::kGrassDepth) << "across the line";
    EXPECT_EQ(LevelArt::groundBeside(level, at, platform * 3.f), -TrackArt::kGrassDepth) << "behind the platform";
    at.distance = s.at.distance + 50.f;
    EXPECT_EQ(LevelArt::groundBeside(level, at, platform), -TrackArt::kGrassDepth) << "past the platform's end";
    ASSERT_FALSE(level.crossings.empty());
    EXPECT_EQ(LevelArt::groundBeside(level, level.crossings.front().at, 30.f), 0.f) << "on the road";
}

TEST(LevelArt, DoorsSlideOpenAndShut) {
    Level l(1);
    auto doors = l.engine.find("PlayerTrains")->getComponentsInChildren<Door>(true);
    ASSERT_FALSE(doors.empty());
    for (Door* d : doors) {
        Transform* leaf = d->gameObject().transform().find(TrainArt::kLeafName);
        ASSERT_NE(leaf, nullptr) << d->gameObject().name();
        ASSERT_NE(leaf->find(TrainArt::kArtName), nullptr);
    }
    Door& door = *doors.front();
    Transform& leaf = *door.gameObject().transform().find(TrainArt::kLeafName);
    // Kept from before the door opens, to show at the end that the slide moved only the leaf.
    const Vec3 doorAt = door.gameObject().transform().localPosition();
    door.OpenDoor();
    // The zero step lets the animator take up the request, and the two seconds then give the slide
    // time to finish. Closing is stepped the same way.
    door.Anim->step(0.f);
    door.Anim->step(2.f);
    EXPECT_NEAR(leaf.localPosition().z, TrainArt::kLeafTravel, 1e-3f);
    door.CloseDoor();
    door.Anim->step(0.f);
    door.Anim->step(2.f);
    EXPECT_NEAR(leaf.localPosition().z, 0.f, 1e-3f);
    // The door object itself stays where the rules put it.
    EXPECT_EQ(door.gameObject().transform().localPosition(), doorAt);
}

TEST(LevelArt, PlatformPeopleStandOnThePlatformFacingTheTrack) {
    Level l(1);
    auto spots = l.engine.rootObjects();
    int people = 0;
    for (GameObject* root : spots)
        for (ParkingSpot* spot : root->getComponentsInChildren<ParkingSpot>()) {
            GameObject* chars = spot->Chars.get();
            ASSERT_NE(chars, nullptr);
            const Vec3 rail = spot->gameObject().transform().position();
            for (Transform* c : chars->transform().children()) {
                Transform* person = c->find("Stand/Person");
                ASSERT_NE(person, nullptr) << c->gameObject().name();
                EXPECT_NEAR(person->position().y, rail.y + LevelArt::kPlatformTop, 0.05f);
                // Facing the line: forward points back toward the track's centre.
                const Vec3 toLine = rail - person->position();
                // Keeps only the sideways part of the way to the line, dropping distance along the
                // track and height. For someone 4 m to the right and 10 m ahead it is -4 times
                // right, which normalises to -right.
                const Vec3 lateral =
                    spot->gameObject().transform().right() * Vec3::dot(toLine, spot->gameObject().transform().right());
                // A dot product above 0.8 allows up to about 37 degrees away from square to the
                // track.
                EXPECT_GT(Vec3::dot(person->forward(), lateral.normalized()), 0.8f);
                ++people;
            }
        }
    // Without this the test would pass on a level where the loops found nobody.
    EXPECT_GT(people, 0);
}

TEST(LevelArt, LoweredBarrierArmsLieAcrossTheRoad) {
    Level l(1);
    auto zones = l.engine.find("Crossings")->getComponentsInChildren<HornZone>();
    ASSERT_FALSE(zones.empty());
    for (HornZone* zone : zones) {
        const Transform& crossing = zone->gameObject().transform();
        for (GameObject* gate : {zone->Gate1, zone->Gate2}) {
            ASSERT_NE(gate, nullptr);
            Transform* boom = gate->transform().find("Boom");
            ASSERT_NE(boom, nullptr);
            // Raised: the arm points up.
            EXPECT_GT(gate->transform().right().y, 0.95f);
            // Lowered (what CloseGates turns it to): the arm's far end lies over the road, beside the line.
            Vec3 e = gate->transform().localEulerAngles();
            // Only the z angle is cleared; x and y are kept because they hold the way the gate
            // faces.
            gate->transform().setLocalEulerAngles({e.x, e.y, 0.f});
            const Vec3 tip = gate->transform().transformPoint({6.7f, 0.f, 0.f});
            // In the crossing's own space x is the distance from the line and z the distance from
            // the middle of the road, so the two checks below hold however the crossing is turned.
            const Vec3 rel = crossing.inverseTransformPoint(tip);
            EXPECT_LT(std::fabs(rel.z), LevelArt::kRoadHalfWidth) << "the arm ends over the road";
            EXPECT_GT(std::fabs(rel.x), 2.f) << "and beside the line, not across it";
            EXPECT_NEAR(gate->transform().right().y, 0.f, 1e-3f);
        }
    }
}
