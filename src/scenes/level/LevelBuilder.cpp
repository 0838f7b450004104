#include "scenes/level/LevelBuilder.h"

#include "cameras/FrameTrain.h"
#include "cameras/SpotCameraTrigger.h"
#include "environment/AvgFps.h"
#include "environment/ChangingWeather.h"
#include "level/DriverCues.h"
#include "level/ProgressKeys.h"
#include "level/SavePoint.h"
#include "level/Timer.h"
#include "level/TrainController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/OverlayText.h"
#include "platform/ui/Text.h"
#include "scenes/art/ArtKit.h"
#include "scenes/art/HeadlightArt.h"
#include "scenes/art/LevelArt.h"
#include "scenes/art/StopMarkerArt.h"
#include "scenes/art/TrainArt.h"
#include "scenes/hud/DriverCuesBuilder.h"
#include "scenes/hud/LevelHudBuilder.h"
#include "scenes/level/BufferStopBuilder.h"
#include "scenes/level/HelpSectionBuilder.h"
#include "scenes/level/LevelLayout.h"
#include "scenes/level/SignalBuilder.h"
#include "scenes/sound/LevelSound.h"
#include "scenes/trains/Locomotives.h"
#include "scenes/trains/TrainPrefab.h"
#include "trackside/ApprochingDesti.h"
#include "trackside/CheckCollisions.h"
#include "trackside/CoachSides.h"
#include "trackside/Door.h"
#include "trackside/EngineCollision.h"
#include "trackside/GateLift.h"
#include "trackside/GroundLevelFail.h"
#include "trackside/HornZone.h"
#include "trackside/HornZoneEnebler.h"
#include "trackside/HornZoneMainTrigger.h"
#include "trackside/ParkTriggers.h"
#include "trackside/ParkingSpot.h"
#include "trackside/Passenger.h"
#include "trackside/PlatformSideTrigger.h"
#include "trackside/SpeedZone.h"
#include "trackside/StationTrigger.h"
#include "train/TrainSelfControll.h"
#include "train/TurnIndicator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace ns {

