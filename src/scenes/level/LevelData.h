// A level as its file describes it, checked: the route (track pieces from a start pose, junctions with a
// left and a right branch and the branch that is right for the journey) and what stands along it, each at
// a distance along the line on a named branch. Made by LevelLoader, turned into a scene by LevelBuilder.
#pragma once

#include "level/HelpType.h"
#include "level/LevelTables.h"
#include "scenes/track/TrackGeometry.h"
#include "scenes/track/TrackPiece.h"
#include "scenes/track/TrackPose.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ns {

struct LevelData {
    // Where a thing stands: metres along the line from the start, on a branch ("main" before any junction,
    // "<junction id>.left" / "<junction id>.right" after one).
    struct Place {
        std::string branch = "main";
        float distance = 0.f;
        std::string pointer; // of the entry in the file, for errors found later
        // Filled by the loader: the junction choices (by junction index) that lead onto the branch, the
        // branch's sequence in the geometry and the sample of the line there.
        std::vector<bool> choices;
        int sequence = 0;
        TrackGeometry::Sample sample;
    };

    struct Junction {
        std::string id;
        int index = 0;            // junction index in the geometry (depth first, left branch before right)
        bool correctLeft = false; // the branch of the journey, which the autopilot takes
        bool defaultLeft = false; // where the points lie when the driver asks for nothing
        // The fork, on the line that leads to it; a turn arrow for the journey's branch shows this many
        // metres before it (0: no arrow).
        Place fork;
        float indicator = 150.f;
        std::string pointer;
    };

    struct TrainStart {
        Place at; // front of the locomotive
        int coaches = 3;
    };

    enum class Side { Left, Right };

    struct Station {
        Place at; // where the front of the locomotive stops: the centre of the front trigger
        std::string name;
        std::string caption; // the approach caption
        bool wrong = false;  // stopping here fails the level
        Side platform = Side::Left;
        float platformLength = 80.f; // behind `at`
        float approach = 250.f;      // approach trigger this far before `at`
        float zoneBefore = 150.f;    // station zone from here before `at` ...
        float zoneAfter = 30.f;      // ... to here after it
        int characters = 4;          // people waiting on the platform
    };

    struct SpeedZone {
        Place at;
        int limit = 50;
    };

    struct XPMarker {
        Place at;
        int keep = 0; // the speed the driver should keep through it; 0 = the limit in force there
    };

    struct Crossing {
        Place at;               // the road's centre line
        float hornFrom = 250.f; // horn zone from this far before the crossing ...
        float hornTo = 20.f;    // ... to this far before it
        float enabler = 300.f;  // the gates close when the train passes this far before it
        std::string road = "Road";
    };

    struct SavePoint {
        Place at;
    };

    struct SpotCamera {
        Place at;          // the shot starts here
        float until = 0.f; // and ends this far (metres) further on
        Side side = Side::Right;
        float offset = 15.f; // camera beside the line, metres
        float height = 6.f;
    };

    // Road traffic and people beside the line ("traffic" in the file; TrafficLoader, TrafficBuilder).
    struct Beside {
        Place at;
        float side = 0.f; // metres to the right of the line (negative: left)
    };
    struct RoadCar {        // waits on a crossing's road until the train has cleared the crossing
        int crossing = 0;   // index into crossings
        float from = -12.f; // where it waits and where its run ends: metres along the road from the line,
        float to = 60.f;    // negative on the left of the line
        float time = 8.f, delay = 0.f;
        float release = 0.f; // the engine this far past the crossing releases it
        int followers = 0;   // cars queued behind it, each kFollowGap further up the road
    };
    struct LaneCar { // drives a path beside the line from the start
        std::vector<Beside> path;
        float time = 30.f, delay = 0.f;
        int loop = 2; // 0 none, 1 loop, 2 ping-pong
    };
    struct Mover { // a car that drives once, or a person who paces, from `from` to `to` beside the line
        Beside from, to;
        float speed = 1.f;
        int anim = 0;
    };
    struct Person { // stands beside the line
        Beside at;
        int anim = 0;
    };
    struct Traffic {
        std::vector<RoadCar> roadCars;
        std::vector<LaneCar> laneCars;
        std::vector<Mover> parkingCars;
        std::vector<Mover> walkers;
        std::vector<Person> people;
    };

