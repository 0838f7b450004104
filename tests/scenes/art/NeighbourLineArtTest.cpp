// A neighbouring line as drawn beside the player's, on either side and on the snow: seen from above, its bed
// and sleepers are what covers it, not the ground of the player's line or the land around.
#include "app/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/level/LevelBuilder.h"
#include "scenes/level/LevelLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace ns;

namespace {

std::string levelText(float offset, const char* weather) {
    return R"({"level": 3, "weather": ")" + std::string(weather) + R"(",
  "track": [{"type": "straight", "length": 1900}],
  "train": {"distance": 120, "coaches": 1},
  "stations": [{"name": "End", "distance": 1800}],
  "dummyTrains": [{"distance": 900, "offset": )" +
           std::to_string(offset) + R"(, "angle": 180, "speed": 60}]})";
}

// The highest drawn surface straight above or below (x, z), and the object that draws it.
struct Top {
    float y = -1e30f;
    const GameObject* by = nullptr;
};

Top topAt(Engine& engine, float x, float z) {
    Top top;
    for (GameObject* root : engine.rootObjects())
        for (MeshRenderer* r : root->getComponentsInChildren<MeshRenderer>()) {
            if (!r->enabled() || !r->gameObject().activeInHierarchy() || !r->mesh) continue;
            const Transform& t = r->gameObject().transform();
            const Mesh& m = *r->mesh;
            for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                const Vec3 a = t.transformPoint(m.positions[m.indices[i]]);
                const Vec3 b = t.transformPoint(m.positions[m.indices[i + 1]]);
                const Vec3 c = t.transformPoint(m.positions[m.indices[i + 2]]);
                if (std::max({a.x, b.x, c.x}) < x || std::min({a.x, b.x, c.x}) > x ||
                    std::max({a.z, b.z, c.z}) < z || std::min({a.z, b.z, c.z}) > z)
                    continue;
                // Barycentric in the ground plane; triangles seen edge-on from above are skipped.
                const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
                if (std::fabs(d) < 1e-6f) continue;
                const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
                const float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
                if (u < 0.f || v < 0.f || u + v > 1.f) continue;
                const float y = u * a.y + v * b.y + (1.f - u - v) * c.y;
                if (y > top.y) top = {y, &r->gameObject()};
            }
        }
    return top;
}

bool under(const GameObject* o, const GameObject& root) {
    return o && o->transform().isChildOf(root.transform());
}

} // namespace

TEST(NeighbourLineArt, ItsBedIsDrawnOverTheGroundOnEitherSide) {
    for (const char* weather : {"snow", "clear"})
        for (float offset : {-6.f, 6.f, 9.f}) {
            SCOPED_TRACE(std::string(weather) + " offset " + std::to_string(offset));
            Engine engine;
            [[maybe_unused]] auto systems = app::GameSetup::install(engine);
            const LevelData data = LevelLoader::parse(levelText(offset, weather), "Neighbour.json");
            LevelBuilder::Result built;
            engine.scenes().add("Level3", [&](Engine& e) { built = LevelBuilder::build(e, data); });
            engine.scenes().loadSceneNow("Level3");
            engine.frame(1.f / 60.f);
            ASSERT_EQ(built.dummies.trains.size(), 1u);
            const GameObject& line = *built.dummies.trains[0].root;
            // Along the straight player's line (+Z from the origin), across the neighbour's bed.
            int covered = 0, points = 0;
            for (float z = 700.f; z <= 1100.f; z += 50.f)
                for (float across : {-1.2f, 0.f, 1.2f}) {
                    const Top top = topAt(engine, offset + across, z);
                    ++points;
                    if (under(top.by, line)) {
                        ++covered;
                    } else {
                        ADD_FAILURE() << "at z " << z << ", " << across << " m across its bed: "
                                      << (top.by ? top.by->name() : "nothing") << " on top at y " << top.y;
                    }
                }
            EXPECT_EQ(covered, points);
        }
}