namespace {

constexpr int kPassengersPerCoach = 2;

Quat facing(const Vec3& forward) {
    return Quat::lookRotation(forward, Vec3::up());
}

std::shared_ptr<const AnimatorController> doorController() {
    auto c = std::make_shared<AnimatorController>("Door");
    c->addTrigger("Open").addTrigger("Close");
    TrainArt::slideDoor(c->addState("Closed", 1.f).clip, false);
    TrainArt::slideDoor(c->addState("Open", 1.f).clip, true);
    c->addTransition("Closed", "Open").ifTrigger("Open");
    c->addTransition("Open", "Closed").ifTrigger("Close");
    return c;
}

std::shared_ptr<const AnimatorController> characterController() {
    auto c = std::make_shared<AnimatorController>("Character");
    c->addInteger("CurAnim", 0).addTrigger("Transit");
    ArtKit::addStandingPose(c->addState("Idle", 1.f, true).clip);
    ArtKit::addWalkCycle(c->addState("Walk", 1.f, true).clip, 1.f);
    c->addTransition("Idle", "Walk").ifTrigger("Transit").ifEquals("CurAnim", 1);
    c->addTransition("Walk", "Idle").ifTrigger("Transit").ifEquals("CurAnim", 0);
    return c;
}

GameObject& localObject(Engine& engine, const std::string& name, GameObject& parent, const Vec3& local) {
    GameObject& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(local);
    return o;
}

// Doors on both sides of each coach and passengers waiting beside them, who board through a door and
// leave the same way; all in the coach's own coordinates so they ride with it. They start on the left; before
// a station with its platform on the right, CoachSides moves them (and the doors that open) to the right.
void fitCoach(Engine& engine, GameObject& coach, const Vec3& size,
              const std::shared_ptr<const AnimatorController>& door,
              const std::shared_ptr<const AnimatorController>& character) {
    const float side = -size.x * 0.5f;
    const float doorZ[2] = {size.z * 0.25f, -size.z * 0.25f};
    auto& sides = coach.addComponent<CoachSides>();
    for (int d = 0; d < 2; ++d) {
        GameObject& o = localObject(engine, "Door" + std::to_string(d + 1), coach, {side, 1.f, doorZ[d]});
        auto& anim = o.addComponent<Animator>(door);
        o.addComponent<Door>().Anim = &anim;
        sides.leftDoors.push_back(&o);
        GameObject& r = localObject(engine, "DoorRight" + std::to_string(d + 1), coach, {-side, 1.f, doorZ[d]});
        r.transform().setLocalRotation(Quat::euler(0.f, 180.f, 0.f));
        auto& ranim = r.addComponent<Animator>(door);
        r.addComponent<Door>().Anim = &ranim;
        sides.rightDoors.push_back(&r);
    }
    for (int k = 0; k < kPassengersPerCoach; ++k) {
        const float z = doorZ[k % 2];
        const float along = float(k / 2) * 1.f;
        GameObject& p = localObject(engine, "Passenger" + std::to_string(k + 1), coach, {side - 2.f, 0.f, z + along});
        GameObject& in = localObject(engine, "BoardingPath" + std::to_string(k + 1), coach, {});
        localObject(engine, "AtDoor", in, {side, 0.f, z});
        localObject(engine, "Inside", in, {0.f, 0.f, z + 1.5f});
        GameObject& out = localObject(engine, "AlightingPath" + std::to_string(k + 1), coach, {});
        localObject(engine, "Inside", out, {0.f, 0.f, z + 1.5f});
        localObject(engine, "AtDoor", out, {side, 0.f, z});
        localObject(engine, "OnPlatform", out, {side - 4.f, 0.f, z - 2.f + along});
        GameObject& model = localObject(engine, "Model", p, {});
        model.addComponent<Animator>(character);
        auto& passenger = p.addComponent<Passenger>();
        passenger.PathGroup = &in;
        passenger.outPathGroup = &out;
        passenger.Child = &model;
        passenger.StepoutDelay = 1.f + 0.5f * float(k);
        sides.passengers.push_back(&p);
    }
}

int chosenTrain(Engine& engine) {
    return ProgressKeys(engine).drivenTrain();
}

// What the driver's cues watch: the stations that count and the speed zones, each on the route that leads to
// it, and where the train is along those routes.
void fillCues(DriverCues& cues, const LevelData& level) {
    std::vector<std::vector<bool>> routes;
    auto routeOf = [&routes](const LevelData::Place& p) {
        for (std::size_t i = 0; i < routes.size(); ++i)
            if (routes[i] == p.choices) return int(i);
        routes.push_back(p.choices);
        return int(routes.size() - 1);
    };
    for (const auto& s : level.stations)
        if (!s.wrong) cues.stops.push_back({s.name, routeOf(s.at), s.at.distance, {}});
    for (const auto& z : level.speedZones)
        cues.limits.push_back({routeOf(z.at), z.at.distance, z.limit});
    std::stable_sort(cues.limits.begin(), cues.limits.end(),
                     [](const auto& a, const auto& b) { return a.route != b.route ? a.route < b.route : a.at < b.at; });
    std::vector<std::vector<int>> segments;
    for (const auto& choices : routes)
        segments.push_back(level.geometry->route(choices));
    cues.locate = [geometry = level.geometry, segments](int route, const Vec3& p) -> std::optional<float> {
        if (route < 0 || route >= int(segments.size())) return std::nullopt;
        const TrackGeometry::Offset o = geometry->offset(segments[std::size_t(route)], p);
        // Off this route (on another branch): no distance along it.
        if (std::fabs(o.lateral) > 3.f || std::fabs(o.vertical) > 4.f) return std::nullopt;
        return o.distance;
    };
}

} // namespace