    // Help and tutorial triggers, scene switches and the route camera (read by HelpSectionReader, built by
    // HelpSectionBuilder).
    struct Help {
        Place at;
        HelpType type = HelpType::Swipe;
    };
    struct Sign { // shows the train's own 3D brake or turn sign
        Place at;
        bool turn = false;
    };
    struct Switch { // scene objects (by name) or track pieces (by piece name) off, then on
        Place at;
        bool track = false;
        std::vector<std::string> disable, enable;
    };
    struct SolidTrack { // a piece's rails solid from the start, another's off
        std::string on, off;
        std::string pointer;
    };
    struct TrackOff { // a piece that lies switched off (not drawn, not guiding) until a track switch lays it
        std::string name;
        std::string pointer;
    };
    struct WayPoint { // the route camera stands beside the line here once the train has passed
        Place at;
        Side side = Side::Right;
        float offset = 20.f;
        float height = 8.f;
    };

    // Another train crossing the player's line (or running beside it) on a line of its own: a straight, level
    // line through a point `crossAt` metres beyond its signal, at `angle` degrees to the player's line there
    // (90: it comes from the left, 270 from the right; 0 or 180: a neighbouring line `offset` metres to the
    // right, negative to the left).
    struct AiTrain {
        float crossAt = 40.f;
        float angle = 90.f;
        float offset = 0.f;
        float start = 250.f; // its front stands this far before the crossing point, along its line
        float run = 300.f;   // its line goes on this far beyond the crossing point; it is removed near the end
        float speed = 60.f;  // speedometer units (5 per m/s)
        int coaches = 2;
        bool hidden = true; // out of sight until the player's train starts it
        // Filled by the loader: where its line begins, how long it is, and where along it the train's front
        // stands and its line passes the crossing point.
        TrackPose lineStart;
        float lineLength = 0.f;
        float frontAt = 0.f;
        float crossingAt = 0.f;
        bool crosses() const { return angle != 0.f && angle != 180.f; }
    };

    // A signal beside the player's line: the player's train passing `activator` metres before it starts the
    // AI train and turns it red; the AI train's rear clearing the crossing turns it green again, may start a
    // second AI train and may set the points of a junction.
    struct Signal {
        Place at;
        Side side = Side::Right;
        float activator = 400.f;
        float fine = 25.f; // length of the fine zone beyond the post; 0: none
        bool post = true;  // false: no signal, the AI train only
        bool gate = true;  // a barrier arm beside the line
        AiTrain train;
        bool hasSecond = false;
        AiTrain second;
        int pointsJunction = -1; // junction index whose points are set once the AI train has crossed
        bool pointsLeft = false;
    };

    struct Barricade {
        Place at;
    };

    // A train on a neighbouring line of its own that slides along it without physics (DummyTrainSection,
    // DummyTrainBuilder): shown and started when the player's train passes `activator` metres before `at`,
    // removed near the end of its line. `train` lays the line out as an AI train's (angle 0 or 180 only).
    struct DummyTrain {
        Place at; // the point of the player's line its line runs abreast of
        float activator = 400.f;
        bool axes = false; // moved along the world's axes (from when it is shown) instead of sliding
        AiTrain train;
    };

    std::string file;
    int level = 0;
    // The level's own entry of the level tables ("table"), for a file played from outside the game's folder.
    std::optional<LevelTables::Entry> table;
    std::string weather; // empty: the weather rolls; else "snow", "evening", "rain" or "clear"
    TrackPose start;
    std::vector<TrackPiece> track;
    std::shared_ptr<const TrackGeometry> geometry;
    std::vector<Junction> junctions; // by junction index
    TrainStart train;
    std::vector<Station> stations;
    std::vector<SpeedZone> speedZones;
    std::vector<XPMarker> xpMarkers;
    std::vector<Crossing> crossings;
    std::vector<SavePoint> savePoints;
    std::vector<SpotCamera> spotCameras;
    Traffic traffic;
    std::vector<Help> helps;
    std::array<std::vector<std::string>, 2> comboPages; // the pages of the combo1 and combo2 helps
    std::vector<Sign> signs;
    std::vector<Switch> switches;
    std::vector<SolidTrack> solidTracks;
    std::vector<TrackOff> tracksOff;
    std::vector<WayPoint> routeCamera;
    std::vector<Signal> signals;
    std::vector<Barricade> barricades; // besides the ones the builder puts at the end of every dead branch
    std::vector<DummyTrain> dummyTrains;

    // The junction choices of the journey (by junction index): the route the autopilot drives.
    std::vector<bool> correctChoices() const;
    // Stations that count as stops on the journey's route, in order of distance.
    std::vector<const Station*> stopsOnRoute() const;
    // Whether a place lies on the journey's route.
    bool onRoute(const Place& place) const { return onRoute(place, correctChoices()); }
    // Whether a place lies on the route of these junction choices (by junction index).
    bool onRoute(const Place& place, const std::vector<bool>& choices) const;
};

} // namespace ns
