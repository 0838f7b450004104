// The help sections of a level file: read and checked with the place of every fault, and built into the
// level scene with every trigger wired to what it switches.
#include "app/GameSetup.h"
#include "level/DataFileError.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/MeshCollider.h"
#include "platform/ui/Button.h"
#include "scenes/level/HelpSectionBuilder.h"
#include "scenes/level/LevelBuilder.h"
#include "scenes/level/LevelLoader.h"
#include "trackside/ComboHelp.h"
#include "trackside/CustomEnabler.h"
#include "trackside/HelpEnabler.h"
#include "trackside/MakeTrackTrue.h"
#include "trackside/TrackCustomizer.h"
#include "trackside/TrainWayProgress.h"
#include "trackside/WayPointContainer.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using nlohmann::json;
using ns::LevelData;

namespace {

// A main line of 1,000 m into a junction; the journey takes the left branch to its one station.
json helpLevel() {
    // The main line ends at 1,000 m, and distances on a branch go on counting from the start of
    // the line. The left branch therefore covers 1,000 to 1,600 m and the right one 1,000 to 1,400
    // m, so the station at 1,500 m stands 500 m into the left branch. The right branch has two
    // pieces so that both "Piece 1R0" and "Piece 1R1" exist for the track switch to name.
    return json::parse(R"({
      "level": 4,
      "track": [
        {"type": "straight", "length": 1000},
        {"type": "junction", "id": "fork", "correct": "left",
         "left": [{"type": "straight", "length": 600}],
         "right": [{"type": "straight", "length": 300}, {"type": "straight", "length": 100}]}
      ],
      "train": {"distance": 80},
      "stations": [{"name": "End", "branch": "fork.left", "distance": 1500}],
      "helps": [
        {"type": "Brake", "distance": 200},
        {"type": "combo2", "distance": 300},
        {"type": "Signal", "branch": "fork.left", "distance": 1100}
      ],
      "comboHelps": {"combo2": ["one", "two", "three"]},
      "signs": [{"sign": "turn", "distance": 900}],
      "switches": [{"distance": 400, "disable": ["SwipeHelp"], "enable": ["CameraHelp"]}],
      "trackSwitches": [{"branch": "fork.left", "distance": 1050, "disable": ["Piece 1R0", "Piece 1R1"]}],
      "solidTracks": [{"on": "Piece 1L0", "off": "Piece 1R0"}],
      "routeCamera": [{"distance": 100}, {"distance": 600, "side": "left", "offset": 30, "height": 12}]
    })");
}

LevelData parse(const json& doc) {
    // Goes through text rather than handing over the JSON object, so the tests take the loader's
    // whole reading path. The name given here is the one the errors must carry.
    return ns::LevelLoader::parse(doc.dump(), "Help.json");
}

} // namespace

TEST(HelpSections, ReadEverySectionInPlace) {
    const LevelData d = parse(helpLevel());
    ASSERT_EQ(d.helps.size(), 3u);
    EXPECT_EQ(d.helps[1].type, ns::HelpType::combo2);
    EXPECT_EQ(d.helps[2].at.branch, "fork.left");
    // The pages are indexed from zero by combo number: slot 0 belongs to combo1, which this level
    // leaves out, and slot 1 to combo2.
    EXPECT_TRUE(d.comboPages[0].empty());
    EXPECT_EQ(d.comboPages[1], (std::vector<std::string>{"one", "two", "three"}));
    ASSERT_EQ(d.signs.size(), 1u);
    EXPECT_TRUE(d.signs[0].turn);
    // Both "switches" and "trackSwitches" end up in this one list, object switches first; the
    // track flag tells them apart.
    ASSERT_EQ(d.switches.size(), 2u);
    EXPECT_FALSE(d.switches[0].track);
    EXPECT_TRUE(d.switches[1].track);
    EXPECT_EQ(d.switches[1].disable.size(), 2u);
    ASSERT_EQ(d.solidTracks.size(), 1u);
    ASSERT_EQ(d.routeCamera.size(), 2u);
    EXPECT_EQ(d.routeCamera[1].side, LevelData::Side::Left);
    EXPECT_EQ(d.routeCamera[1].offset, 30.f);
}