LevelBuilder::Result LevelBuilder::build(Engine& engine, const LevelData& level) {
    (void)engine.installed<PhysicsWorld>("PhysicsWorld");
    Result r;
    LevelLayout lay(engine, level);
    const TrackGeometry& geometry = *level.geometry;

    // The sun, by the name the weather looks for, and the weather with its rain and snow effects (off until
    // the weather's roll shows them).
    GameObject& sun = engine.createObject("Directional Light");
    sun.transform().setEulerAngles({50.f, -30.f, 0.f});
    GameObject& weatherObj = engine.createObject("Weather");
    auto& weather = weatherObj.addComponent<ChangingWeather>();
    weather.RainSkybox = "RainSky";
    weather.SnowSkybox = "SnowSky";
    weather.SnowSkyboxRain = "SnowRainSky";
    weather.EveningSkybox = "EveningSky";
    weather.NrmlSkyBox = "DaySky";
    weather.snowLevel = level.weather == "snow";
    if (level.weather == "evening") weather.fixedLook = ChangingWeather::Look::Evening;
    if (level.weather == "rain") weather.fixedLook = ChangingWeather::Look::Rain;
    if (level.weather == "clear") weather.fixedLook = ChangingWeather::Look::ClearDay;
    GameObject& rain = engine.createObject("Rain", &weatherObj);
    rain.setActive(false);
    weather.rain.push_back(&rain);
    GameObject& snow = engine.createObject("Snow", &weatherObj);
    snow.setActive(false);
    weather.snow.push_back(&snow);

    TrackBuilder::Options track;
    track.speedFactor = TrainSelfControll::speedFactor(chosenTrain(engine));
    ArtKit::of(engine).snowCover = level.weather == "snow";
    r.track = TrackBuilder::build(engine, geometry, track);

    GameObject& gm = engine.createObject("GameManager");
    GameObject& spotCam = engine.createObject("SpotCam");
    // Over the rig's views and the route camera, under the action camera's shots.
    spotCam.addComponent<Camera>().depth = 0.75f;
    // It turns and widens to keep the whole train in the picture.
    spotCam.addComponent<FrameTrain>();
    r.spotCam = &spotCam;
    auto& controller = gm.addComponent<TrainController>();
    gm.addComponent<Timer>();
    controller.SpotCam = &spotCam;
    r.controller = &controller;
    const LevelHudBuilder::Result hud = LevelHudBuilder::build(engine, controller);
    DriverCues& cues = DriverCuesBuilder::build(engine, controller, hud);
    fillCues(cues, level);

    // The frame-rate monitor, a small readout in the top-right margin: what it measures here decides the fog
    // of the levels played after this one.
    GameObject& fps = engine.createObject("FpsMonitor");
    fps.transform().setPosition({1.f, 1.f, 0.f});
    auto& fpsText = fps.addComponent<OverlayText>();
    fpsText.anchor = TextAnchor::UpperRight;
    fpsText.fontSize = 14;
    fpsText.pixelOffset = {-6.f, -4.f};
    fps.addComponent<AvgFps>();

    // The six trains at the start, front of the locomotive at the train's place; inactive until chosen.
    GameObject& trains = engine.createObject("PlayerTrains");
    r.playerTrains = &trains;
    const auto door = doorController();
    const auto character = characterController();
    for (const LocomotiveModel& model : Locomotives::all()) {
        TrainPrefab::Options o;
        o.coaches = level.train.coaches;
        o.camRig = true;
        auto t = TrainPrefab::build(engine, model, geometry, geometry.route(level.train.at.choices),
                                    level.train.at.distance, o, &trains);
        t.engineCollider->addComponent<EngineCollision>();
        // On the locomotive's body it hears the engine collider, the body's one trigger-side collider.
        t.vehicles.front().body->addComponent<CheckCollisions>();
        // A body touching the ground has left the line: the level fails as a crash.
        for (const auto& vehicle : t.vehicles)
            vehicle.body->addComponent<GroundLevelFail>();
        for (std::size_t v = 1; v < t.vehicles.size(); ++v)
            fitCoach(engine, *t.vehicles[v].body, model.coachSize, door, character);
        HelpSectionBuilder::fitTrain(engine, level, *t.control, *t.vehicles.front().body);
        // The light the HUD's light button switches.
        HeadlightArt::fit(engine, *t.vehicles.front().body);
        r.locomotives.push_back(t.vehicles.front().body);
        t.root->setActive(false);
    }

    // Turn arrows before the junctions, pointing the journey's way.
    GameObject& arrows = engine.createObject("TurnIndicators");
    for (const auto& j : level.junctions) {
        if (j.indicator <= 0.f) continue;
        lay.across("TurnIndicator " + j.id, &arrows, j.fork, -j.indicator, kMarkerLength)
            .addComponent<TurnIndicator>()
            .isLeft = j.correctLeft;
    }

    GameObject& stations = engine.createObject("Stations");
    for (std::size_t i = 0; i < level.stations.size(); ++i) {
        const LevelData::Station& s = level.stations[i];
        const float side = s.platform == LevelData::Side::Left ? -1.f : 1.f;
        GameObject& root = lay.object("Station " + s.name, &stations, s.at, 0.f);

        GameObject& chars = lay.object("PickupChars", &root, s.at, -s.platformLength * 0.5f, side * 4.f, 1.f);
        for (int c = 0; c < s.characters; ++c) {
            // Spread along the platform, which runs back from the stopping point.
            float along = -s.platformLength + s.platformLength * (float(c) + 0.5f) / float(s.characters);
            lay.object("Character" + std::to_string(c + 1), &chars, s.at, along, side * 4.5f, 1.f);
        }

        // The stop marker board: where the front of the locomotive stops, on the platform's edge.
        StopMarkerArt::build(engine, lay.object("StopMarkerPost", &root, s.at, 0.f, side * StopMarkerArt::kBeside,
                                                LevelArt::kPlatformTop));

        GameObject& spotObj = lay.object("ParkingSpot", &root, s.at, 0.f);
        auto& spot = spotObj.addComponent<ParkingSpot>();
        spot.SpotIndex = int(i);
        spot.isWrongStation = s.wrong;
        spot.Chars = &chars;
        GameObject& front = lay.across("FrontTrigger", &spotObj, s.at, 0.f, kFrontTriggerLength);
        auto& ft = front.addComponent<ParkTriggers>();
        ft.Type = ParkType::Front;
        ft.Spot = &spot;
        GameObject& back = lay.across("BackTrigger", &spotObj, s.at, -s.platformLength + kFrontTriggerLength * 0.5f,
                                      kFrontTriggerLength);
        auto& bt = back.addComponent<ParkTriggers>();
        bt.Type = ParkType::Back;
        bt.Spot = &spot;
        r.spots.push_back(&spot);
        for (auto& stop : cues.stops)
            if (!s.wrong && stop.name == s.name && stop.at == s.at.distance) stop.spot = &spotObj;

        lay.stretch("StationZone", &root, s.at, -s.zoneBefore, s.zoneAfter).addComponent<StationTrigger>();

        GameObject& caption = DriverCuesBuilder::caption(engine, hud, s.name, s.caption);
        GameObject& approach = lay.across("Approach", &root, s.at, -s.approach, kMarkerLength);
        approach.addComponent<ApprochingDesti>().reaching = &caption;
        approach.addComponent<PlatformSideTrigger>().right = s.platform == LevelData::Side::Right;
    }

    GameObject& zones = engine.createObject("SpeedZones");
    for (const auto& z : level.speedZones) {
        GameObject& o = lay.across("SpeedZone " + std::to_string(z.limit), &zones, z.at, 0.f, kMarkerLength);
        o.setTag("SpeedZone");
        GameObject& board = lay.object("Board", &o, z.at, 0.f, -kTriggerHalfWidth - 1.f, 2.5f);
        GameObject& text = engine.createObject("SpeedText", &board);
        text.addComponent<Text>();
        auto& zone = o.addComponent<SpeedZone>();
        zone.Limit = z.limit;
        zone.Board = &board;
        zone.SpeedText = &text;
        r.speedZones.push_back(&o);
    }

    GameObject& markers = engine.createObject("XPMarkers");
    for (const auto& m : level.xpMarkers) {
        GameObject& o = lay.across("XPTrigger", &markers, m.at, 0.f, kMarkerLength);
        o.setTag("XPTrigger");
        r.xpMarkers.push_back(&o);
    }

    // Level crossings: the road, two gates standing open (raised to 90 degrees about z), the trigger that
    // closes them and the stretch in which the horn must sound.
    GameObject& crossings = engine.createObject("Crossings");
    for (const auto& c : level.crossings) {
        GameObject& root = lay.object("HornZone " + c.road, &crossings, c.at, 0.f);
        auto& zone = root.addComponent<HornZone>();
        // The gates go up again once the whole train is past the road.
        auto& lift = root.addComponent<GateLift>();
        lift.Crossing = lay.at(c.at, 0.f).point;
        lift.Along = lay.at(c.at, 0.f).pose.forward();
        lay.object(c.road, &root, c.at, 0.f);
        for (int g = 0; g < 2; ++g) {
            float side = g == 0 ? -1.f : 1.f;
            GameObject& gate = lay.object("Gate" + std::to_string(g + 1), &root, c.at, side * 6.f, side * 4.f, 1.f);
            // Turned a quarter so the arm (its +X) lies along the line across the road, raised about its z.
            Vec3 e = gate.transform().eulerAngles();
            gate.transform().setEulerAngles({e.x, e.y + side * 90.f, 90.f});
            (g == 0 ? zone.Gate1 : zone.Gate2) = &gate;
        }
        lay.across("HornZoneEnebler", &root, c.at, -c.enabler, kMarkerLength).addComponent<HornZoneEnebler>();
        lay.stretch(HornZoneMainTrigger::kObjectName, &root, c.at, -c.hornFrom, -c.hornTo)
            .addComponent<HornZoneMainTrigger>();
        r.crossings.push_back(&root);
    }

    GameObject& saves = engine.createObject("SavePoints");
    for (const auto& s : level.savePoints) {
        GameObject& o = lay.across("SavePoint", &saves, s.at, 0.f, kMarkerLength);
        // The restart pose is the object's own: on the line, facing along it.
        auto sample = lay.at(s.at, 0.f);
        o.transform().setPosition(sample.point);
        o.transform().setRotation(facing(sample.pose.forward()));
        o.getComponent<BoxCollider>()->setCenter({0.f, kTriggerHeight * 0.5f - 1.f, 0.f});
        o.addComponent<SavePoint>();
        r.savePoints.push_back(&o);
    }

    // Spot shots: the controller's SpotCam moves beside the line when the train enters the start trigger
    // and the rig's views come back at the end trigger.
    GameObject& spots = engine.createObject("SpotCameras");
    for (const auto& c : level.spotCameras) {
        float side = c.side == LevelData::Side::Left ? -c.offset : c.offset;
        GameObject& spot = lay.object("Spot", &spots, c.at, c.until * 0.5f, side, c.height);
        auto& begin = lay.across("SpotCameraStart", &spots, c.at, 0.f, kMarkerLength).addComponent<SpotCameraTrigger>();
        begin.Spot = &spot;
        begin.enable = true;
        lay.across("SpotCameraEnd", &spots, c.at, c.until, kMarkerLength).addComponent<SpotCameraTrigger>().enable =
            false;
    }

    r.traffic = TrafficBuilder::build(engine, level);
    r.help = HelpSectionBuilder::build(engine, level, lay, r.track.pieces, r.locomotives);
    r.signals = SignalBuilder::build(engine, level, r.track);
    r.dummies = DummyTrainBuilder::build(engine, level);
    r.bufferStops = BufferStopBuilder::build(engine, level);
    LevelArt::dress(engine, level, r);
    LevelSound::dress(engine, r);
    return r;
}

} // namespace ns
