/*
 * Builds small scenes with one or more trigger volumes, drives the fixture's train into them, and
 * checks which help objects, scene objects, colliders or cameras change and whether the time scale
 * ends at 0 or 1. A scene is put together inside the callback given to load, mostly by the
 * builders below, and is then read back through object ids or component pointers kept outside the
 * callback. The order is the same in these cases: build, load, set the controller's state, drive,
 * check. Where a case drives in twice, the train leaves the volume in between, because the
 * triggers act on entry.
 */
#include "TracksideFixture.h"

#include "platform/physics/MeshCollider.h"
#include "trackside/BreakHelpTrigger.h"
#include "trackside/ComboHelp.h"
#include "trackside/CustomEnabler.h"
#include "trackside/HelpEnabler.h"
#include "trackside/HelpPop.h"
#include "trackside/MakeTrackTrue.h"
#include "trackside/TrackCustomizer.h"
#include "trackside/TrainWayProgress.h"
#include "trackside/TurnHelpTrigger.h"
#include "trackside/WayPoint.h"
#include "trackside/WayPointContainer.h"

namespace {

using nstest::TracksideFixture;

// The tutorial prompts the help triggers bring up, hidden, on the controller's fields; those that freeze the
// game close with a HelpPop, as in the HUD.
struct Prompts {
    // Ids and not references, so a case can ask the fixture about a prompt at any time after the
    // load.
    ns::ObjectId accel, swipe, brake, turn, camera, horn, signal;

