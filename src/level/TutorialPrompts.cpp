/*
 * Each frame the eleven prompts of the controller are copied into a table that remembers when each
 * came up. One prompt is chosen to stay, the others are switched off, and only then are the
 * player's actions checked against what is left. The table, the frame counter and the last frame's
 * control states carry over between frames, so actions are judged as changes and not as held
 * states.
 */
#include "level/TutorialPrompts.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/ui/PointerInput.h"

#include <algorithm>

namespace ns {

bool TutorialPrompts::up(GameObject* prompt) const {
    const GameObject* o = prompt;
    return o && o->activeInHierarchy();
}

void TutorialPrompts::close(GameObject* prompt, bool freezes) {
    GameObject* o = prompt;
    // A prompt that is already down is left alone, so a late call cannot reset a time scale that
    // something else has set since.
    if (!o || !o->activeSelf()) return;
    o->setActive(false);
    if (freezes) engine().time().setTimeScale(1.f);
}

void TutorialPrompts::lateUpdate() {
    TrainController* c = getComponent<TrainController>();
    if (!c) return;
    ++frame_;
    const std::pair<GameObject*, bool> prompts[] = {
        {c->AccelHelp, false},  {c->SwipeHelp, false}, {c->CameraHelp, false}, {c->DoorHelp1, false},
        {c->DoorHelp2, false},  {c->BrakeHelp, true},  {c->TurnHelp, true},    {c->HornXP, true},
        {c->SignalHelpr, true}, {c->Combo1, true},     {c->Combo2, true},
    };
    if (seen_.empty())
        for (const auto& [id, freezes] : prompts)
            seen_.push_back({id, freezes, -1});
    for (std::size_t i = 0; i < seen_.size(); ++i) {
        // Slots match the list by index, so its order must stay fixed; the pointer is read afresh
        // in case the controller's field has changed.
        seen_[i].prompt = prompts[i].first;
        const bool isUp = up(seen_[i].prompt);
        if (isUp && seen_[i].since < 0) {
            seen_[i].since = frame_;
            if (seen_[i].prompt == c->CameraHelp) viewAtCameraPrompt_ = c->CurCamView;
            if (seen_[i].prompt == c->SwipeHelp) dragged_ = 0.f;
        }
        if (!isUp) seen_[i].since = -1;
    }
    // The one to keep: a freezing prompt before a hint, then the newest.
    const Seen* keep = nullptr;
    // Equal prompts keep the earlier slot: if BrakeHelp and TurnHelp both come up in frame 10,
    // BrakeHelp stays.
    for (const Seen& s : seen_)
        if (s.since >= 0 &&
            (!keep || s.freezes > keep->freezes || (s.freezes == keep->freezes && s.since > keep->since)))
            keep = &s;
    for (Seen& s : seen_)
        if (s.since >= 0 && &s != keep) {
            // Hidden under the one kept; its freeze (if any) is the kept one's now, or none when a hint stays.
            GameObject* o = s.prompt.get();
            // Switched off directly, since close() would restart time under a freezing prompt that
            // stays.
            if (o) o->setActive(false);
            s.since = -1;
        }
    watchActions(*c);
}

void TutorialPrompts::watchActions(TrainController& c) {
    if (up(c.AccelHelp) && c.Accel > 0.f) close(c.AccelHelp, false);
    if (up(c.CameraHelp) && c.CurCamView != viewAtCameraPrompt_) close(c.CameraHelp, false);
    if (up(c.SwipeHelp)) {
        if (const auto* input = engine().system<PointerInput>(); input && !TrainController::mouseOverUI)
            for (const Touch& t : input->touches())
                if (t.phase == TouchPhase::Moved) dragged_ += t.deltaPosition.magnitude();
        // The sum is the path length, not the distance from the start: 25 pixels right and 20 back
        // make 45, which is enough.
        if (dragged_ >= kSwipePixels) close(c.SwipeHelp, false);
    }
    // The brake, a turn request and the horn count when used while their prompt is up.
    const bool turning = c.LeftTurn || c.RightTurn;
    // Needs a fresh press: a brake already held when the prompt comes up does not count until it
    // is let go and used again.
    if (up(c.BrakeHelp) && c.Breaking && !wasBraking_) close(c.BrakeHelp, true);
    if (up(c.TurnHelp) && (c.LeftTurn != wasLeft_ || c.RightTurn != wasRight_) && turning) close(c.TurnHelp, true);
    if (up(c.HornXP) && c.soundingHorn && !wasHorn_) close(c.HornXP, true);
    // Stored every frame, prompt or not, so the first frame of a prompt compares with the real
    // previous state.
    wasBraking_ = c.Breaking;
    wasLeft_ = c.LeftTurn;
    wasRight_ = c.RightTurn;
    wasHorn_ = c.soundingHorn;
}

} // namespace ns
