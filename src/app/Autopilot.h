// The autopilot: a careful driver for level scenes. It plays as a player does, with fingers on the HUD
// (PointerInput touches on the throttle slider, the brake, horn, door and turn buttons) and with its eyes on
// what a player sees (the speedometer, the limit sign, the door button, the line ahead). It reads the level
// file only for what a player learns from the map: where the stations, crossings and junctions are and which
// branch is the journey's.
//
// It keeps under the limit, brakes to stop in a station's front trigger below speed 10, opens the doors when
// the door button shows and closes them when it shows the close picture, holds the horn through horn zones,
// asks for the journey's branch before each junction, and waits before a red signal until it clears. Mistakes can be
// switched on for tests.
//
// With Input::Keys it never touches the screen: it holds and taps the driving keys through KeyInput (W/S for
// the throttle, Space, H, E, A/D), which shows that the keyboard alone plays a level.
//
// The runner calls act() before each frame, where a player's input comes in: the frame's components (the
// cab levers) and the UI event system then see its touches as they would a finger's.
#pragma once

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

    enum class Input { Touch, Keys };

    Autopilot(std::filesystem::path levelsDir, Mistakes mistakes, Input input = Input::Touch);
    ~Autopilot() override;

    // One look and one move, before the engine runs a frame.
    void act();
    void onSceneUnloaded() override;

    // For tests and the log: what the driver is aiming at.
    float targetSpeed() const { return target_; }

private:
    enum Finger { kThrottleFinger = 1, kHornFinger = 2, kTapFinger = 3 };

    void loadLevel(const std::string& scene);
    void drive(TrainController& c);
    void setThrottle(float value);
    // The cab levers, held with the primary pointer (the mouse) through the driver's camera.
    void driveCab(TrainController& c, float throttle, bool brake);
    void releaseCab();
    void tap(GameObject* control);
    // A help on screen is read for a while, then closed (or paged on) with its own button; true while one
    // has frozen the game.
    bool readHelps(TrainController& c);
    void holdHorn(bool hold);
    void releaseAll();
    float distanceAlong(TrainController& c, bool& ok) const;
    GameObject* hudObject(const char* name) const;
    PointerInput& input();
    KeyInput& keys();
    // Keys mode: a HUD control's key, tapped while the control is shown (pressed now, let go next time).
    void tapKey(GameObject* control, Key key);
    void holdKey(Key key, bool hold);
    void setThrottleKeys(float value);
    void driveCabKeys(TrainController& c, float throttle, bool brake);
    void releaseKeys();

    std::filesystem::path levelsDir_;
    Mistakes mistakes_;
    std::string scene_;
    std::unique_ptr<LevelData> level_;
    std::vector<int> route_;
    std::vector<bool> choices_;
    std::vector<float> stops_; // distances of the stops to make
    std::size_t nextStop_ = 0;
    float lineEnd_ = 0.f; // where to be at rest before the line runs out
    int stopsSeen_ = 0;   // the controller's StationsReached last seen
    struct Span {
        float from, to;
    };
    std::vector<Span> hornZones_; // on the driven route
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
    static constexpr int kFixEvery = 6; // frames between two look-ups of the train on the line
    bool throttleDown_ = false;
    int throttleCooldown_ = 0;
    static constexpr int kThrottleEvery = 8; // frames between two touches of the slider
    ns::Vec2 throttlePos_{};
    bool hornDown_ = false;
    enum class Cab { None, Throttle, Brake };
    Cab cab_ = Cab::None;
    ns::Vec2 cabPos_{};
    bool cabSettling_ = false; // a lever was pressed before the last frame: see whether it took
    bool tapDown_ = false;
    ns::Vec2 tapPos_{};
    int tapCooldown_ = 0;
    bool braking_ = false;
    Input inputMode_ = Input::Touch;
    Key tapKey_ = Key::Unknown;
    std::vector<Key> heldKeys_;
    int cabKeyFrames_ = 0;  // acts since a cab throttle key went down
    ns::ObjectId helpOpen_; // the help being read
    // The level's multi-page helps, found once per controller: scanning every object each frame cost more than
    // the rest of the autopilot.
    std::vector<ns::ObjectId> combos_;
    ns::ObjectId combosFor_;
    int readingFrames_ = 0;
    static constexpr int kReadingFrames = 120; // a human reading pause, in frames (2 s at 60 frames a second)
    bool trace_ = false;                       // NS_AUTOPILOT_TRACE set: a line every 2 s of what it sees and aims at
};

} // namespace ns::app