TEST(HelpSections, BrokenEntriesNameThePlaceAndTheReason) {
    struct Broken {
        const char* pointer;
        json value;
        // Usually the same place as the edit, but kept apart because the error's place is what the
        // test checks.
        const char* wantPointer;
        const char* wantReason;
    };
    // Each edit breaks one rule of the good level. The help at 900 m on fork.left, for example,
    // lies before the branch begins at 1,000 m. A combo1 help is reported where it is used, while
    // the reason points to the pages it lacks.
    const Broken cases[] = {
        {"/helps/0/type", "Horn", "/helps/0/type", "not one of"},
        {"/helps/0/type", "combo1", "/helps/0/type", "/comboHelps/combo1"},
        {"/helps/2/distance", 900, "/helps/2/distance", "before branch"},
        {"/comboHelps/combo2", json::array(), "/comboHelps/combo2", "at least one page"},
        {"/comboHelps/combo3", json::array({"x"}), "/comboHelps/combo3", "unknown field"},
        {"/signs/0/sign", "horn", "/signs/0/sign", "not one of"},
        {"/switches/0", json{{"distance", 400}}, "/switches/0", "something to enable or disable"},
        {"/switches/0/enable/0", 5, "/switches/0/enable/0", "expected a string"},
        {"/trackSwitches/0/disable/1", "Piece 9", "/trackSwitches/0/disable/1", "no track piece"},
        {"/solidTracks/0/off", "Piece 1L0", "/solidTracks/0/off", "both solid and off"},
        {"/routeCamera/0/distance", 5000, "/routeCamera/0/distance", "beyond the end"},
        {"/routeCamera/0/side", "up", "/routeCamera/0/side", "not one of"},
    };
    for (const Broken& b : cases) {
        SCOPED_TRACE(b.pointer);
        json doc = helpLevel();
        // Indexing with a pointer creates a field that is not there yet, which is how combo3 gets
        // into the document as an unknown field. The document is made afresh for each case, so no
        // edit carries over to the next.
        doc[json::json_pointer(b.pointer)] = b.value;
        try {
            parse(doc);
            ADD_FAILURE() << "loaded";
        } catch (const ns::DataFileError& e) {
            EXPECT_EQ(e.file(), "Help.json");
            EXPECT_EQ(e.pointer(), b.wantPointer);
            EXPECT_NE(e.reason().find(b.wantReason), std::string::npos) << e.what();
        }
    }
}

namespace {

// A level built into its own engine, kept together for the length of a test. The members are
// constructed in the order written, so the systems are installed and the data parsed before the
// constructor's body builds the scene, and the engine is destroyed last.
struct Built {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    LevelData data;
    ns::LevelBuilder::Result r;

    explicit Built(const json& doc) : data(parse(doc)) {
        // The scene's builder keeps a pointer to this object and fills r from data, so the object
        // must stay where it is. Loading at once means r is complete when the constructor returns,
        // and a DataFileError from the build comes straight out of it.
        engine.scenes().add("Level4", [this](ns::Engine& e) { r = ns::LevelBuilder::build(e, data); });
        engine.scenes().loadSceneNow("Level4");
    }
    // Gives the first object of that name. A missing one throws, so callers can use the reference
    // without a check.
    ns::GameObject& named(const std::string& name) {
        for (ns::GameObject* o : engine.objects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no " + name);
    }
};

} // namespace

TEST(HelpSections, BuildTriggersWiredToTheirPanelsObjectsAndPieces) {
    Built b(helpLevel());
    const auto& h = b.r.help;
    ASSERT_EQ(h.helps.size(), 3u);
    EXPECT_EQ(h.helps[0]->getComponent<ns::HelpEnabler>()->Type, ns::HelpType::Brake);
    // Combo panels use the same numbering as the pages: no combo1 in the level, so a null in slot
    // 0.
    ASSERT_EQ(h.combos[0], nullptr);
    ASSERT_NE(h.combos[1], nullptr);
    EXPECT_EQ(h.helps[1]->getComponent<ns::HelpEnabler>()->ComboObj2.get(), h.combos[1]);
    EXPECT_FALSE(h.combos[1]->activeSelf());

    // Each page's button turns the page; the last one closes the help.
    auto& combo = *h.combos[1]->getComponent<ns::ComboHelp>();
    ASSERT_EQ(combo.AllHelps.size(), 3u);
    // The panel is built switched off, so it has to be on before its pages can be active in the
    // hierarchy.
    h.combos[1]->setActive(true);
    combo.StartHelp();
    for (int page = 0; page < 3; ++page) {
        ns::GameObject& p = *combo.AllHelps[std::size_t(page)].get();
        ASSERT_TRUE(p.activeInHierarchy()) << page;
        p.getComponentInChildren<ns::Button>()->onClick.invoke();
    }
    EXPECT_FALSE(h.combos[1]->activeSelf());
    // With the help closed, game time must run at full speed again.
    EXPECT_EQ(b.engine.time().timeScale(), 1.f);

    // Entry 0 comes from "switches" and acts on objects; entry 1 comes from "trackSwitches" and
    // carries a different component that acts on track pieces.
    auto* objects = h.switches[0]->getComponent<ns::CustomEnabler>();
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->objsToDisable, std::vector<ns::Ref<ns::GameObject>>{&b.named("SwipeHelp")});
    EXPECT_EQ(objects->objsToEnable, std::vector<ns::Ref<ns::GameObject>>{&b.named("CameraHelp")});
    auto* tracks = h.switches[1]->getComponent<ns::TrackCustomizer>();
    ASSERT_NE(tracks, nullptr);
    EXPECT_EQ(tracks->TracksToDisable,
              (std::vector<ns::Ref<ns::GameObject>>{&b.named("Piece 1R0"), &b.named("Piece 1R1")}));