    // Needs a GameManager with a TrainController already in the scene: both lookups are
    // dereferenced without a check, so this belongs inside the load callback.
    void build(ns::Engine& e) {
        auto& c = *e.find("GameManager")->getComponent<ns::TrainController>();
        // Fills both ends in one call: the id the test reads and the controller field the trigger
        // reads name the same object, so a check on the id tells whether the right field was used.
        auto make = [&](const char* name, ns::ObjectId& id, ns::Ref<ns::GameObject>& field) {
            ns::GameObject& o = e.createObject(name);
            o.addComponent<ns::HelpPop>();
            // Starts hidden, so a prompt found active later was brought up during the test.
            o.setActive(false);
            field = &o;
            id = o.id();
        };
        make("AccelHelp", accel, c.AccelHelp);
        make("SwipeHelp", swipe, c.SwipeHelp);
        make("BrakeHelp", brake, c.BrakeHelp);
        make("TurnHelp", turn, c.TurnHelp);
        make("CameraHelp", camera, c.CameraHelp);
        make("HornXP", horn, c.HornXP);
        make("SignalHelpr", signal, c.SignalHelpr);
    }
};

// A help trigger of a type in front of the train.
ns::HelpEnabler& helpTrigger(ns::Engine& e, ns::HelpType type, const ns::Vec3& at = {0.f, 0.f, 0.f}) {
    // The component is handed back so that a caller can still set ComboObj1 or ComboObj2 while the
    // scene is being built.
    auto& h = TracksideFixture::zone(e, "Help", at).addComponent<ns::HelpEnabler>();
    h.Type = type;
    return h;
}

// A multi-page help with `pages` hidden pages, itself hidden.
ns::ObjectId comboHelp(ns::Engine& e, int pages, std::vector<ns::ObjectId>& pageIds) {
    ns::GameObject& root = e.createObject("Combo");
    auto& combo = root.addComponent<ns::ComboHelp>();
    // Page ids are appended in the order of AllHelps, so pageIds[2] is the object of AllHelps[2]
    // as long as the caller's vector came in empty. With pages = 0 the loop adds nothing and the
    // help has an empty list.
    for (int i = 0; i < pages; ++i) {
        ns::GameObject& p = e.createObject("Page" + std::to_string(i), &root);
        // Hidden on its own besides the root, so that showing the root does not by itself bring up
        // all the pages.
        p.setActive(false);
        combo.AllHelps.push_back(&p);
        pageIds.push_back(p.id());
    }
    root.setActive(false);
    return root.id();
}

// Runs six types in two camera views, twelve scenes in all, and checks the expected prompt, the
// time scale, the log line and that the other six prompts stay down.
TEST(HelpEnabler, EachTypeShowsItsPromptAndFreezesOnlyWhereItShould) {
    using ns::HelpType;
    struct Case {
        HelpType type;
        // A pointer to member, because the table is written before a Prompts exists; p.*k.prompt
        // then picks the field out of the one built for that case.
        ns::ObjectId Prompts::*prompt;
        bool freezes;
        bool skippedInDriveView;
    };
    // The accel prompt has no row of its own and is checked just as one that must stay hidden.
    const Case cases[] = {
        {HelpType::Swipe, &Prompts::swipe, false, true},    {HelpType::Brake, &Prompts::brake, true, true},
        {HelpType::Camera, &Prompts::camera, false, false}, {HelpType::turn, &Prompts::turn, true, true},
        {HelpType::HornXP, &Prompts::horn, true, false},    {HelpType::Signal, &Prompts::signal, true, false},
    };
    for (const Case& k : cases)
        for (const ns::CamView view : {ns::CamView::FreeOrbit, ns::CamView::DriveView}) {
            // A fresh scene per type and view: a prompt still up or a time scale still at 0 from
            // the case before would spoil the next result.
            TracksideFixture f;
            Prompts p;
            f.load([&](ns::Engine& e) {
                p.build(e);
                helpTrigger(e, k.type);
            });
            // Set before the train reaches the volume, since the view in force on entry decides
            // whether the prompt is skipped.
            f.ctrl().CurCamView = view;
            f.driveTo({0.f, 0.f, 0.f}, 1);
            // Swipe in DriveView gives shown = false and time scale 1. Brake in FreeOrbit gives
            // shown = true and time scale 0. Camera is shown in both views and leaves the scale at
            // 1, so a prompt on screen does not imply a freeze.
            const bool shown = !(k.skippedInDriveView && view == ns::CamView::DriveView);
            const std::string what = "type " + std::to_string(int(k.type)) + " view " + std::to_string(int(view));
            EXPECT_EQ(f.active(p.*k.prompt), shown) << what;
            EXPECT_EQ(f.engine.time().timeScale(), shown && k.freezes ? 0.f : 1.f) << what;
            // Expected for Signal in both views and for no other type.
            EXPECT_EQ(f.engine.log().contains("Signal Help"), k.type == HelpType::Signal) << what;
            // No other prompt comes up.
            for (ns::ObjectId Prompts::*other : {&Prompts::accel, &Prompts::swipe, &Prompts::brake, &Prompts::turn,
                                                 &Prompts::camera, &Prompts::horn, &Prompts::signal})
                if (other != k.prompt) {
                    EXPECT_FALSE(f.active(p.*other)) << what;
                }
        }
}

TEST(HelpEnabler, OnlyTheEngineColliderFiresItAndItFiresOnEveryEntry) {
    TracksideFixture f;
    Prompts p;
    f.load([&](ns::Engine& e) {
        p.build(e);
        helpTrigger(e, ns::HelpType::Brake);
    });
    // A coach body entering is not the engine.
    ns::GameObject& coachBody = f.engine.createObject("Coach1Body", &f.obj(f.train));
    // With the train driven to z = 10, a body 10 behind it comes to z = 0, right in the volume,
    // while the engine is already past it.
    coachBody.transform().setLocalPosition({0.f, 0.f, -10.f});
    coachBody.addComponent<ns::BoxCollider>().setSize({1.f, 1.f, 1.f});
    f.driveTo({0.f, 0.f, 10.f});
    EXPECT_FALSE(f.active(p.brake));
    EXPECT_EQ(f.engine.time().timeScale(), 1.f);

    for (int pass = 0; pass < 2; ++pass) {
        f.driveTo({0.f, 0.f, 0.f}, 1);
        ASSERT_TRUE(f.active(p.brake)) << "pass " << pass;
        EXPECT_EQ(f.engine.time().timeScale(), 0.f);
        // Compared exactly, not within a tolerance: at time scale 0 a frame must add nothing to
        // the game time.
        const float frozenAt = f.engine.time().time();
        f.frames(30);
        EXPECT_EQ(f.engine.time().time(), frozenAt) << "the game stands still while the prompt is up";
        // Closing has to undo both effects, hiding the prompt and setting the time scale back to
        // 1; otherwise the drive below would start in a frozen game.
        f.obj(p.brake).sendMessage(ns::Name("Close"));
        EXPECT_FALSE(f.active(p.brake));
        EXPECT_EQ(f.engine.time().timeScale(), 1.f);
        // Leaves the volume so that the second pass is a new entry; staying inside would not test
        // that the trigger fires again.
        f.driveTo({0.f, 0.f, 30.f});
    }
}

// The first start goes through pages 0, 1 and 2, and the third ShowNext closes the help. The
// second start opens on page 2, where the first ended, so a single ShowNext closes it.
TEST(ComboHelp, ThreePagesPauseTurnAndResumeAndASecondStartOpensOnTheLastPage) {
    TracksideFixture f;
    Prompts p;
    std::vector<ns::ObjectId> pages;
    ns::ObjectId combo;
    f.load([&](ns::Engine& e) {
        p.build(e);
        combo = comboHelp(e, 3, pages);
        helpTrigger(e, ns::HelpType::combo1).ComboObj1 = e.resolve(combo);
        // A combo2 trigger further on names nothing for combo1: it starts only its own help.
        helpTrigger(e, ns::HelpType::combo2, {0.f, 0.f, 40.f}).ComboObj1 = e.resolve(combo);
    });
    // Both prompts are built hidden. They are switched on here so that the checks below show the
    // combo help taking them down, and not that they were never up.
    f.obj(p.swipe).setActive(true);
    f.obj(p.accel).setActive(true);

    f.driveTo({0.f, 0.f, 0.f}, 1);
    // Returns the page flags in page order, so one comparison proves both that the expected page
    // is up and that the others are down.
    auto pageShown = [&] {
        std::vector<bool> v;
        for (ns::ObjectId id : pages)
            v.push_back(f.active(id));
        return v;
    };
    ASSERT_TRUE(f.active(combo));
    EXPECT_EQ(pageShown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(f.engine.time().timeScale(), 0.f);
    EXPECT_FALSE(f.active(p.swipe));
    EXPECT_FALSE(f.active(p.accel));

    auto& help = *f.obj(combo).getComponent<ns::ComboHelp>();
    help.ShowNext();
    EXPECT_EQ(pageShown(), (std::vector<bool>{false, true, false}));
    help.ShowNext();
    EXPECT_EQ(pageShown(), (std::vector<bool>{false, false, true}));
    // The index stays on the last page and does not run past the list, which has three entries, 0
    // to 2.
    EXPECT_EQ(help.CurHelp, 2);
    EXPECT_EQ(f.engine.time().timeScale(), 0.f);
    help.ShowNext();
    EXPECT_FALSE(f.active(combo));
    EXPECT_EQ(f.engine.time().timeScale(), 1.f);

    // The volume at z = 40 has its ComboObj1 set but is of type combo2, so the filled field must
    // be ignored and the empty ComboObj2 must cause neither a help nor a freeze.
    f.driveTo({0.f, 0.f, 40.f});
    EXPECT_FALSE(f.active(combo)) << "the combo2 trigger has no combo2 help";
    EXPECT_EQ(f.engine.time().timeScale(), 1.f);

    f.driveTo({0.f, 0.f, 20.f});
    f.driveTo({0.f, 0.f, 0.f}, 1);
    ASSERT_TRUE(f.active(combo));
    EXPECT_TRUE(f.active(pages[2]));
    EXPECT_EQ(f.engine.time().timeScale(), 0.f);
    // Sent by name while the time scale is 0: messages must still arrive in a frozen game, or
    // nothing could start it again.
    f.obj(combo).sendMessage(ns::Name("ShowNext"));
    EXPECT_FALSE(f.active(combo)) << "one tap closes a help started again";
    EXPECT_EQ(f.engine.time().timeScale(), 1.f);
}

// With an empty page list there is no page whose ShowNext could lift a freeze, so starting the
// help must leave the time scale at 1.
TEST(ComboHelp, WithoutAPageToShowItDoesNotFreezeTheGame) {
    TracksideFixture f;
    std::vector<ns::ObjectId> pages;
    ns::ObjectId combo;
    f.load([&](ns::Engine& e) {
        combo = comboHelp(e, 0, pages);
        helpTrigger(e, ns::HelpType::combo2).ComboObj2 = e.resolve(combo);
    });
    f.driveTo({0.f, 0.f, 0.f}, 1);
    EXPECT_EQ(f.engine.time().timeScale(), 1.f) << "nothing on screen could let it run again";
}

// Covers both trigger types with CanShowHelp off and on. The signs belong to the train, not to the
// controller, and showing one does not freeze the game.
TEST(TrainSigns, BrakeAndTurnTriggersShowTheTrainsOwnSignOnlyOnATrainThatShowsHelps) {
    for (const bool turn : {false, true})
        for (const bool canShow : {false, true}) {
            TracksideFixture f;
            ns::ObjectId brakeSign, turnSign;
            f.load([&](ns::Engine& e) {
                // The train is the first child of PlayerTrains and must carry a TrainSelfControll,
                // which is dereferenced on the next line without a check.
                ns::GameObject& t = e.find("PlayerTrains")->transform().child(0).gameObject();
                auto& sc = *t.getComponent<ns::TrainSelfControll>();
                ns::GameObject& b = e.createObject("BrakeSign", &t);
                ns::GameObject& s = e.createObject("TurnSign", &t);
                b.setActive(false);
                s.setActive(false);
                sc.BreakHelp = &b;
                brakeSign = b.id();
                sc.TurnHelp = &s;
                turnSign = s.id();
                sc.CanShowHelp = canShow;
                ns::GameObject& z = TracksideFixture::zone(e, "Sign", {0.f, 0.f, 0.f});
                // One trigger type per scene, while both signs are set on the train: if the wrong
                // sign comes up, the trigger has read the wrong field.
                if (turn)
                    z.addComponent<ns::TurnHelpTrigger>();
                else
                    z.addComponent<ns::BreakHelpTrigger>();
            });
            f.driveTo({0.f, 0.f, 0.f});
            // For turn = true and canShow = true the TurnSign must be up and the BrakeSign down;
            // with canShow = false both stay down.
            EXPECT_EQ(f.active(turn ? turnSign : brakeSign), canShow) << "turn " << turn << " canShow " << canShow;
            EXPECT_FALSE(f.active(turn ? brakeSign : turnSign));
            EXPECT_EQ(f.engine.time().timeScale(), 1.f);
        }
}

// Runs the same scene for TrackCustomizer and CustomEnabler, which must keep the same order. If
// the enable list went first, Both would be switched on and then off again and end up inactive.
TEST(SceneSwitches, DisableListFirstThenEnableListSoAnObjectOnBothEndsUpActive) {
    for (const bool track : {false, true}) {
        TracksideFixture f;
        ns::ObjectId both, offOnly, onOnly;
        f.load([&](ns::Engine& e) {
            ns::GameObject& b = e.createObject("Both");
            ns::GameObject& off = e.createObject("OffOnly");
            ns::GameObject& on = e.createObject("OnOnly");
            // Both and OffOnly are left active and OnOnly is off, so either list has something to
            // change.
            on.setActive(false);
            both = b.id();
            offOnly = off.id();
            onOnly = on.id();
            ns::GameObject& z = TracksideFixture::zone(e, "Switch", {0.f, 0.f, 0.f});
            if (track) {
                auto& t = z.addComponent<ns::TrackCustomizer>();
                t.TracksToDisable = {e.resolve(both), e.resolve(offOnly)};
                t.TracksToEnable = {e.resolve(onOnly), e.resolve(both)};
            } else {
                auto& c = z.addComponent<ns::CustomEnabler>();
                c.objsToDisable = {e.resolve(both), e.resolve(offOnly)};
                c.objsToEnable = {e.resolve(onOnly), e.resolve(both)};
            }
        });
        f.driveTo({0.f, 0.f, 0.f});
        EXPECT_TRUE(f.active(both)) << "track " << track;
        EXPECT_FALSE(f.active(offOnly));
        EXPECT_TRUE(f.active(onOnly));
        // Set back by the level and passed again: it fires again.
        f.driveTo({0.f, 0.f, 30.f});
        f.obj(offOnly).setActive(true);
        f.obj(onOnly).setActive(false);
        f.driveTo({0.f, 0.f, 0.f});
        EXPECT_FALSE(f.active(offOnly)) << "track " << track;
        EXPECT_TRUE(f.active(onOnly));
    }
}

// The lists hold references, not names: one whose object is gone reads empty, and the object made next in its
// freed slot is not switched in its place.
TEST(SceneSwitches, AnObjectDestroyedAfterTheBuildIsSkippedAndTheNextInItsSlotLeftAlone) {
    TracksideFixture f;
    ns::ObjectId gone, kept;
    // Taken during the load and used after it, which holds because the zone carrying the component
    // is not destroyed here.
    ns::CustomEnabler* c = nullptr;
    f.load([&](ns::Engine& e) {
        gone = e.createObject("Gone").id();
        kept = e.createObject("Kept").id();
        c = &TracksideFixture::zone(e, "Switch", {0.f, 0.f, 0.f}).addComponent<ns::CustomEnabler>();
        c->objsToDisable = {e.resolve(gone), e.resolve(kept)};
    });
    f.engine.destroy(f.obj(gone));
    // Goes to a place outside the volume, so time passes and the destroyed object is gone before
    // the lists are used for the first time.
    f.driveTo({0.f, 0.f, 30.f});
    ASSERT_EQ(f.engine.resolve(gone), nullptr);
    ns::GameObject& next = f.engine.createObject("Next");
    // Asserted because the test depends on it: if Next got another slot, finding it still active
    // would prove nothing about stale references.
    ASSERT_EQ(next.id().index, gone.index) << "the freed slot is reused";
    EXPECT_EQ(c->objsToDisable[0].get(), nullptr);
    f.driveTo({0.f, 0.f, 0.f});
    EXPECT_TRUE(next.activeSelf());
    // Kept comes after the emptied entry in the list, so an empty entry is passed over and does
    // not end the loop.
    EXPECT_FALSE(f.active(kept));
}

// There is no drive here: both colliders must have been set by the time load returns.
TEST(MakeTrackTrue, SetsTheTwoPiecesCollidersWhenTheSceneLoads) {
    TracksideFixture f;
    ns::MeshCollider *oldTrack = nullptr, *newTrack = nullptr;
    f.load([&](ns::Engine& e) {
        auto piece = [&](const char* name) -> ns::MeshCollider& {
            auto& m = e.createObject(name).addComponent<ns::MeshCollider>();
            // One triangle is enough, as the test looks at the enabled flag and not at collisions.
            m.setMesh({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 0.f, 1.f}}, {0, 1, 2});
            return m;
        };
        oldTrack = &piece("OldLeft");
        newTrack = &piece("NewLeft");
        // The old piece starts off and must end on; the new one is left as it was made and must
        // end off.
        oldTrack->setEnabled(false);
        auto& m = e.createObject("Fix").addComponent<ns::MakeTrackTrue>();
        m.OldTrackLeft = &oldTrack->gameObject();
        m.NewTrackLeft = &newTrack->gameObject();
    });
    EXPECT_TRUE(oldTrack->enabled());
    EXPECT_FALSE(newTrack->enabled());
}

// Three waypoints along +Z, each with its camera place 10 m to the side and 5 m up, and a plain child
// between them that is not a waypoint.
struct Route {
    // The pointers are null until build has run, and the camera is kept by id.
    ns::ObjectId camera;
    ns::WayPointContainer* container = nullptr;
    ns::TrainWayProgress* progress = nullptr;

