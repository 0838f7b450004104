/*
 * Funnels both kinds of contact with tagged ground into fail(), which ignores further contacts
 * while the controller's state is LevelFailed.
 */
#include "trackside/GroundLevelFail.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/prefs/PrefsSystem.h"

namespace ns {

void GroundLevelFail::onCollisionEnter(const Collision& collision) {
    if (!collision.collider || !collision.gameObject().compareTag(kGroundTag)) return;
    engine().log().info("LevelFail");
    fail();
}

void GroundLevelFail::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag(kGroundTag)) fail();
}

void GroundLevelFail::fail() {
    TrainController* c = TrainController::instance;
    if (c && c->State == Gamestate::LevelFailed) return;
    // Stored before the two ways out split, so the condition is recorded with or without a
    // controller.
    PrefsSystem::of(engine()).setInt(kConditionKey, kGroundCondition);
    if (!c) {
        // A scene without a level controller still leaves through the fail screen.
        engine().scenes().loadScene(kFailScene);
        return;
    }
    // Set before the call, so Crashed() already starts in the failed state.
    c->State = Gamestate::LevelFailed;
    c->Crashed();
}

} // namespace ns
