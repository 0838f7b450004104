// Keeps the level controller's prompts to one at a time, each gone once the player has done what it asks (on
// "GameManager", next to the controller). When a prompt comes up, the others go: a prompt that stands the
// game still wins over the hints, and among equals the newest wins (a freezing prompt that gives way to a
// newer one leaves the game stood still under that one). A prompt goes by itself once its action is done:
// the throttle prompt when the throttle is up, the camera prompt when the view has changed, the swipe prompt
// after a drag across the view, and the brake, turn and horn prompts when the brake, a turn request or the
// horn has been used (they let the game run again as their close button would).
#pragma once

#include "level/CamView.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ns {

class TrainController;

class TutorialPrompts : public Component {
    NS_COMPONENT(TutorialPrompts)
    NS_REFS(TutorialPrompts, NS_REF_IN(seen_, &Seen::prompt))
public:
    // A drag this long (pixels) across the view is a swipe.
    static constexpr float kSwipePixels = 40.f;

    TutorialPrompts() = default;
    TutorialPrompts(const TutorialPrompts&) = default;

    void lateUpdate() override;

private:
    struct Seen {
        Ref<GameObject> prompt;
        bool freezes = false;
        long since = -1; // the frame it came up; -1 while it is down
    };
    void watchActions(TrainController& c);
    void close(GameObject* prompt, bool freezes);
    bool up(GameObject* prompt) const;

    std::vector<Seen> seen_;
    long frame_ = 0;
    CamView viewAtCameraPrompt_ = CamView::FreeOrbit;
    float dragged_ = 0.f;
    bool wasBraking_ = false, wasLeft_ = false, wasRight_ = false, wasHorn_ = false;
};

} // namespace ns