    // Runs inside the load callback, where the PlayerTrains object with its train as first child
    // must already exist.
    void build(ns::Engine& e) {
        ns::GameObject& c = e.createObject("WayPoints");
        container = &c.addComponent<ns::WayPointContainer>();
        for (int i = 0; i < 3; ++i) {
            // Sits between WayPoint0 and WayPoint1, so numbering by child position would give
            // WayPoint1 the index 2 where the test expects 1.
            if (i == 1) e.createObject("Sign", &c);
            ns::GameObject& wp =
                TracksideFixture::zone(e, "WayPoint" + std::to_string(i), {0.f, 0.f, 20.f * float(i)}, &c);
            wp.addComponent<ns::WayPoint>();
            e.createObject("CamRef", &wp).transform().setPosition({10.f, 5.f, 20.f * float(i)});
            // A second child without a position set, so a camera sent to it and not to CamRef
            // fails the position checks.
            e.createObject("Other", &wp);
        }
        ns::GameObject& cam = e.createObject("RouteCamera");
        // A turned camera, while the CamRef objects are not turned: if the rotation were copied
        // along with the position, the test would see it.
        cam.transform().setEulerAngles({20.f, 90.f, 0.f});
        camera = cam.id();
        ns::GameObject& t = e.find("PlayerTrains")->transform().child(0).gameObject();
        progress = &t.addComponent<ns::TrainWayProgress>();
        progress->WayCamera = e.resolve(camera);
        progress->WC = container;
    }
};

TEST(RouteProgress, TheCameraStandsAtTheLastWaypointPassedAndKeepsItsRotation) {
    TracksideFixture f;
    Route r;
    f.load([&](ns::Engine& e) { r.build(e); });
    // Three and not four, since the Sign child does not count. Asserted because the loop below
    // indexes the list.
    ASSERT_EQ(r.container->WayPoints.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.container->WayPoints[std::size_t(i)]->wpIndex, i);
    ns::Transform& cam = f.obj(r.camera).transform();
    const ns::Quat rotation = cam.rotation();
    EXPECT_EQ(r.progress->curPoint, 0);
    // The camera is already at the first waypoint's place before the train has moved.
    EXPECT_TRUE(nstest::near(cam.position(), {10.f, 5.f, 0.f}));

    for (const int i : {2, 1}) { // out of order: the camera jumps to the one passed
        f.driveTo({0.f, 0.f, 20.f * float(i)});
        EXPECT_EQ(r.progress->curPoint, i);
        EXPECT_TRUE(nstest::near(cam.position(), {10.f, 5.f, 20.f * float(i)})) << i;
        // Compares the directions the rotations give and not the quaternions, because q and -q are
        // the same rotation with different numbers.
        EXPECT_TRUE(nstest::near(cam.rotation() * ns::Vec3::forward(), rotation * ns::Vec3::forward()));
    }
    // A volume without a waypoint moves nothing.
    TracksideFixture::zone(f.engine, "Plain", {0.f, 0.f, 100.f});
    f.driveTo({0.f, 0.f, 100.f});
    // Still 1, the last waypoint passed in the loop above.
    EXPECT_EQ(r.progress->curPoint, 1);
}

TEST(MissingHelpObjects, EveryTriggerWithoutItsObjectsNeitherCrashesNorFreezesForGood) {
    // No prompts on the controller, no combo objects, no signs, empty switch lists, a waypoint without a
    // camera place, a progress component without camera or container.
    TracksideFixture f;
    f.load([&](ns::Engine& e) {
        float z = 0.f;
        // Casts the numbers from 0 to Signal, so a type with a higher value than Signal would not
        // be tried. The loop leaves z at the first free place, where the Brake volume goes.
        for (int t = 0; t <= int(ns::HelpType::Signal); ++t, z += 20.f)
            helpTrigger(e, ns::HelpType(t), {0.f, 0.f, z});
        TracksideFixture::zone(e, "Brake", {0.f, 0.f, z}).addComponent<ns::BreakHelpTrigger>();
        // From here on z is advanced inside the call, so these lines depend on their order and
        // each volume gets a place of its own.
        TracksideFixture::zone(e, "Turn", {0.f, 0.f, z += 20.f}).addComponent<ns::TurnHelpTrigger>();
        TracksideFixture::zone(e, "Objects", {0.f, 0.f, z += 20.f}).addComponent<ns::CustomEnabler>();
        TracksideFixture::zone(e, "Tracks", {0.f, 0.f, z += 20.f}).addComponent<ns::TrackCustomizer>();
        e.createObject("Fix").addComponent<ns::MakeTrackTrue>();
        ns::GameObject& c = e.createObject("WayPoints");
        c.addComponent<ns::WayPointContainer>();
        TracksideFixture::zone(e, "Bare", {0.f, 0.f, z += 20.f}, &c).addComponent<ns::WayPoint>();
        e.find("PlayerTrains")->transform().child(0).gameObject().addComponent<ns::TrainWayProgress>();
        // A second component that has a container but no camera, next to the one on the train,
        // which has neither.
        auto& withContainer = e.createObject("Progress").addComponent<ns::TrainWayProgress>();
        withContainer.WC = c.getComponent<ns::WayPointContainer>();
    });
    // Steps of 20 match the spacing of the volumes. The last one, Bare, lies at 20 * int(Signal) +
    // 100, so 260 reaches it while Signal is at most 8; another type or volume may need a longer
    // sweep.
    for (float z = 0.f; z <= 260.f; z += 20.f) {
        f.driveTo({0.f, 0.f, z});
        EXPECT_EQ(f.engine.time().timeScale(), 1.f) << "at " << z << ": a freeze with no prompt to close";
    }
}

} // namespace
