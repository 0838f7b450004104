// The autopilot of the screens between levels. It plays them as a person does, through the pointer (a tap is
// a touch pressed on a button and let go over it on the next frame) or, in keys mode, through the key each
// button names on its caption. It looks only at what is on screen: which buttons are shown and
// interactable, and the texts of the garage's price and balance.
//
// The road it takes: the menu's play button (a new player lands in the tutorial); in the garage, continue
// with the locomotive shown (the stored one), or, when asked to buy, first page through the locomotives,
// buy the cheapest locked one the balance covers (once in the run) and continue with it; on the map, the
// level the map offers (the highest unlocked), stepping left in the popup while its play button cannot be
// pressed (a level without a file); on a result screen, next (the rating prompt: later) or retry.
//
// Level scenes are the driving autopilot's; this one waits there.
#pragma once

#include "app/FoundObjects.h"
#include "platform/core/ObjectId.h"
#include "platform/core/System.h"
#include "platform/input/KeyInput.h"
#include "platform/render/Vec2.h"

#include <string>
#include <vector>

namespace ns {
class GameObject;
}

namespace ns::app {

class FrontEndPilot : public ns::System {
public:
    enum class Input { Touch, Keys };
    // Game seconds a person takes to read a screen before the first press, and between two presses.
    static constexpr float kReadSeconds = 1.5f;
    static constexpr float kPressGap = 0.35f;
    static constexpr int kFinger = 4;

    FrontEndPilot(Input input, bool buy);

    // One look and at most one press, before the engine runs a frame.
    void act();
    // Watch one rewarded video in the garage before going on.
    void watchOneVideo(bool watch) { watchVideo_ = watch; }
    void onSceneUnloaded() override;

    // What it did, for tests and the log: every press, "Scene:Button".
    const std::vector<std::string>& presses() const { return presses_; }

private:
    // An ad on screen: read it, then close it (a rewarded video it watches to the end). True while one shows.
    bool ads();
    void menu();
    void garage();
    void map();
    void complete();
    void fail();
    // Presses a shown button by its object name; false when it is not on screen.
    bool press(const char* name);
    bool press(GameObject* button);
    GameObject* shown(const char* name) const;
    bool interactable(GameObject* button) const;
    static int numberIn(const std::string& text);
    std::string textOf(const char* name) const;

    Input input_;
    bool buy_;
    bool watchVideo_ = false;
    bool watched_ = false;
    double adSince_ = -1.0;
    bool bought_ = false;
    std::string scene_;
    double sceneStart_ = 0.0;
    double nextPress_ = 0.0;
    // The press of the last frame, let go in this one.
    bool down_ = false;
    Vec2 downAt_{};
    Key downKey_ = Key::Unknown;
    std::vector<std::string> presses_;
    // The screens' buttons and panels by name, found once a scene (looked for every frame).
    mutable FoundObjects found_;

    // The garage: where the shown locomotive stands (1..6) and what the scan found.
    enum class GaragePhase { Start, ToFirst, Scan, ToChoice, Buy, Continue };
    GaragePhase phase_ = GaragePhase::Start;
    int shownIndex_ = 0;
    int storedIndex_ = 0; // where the garage opened
    int choice_ = 0;
    std::vector<int> prices_; // by index - 1; -1 owned
    int mapSteps_ = 0;
};

} // namespace ns::app
