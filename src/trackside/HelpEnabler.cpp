/*
 * Routes the engine's entry to the help chosen by Type. The combo types branch off first because
 * they need only their own object; the others are calls on the level controller and are dropped
 * when there is none.
 */
#include "trackside/HelpEnabler.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "trackside/PlayerEngine.h"

namespace ns {

void HelpEnabler::onTriggerEnter(Collider& other) {
    if (!PlayerEngine::is(other)) return;
    if (Type == HelpType::combo1 || Type == HelpType::combo2) {
        startCombo(Type == HelpType::combo1 ? ComboObj1 : ComboObj2);
        return;
    }
    TrainController* c = TrainController::instance;
    if (!c) return;
    switch (Type) {
    case HelpType::Swipe:
        c->ShowSwipeHelp();
        break;
    case HelpType::Brake:
        c->ShowBrakeHelp();
        break;
    case HelpType::Camera:
        c->ShowCamHelp();
        break;
    case HelpType::turn:
        c->ShowTurnHelp();
        break;
    case HelpType::HornXP:
        c->HornXPHelp();
        break;
    case HelpType::Signal:
        engine().log().info("Signal Help");
        c->SignalHelp();
        break;
    // These two returned before the switch.
    case HelpType::combo1:
    case HelpType::combo2:
        break;
    }
}

void HelpEnabler::startCombo(GameObject* combo) {
    GameObject* o = combo;
    if (!o) return;
    // Activated before the message, so StartHelp goes to an object that is already switched on.
    o->setActive(true);
    o->sendMessage(Name("StartHelp"));
}

} // namespace ns