    // The rails of the left branch's first piece are solid, those of the right's off.
    auto* fix = b.engine.findObjectOfType<ns::MakeTrackTrue>();
    ASSERT_NE(fix, nullptr);
    EXPECT_TRUE(fix->OldTrackLeft.get()->getComponent<ns::MeshCollider>()->enabled());
    EXPECT_FALSE(fix->NewTrackLeft.get()->getComponent<ns::MeshCollider>()->enabled());

    // Every train follows the route camera's waypoints and can show its own signs.
    ASSERT_NE(h.routeCamera, nullptr);
    auto* wc = h.wayPoints->getComponent<ns::WayPointContainer>();
    ASSERT_EQ(wc->WayPoints.size(), 2u);
    ASSERT_EQ(b.r.locomotives.size(), 6u);
    for (ns::GameObject* loco : b.r.locomotives) {
        auto* p = loco->getComponent<ns::TrainWayProgress>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->WC, wc);
        EXPECT_EQ(p->WayCamera.get(), h.routeCamera);
    }
    auto* scon = b.engine.find("PlayerTrains")->getComponentInChildren<ns::TrainSelfControll>();
    ASSERT_NE(scon, nullptr);
    EXPECT_TRUE(scon->CanShowHelp);
    ns::GameObject* sign = scon->TurnHelp.get();
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->activeSelf());
    // Where the driver sees it: ahead of the cab camera, through the windscreen.
    ns::GameObject* cab = nullptr;
    // Local positions can be compared only under a common parent, so the camera wanted is the one
    // beside this sign, not another train's.
    for (ns::GameObject* o : b.engine.objects())
        if (o->compareTag("DriverCam") && o->transform().parent() == sign->transform().parent()) cab = o;
    ASSERT_NE(cab, nullptr);
    EXPECT_GT(sign->transform().localPosition().z, cab->transform().localPosition().z + 4.f);
}

TEST(HelpSections, ASwitchNamingNoOneObjectFailsTheBuildAtItsEntry) {
    for (const char* name : {"NoSuchThing", "Door1"}) { // none, and one on every coach
        json doc = helpLevel();
        // The name is a valid string and the rest of the level is good, so the entry can fail only
        // because of what the name finds in the scene.
        doc["switches"][0]["enable"] = json::array({name});
        try {
            Built b(doc);
            ADD_FAILURE() << name << " built";
        } catch (const ns::DataFileError& e) {
            EXPECT_EQ(e.pointer(), "/switches/0/enable/0") << name;
        }
    }
}

TEST(HelpSections, ALevelWithoutThemHasNoneAndItsTrainsNoSigns) {
    json doc = helpLevel();
    // All seven sections go together: the combo2 help could not stay without its pages.
    for (const char* key : {"helps", "comboHelps", "signs", "switches", "trackSwitches", "solidTracks", "routeCamera"})
        doc.erase(key);
    Built b(doc);
    EXPECT_TRUE(b.r.help.helps.empty());
    EXPECT_EQ(b.r.help.routeCamera, nullptr);
    EXPECT_EQ(b.engine.findObjectOfType<ns::TrainWayProgress>(true), nullptr);
    EXPECT_FALSE(b.engine.find("PlayerTrains")->getComponentInChildren<ns::TrainSelfControll>()->CanShowHelp);
}
