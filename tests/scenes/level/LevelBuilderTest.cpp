#include "level/DataFileError.h"
#include "level/LevelTablesSystem.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/level/LevelScenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

using ns::Engine;
using ns::LevelData;

namespace {

const std::filesystem::path kLevels = std::filesystem::path(NS_DATA_DIR) / "levels";

int activeChildren(ns::GameObject& o) {
    int n = 0;
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        n += o.transform().child(i).gameObject().activeSelf();
    return n;
}

} // namespace

TEST(LevelBuilder, ShippedLevelsBuildEveryPartOfTheScene) {
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        Engine engine;
        ASSERT_EQ(ns::LevelScenes::registerLevels(engine, kLevels), 2);
        engine.scenes().loadScene("Level" + std::to_string(n));
        engine.frame(1.f / 60.f);
        engine.frame(1.f / 60.f);
        ASSERT_EQ(engine.scenes().activeSceneName(), "Level" + std::to_string(n));
        const LevelData data = ns::LevelLoader::load(kLevels / ("Level" + std::to_string(n) + ".json"));

        ns::GameObject* gm = engine.find("GameManager");
        ASSERT_NE(gm, nullptr);
        auto* controller = gm->getComponent<ns::TrainController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_NE(ns::LevelTablesSystem::find(engine), nullptr);
        EXPECT_EQ(controller->CurLevel, n);

        ns::GameObject* trains = engine.find("PlayerTrains");
        ASSERT_NE(trains, nullptr);
        EXPECT_EQ(trains->transform().childCount(), 6u);
        // The controller has switched on one train: the builder leaves all six off.
        EXPECT_EQ(activeChildren(*trains), 1);

        EXPECT_EQ(engine.findGameObjectsWithTag("SpeedZone").size(), data.speedZones.size());
        EXPECT_EQ(engine.findGameObjectsWithTag("XPTrigger").size(), data.xpMarkers.size());
        int horn = 0;
        for (ns::GameObject* o : engine.objects())
            horn += o->name() == "HornZoneMain" && o->getComponent<ns::BoxCollider>() &&
                    o->getComponent<ns::BoxCollider>()->isTrigger();
        EXPECT_EQ(horn, int(data.crossings.size()));
    }
}

TEST(LevelBuilder, StretchTriggersHoldTheCurvedLine) {
    // Every point of the line inside a station zone lies inside its box, curves included.
    Engine engine;
    ns::LevelScenes::registerLevels(engine, kLevels);
    engine.scenes().loadScene("Level2");
    engine.frame(1.f / 60.f);
    const LevelData data = ns::LevelLoader::load(kLevels / "Level2.json");
    std::size_t zone = 0;
    for (ns::GameObject* o : engine.objects()) {
        if (o->name() != "StationZone") continue;
        ASSERT_LT(zone, data.stations.size());
        const auto& st = data.stations[zone++];
        auto* box = o->getComponent<ns::BoxCollider>();
        const auto route = data.geometry->route(st.at.choices);
        for (float d = st.at.distance - st.zoneBefore + 1.f; d < st.at.distance + st.zoneAfter - 1.f; d += 5.f) {
            ns::Vec3 local = o->transform().inverseTransformPoint(data.geometry->at(route, d).point) - box->center();
            ns::Vec3 half = box->size() * 0.5f;
            EXPECT_LT(std::fabs(local.x), half.x) << st.name << " at " << d;
            EXPECT_LT(std::fabs(local.y), half.y) << st.name << " at " << d;
            EXPECT_LT(std::fabs(local.z), half.z) << st.name << " at " << d;
        }
    }
    EXPECT_EQ(zone, data.stations.size());
}

TEST(LevelBuilder, ALevelFileThatDisagreesWithItsSceneFails) {
    const auto dir = std::filesystem::temp_directory_path() / "ns_leveldata_test";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(kLevels / "tables.json", dir / "tables.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(kLevels / "Level1.json", dir / "Level2.json",
                               std::filesystem::copy_options::overwrite_existing);
    Engine engine;
    try {
        ns::LevelScenes::buildLevel(engine, dir, 2);
        ADD_FAILURE() << "built";
    } catch (const ns::DataFileError& e) {
        EXPECT_EQ(e.pointer(), "/level");
    }
    std::filesystem::remove_all(dir);
}
