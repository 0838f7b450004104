// The autopilot: a careful driver for level scenes that plays as a person does. Its eyes are on the screen only:
// the HUD's speed, limit and message texts, the door button and its picture, the prompts, the throttle slider's
// handle and the cab levers where they are drawn, the signal lamps and where the train is in the picture. Its
// map is the level file: where the stations, speed zones, crossings, signals and junctions are and which branch
// is the journey's. Its hands are one pointer (a mouse or one finger: presses, drags and releases, one at a
// time) or the keys.
//
// It keeps under the limit, brakes to stop in a station's front trigger below speed 10, opens the doors when the
// door button shows and closes them when it shows the close picture, sounds the horn at crossings, asks for the
// journey's branch before each junction, and waits before a red signal until it clears. Mistakes can be switched
// on for tests.
//
// With the pointer it drags the HUD throttle slider and taps the HUD brake (the halt brake), or, where the cab
// levers stand in for them (the driver view after a stop), holds the throttle lever above or below its grab
// point and holds the brake lever. With Input::Keys it never touches the screen for driving: it holds W/S until
// the throttle shows what it wants, holds Space to brake, and holds H, taps E and A/D.
//
// The runner calls act() before each frame, where a player's input comes in.
#pragma once

#include "app/FoundObjects.h"
#include "platform/core/ObjectId.h"
#include "platform/core/System.h"
#include "platform/input/KeyInput.h"
#include "platform/render/Vec2.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ns {
class GameObject;
class KeyInput;
class PointerInput;
class TrainController;
struct LevelData;
} // namespace ns

namespace ns::app {

class DrivePlanner;

class Autopilot : public ns::System {
public:
    struct Mistakes {
        bool overspeed = false;   // drives well over every limit
        bool noHorn = false;      // never sounds the horn
        bool wrongBranch = false; // asks for the other branch at every junction
        bool neverStop = false;   // drives through every station
    };

    // Parses "overspeed,nohorn,wrongbranch,nostop" (any subset); returns nullopt on an unknown word.
    static std::optional<Mistakes> parseMistakes(const std::string& list, std::string& error);

    // Touch: one pointer, drags and clicks (the mouse is the same pointer). Keys: the keyboard drives.
    enum class Input { Touch, Keys };

    Autopilot(std::filesystem::path levelsDir, Mistakes mistakes, Input input = Input::Touch);
    ~Autopilot() override;

    // The scene is played from this level file, not from the levels folder (--level).
    void setLevelFile(const std::string& scene, std::filesystem::path file);

    // One look and one move, before the engine runs a frame.
    void act();
    void onSceneUnloaded() override;

    // For tests and the log: what the driver is aiming at.
    float targetSpeed() const { return target_; }

private:
    // What the screen shows this frame.
    struct Sight {
        bool hud = false;          // the driving HUD is up
        bool paused = false;       // the pause screen
        bool door = false;         // the door button
        bool cab = false;          // the cab levers stand in for the HUD throttle group
        float speed = 0.f;         // read off the speed display (whole units; +0.5 for the cut-off fraction)
        int limit = 50;            // the limit sign
        float throttleShown = 0.f; // the slider's handle, or the cab throttle lever's angle
        bool message = false;      // a floating message rising
    };
    // The hand on the screen: what the pointer is doing.
    enum class Grip { None, Click, Slider, Lever, BrakeLever, Horn };

    void loadLevel(const std::string& scene);
    Sight look(TrainController& c);
    // The speed to aim at, from the map and the screen: the one place the driving is planned.
    float plan(float s, const Sight& sight);
    void drive(TrainController& c, const Sight& sight);
    bool whereAmI(TrainController& c, const Sight& sight);
    // A help on screen is read for a while, then closed (or paged on) with its own button; true while one
    // has frozen the game.
    bool readHelps(TrainController& c);
    void traceScore(TrainController& c, const Sight& sight);

    // The pointer.
    PointerInput& input();
    void press(Vec2 at, Grip grip);
    void moveTo(Vec2 at);
    void letGo();
    void click(GameObject* control);
    void pointerThrottle(TrainController& c, const Sight& sight, float want);
    void pointerBrake(TrainController& c, const Sight& sight);
    bool pointerHorn(const Sight& sight, bool want);
    // The keys.
    KeyInput& keys();
    void holdKey(Key key, bool hold);
    void tapKey(Key key);
    void releaseKeys();
    void keysDrive(const Sight& sight, float want, bool brake, bool horn);

    void releaseAll();
    GameObject* hudObject(const char* name) const;
    GameObject* cabLever(TrainController& c, bool brake) const;
    bool cabInSight(TrainController& c) const;
    Vec2 leverOnScreen(TrainController& c, GameObject& lever) const;

    std::filesystem::path levelsDir_;
    std::string fileScene_; // the scene of levelFile_, when one was given (--level)
    std::filesystem::path levelFile_;
    std::unique_ptr<DrivePlanner> planner_; // decides the speed to aim at
    Mistakes mistakes_;
    std::string scene_;
    std::unique_ptr<LevelData> level_;
    std::vector<int> route_;
    std::vector<bool> choices_;
    std::vector<float> stops_; // distances of the stops to make
    std::size_t nextStop_ = 0;
    bool atStop_ = false; // the door button came up at the stop in nextStop_
    float lineEnd_ = 0.f; // where to be at rest before the line runs out
    struct Span {
        float from, to;
    };
    std::vector<Span> hornZones_;  // on the driven route
    std::size_t hornsSounded_ = 0; // zones done, in order
    struct Fork {
        float distance;
        bool left;
    };
    std::vector<Fork> forks_; // junctions on the driven route, in order
    struct SignalAhead {
        float stopAt;     // where to wait while it shows red, metres along the driven route
        std::string post; // the post's scene object
    };
    std::vector<SignalAhead> signals_; // on the driven route
    int requested_ = 0;                // -1 left, 1 right, 0 none
    float target_ = 0.f;
    float lastS_ = -1.f; // distance along the driven route, metres
    int sinceFix_ = 0;
    static constexpr int kFixEvery = 6; // frames between two looks at where the train is on the line
    float maxSpeed_ = 20.f;             // the locomotive's top speed, as the garage lists it
    float factor_ = 4.5f;               // metres a second to speedometer units, by locomotive
    float lastSpeed_ = 0.f;

    Input inputMode_ = Input::Touch;
    Grip grip_ = Grip::None;
    Vec2 at_{};
    Vec2 pressAt_{}; // where the grip began
    int gripFrames_ = 0;
    int handRest_ = 0;        // acts to wait before the next press
    float gripFrom_ = 0.f;    // the throttle shown when the grip began
    float gripWant_ = 0.f;    // what the grip is after
    bool braking_ = false;    // the driver has decided to brake
    bool haltTapped_ = false; // the HUD halt brake is on (until the throttle is raised)
    std::vector<Key> heldKeys_;
    Key tapKey_ = Key::Unknown;

    ns::ObjectId helpOpen_; // the help being read
    // The level's multi-page helps, found once per controller.
    std::vector<ns::ObjectId> combos_;
    ns::ObjectId combosFor_;
    int readingFrames_ = 0;
    static constexpr int kReadingFrames = 120; // a human reading pause, in frames (2 s at 60 frames a second)
    bool trace_ = false;                       // NS_AUTOPILOT_TRACE set: a line every 2 s of what it sees and aims at
    std::string lastMessage_;
    int lastXp_ = 0;
    // The HUD's controls, the cab levers, the signal posts and the engine collider, found once a scene.
    mutable FoundObjects found_;
};

} // namespace ns::app
