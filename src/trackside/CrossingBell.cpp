#include "trackside/CrossingBell.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "trackside/GateLift.h"

namespace ns {

void CrossingBell::CloseGates() {
    if (ringing_) return;
    auto* bell = gameObject().getComponent<AudioSource>();
    if (!bell) return;
    GameObject* train = engine().find("EngineCollider");
    train_ = train;
    ringing_ = true;
    reached_ = false;
    bell->loop = true;
    bell->play();
}

void CrossingBell::update() {
    if (!ringing_) return;
    GameObject* train = train_.get();
    if (!train) {
        // The train that lowered the gates is gone (a save-point restart builds a new one): find it again.
        train = engine().find("EngineCollider");
        if (!train) return silence();
        train_ = train;
    }
    // Where the gates rise behind the train, the bell stops with them.
    if (auto* lift = gameObject().getComponent<GateLift>()) {
        float past = 0.f;
        if (lift->trainRearPast(past) && past >= lift->Clearance) silence();
        return;
    }
    const float distance = Vec3::distance(train->transform().position(), transform().position());
    if (distance <= kReachedDistance) reached_ = true;
    if (reached_ && distance > kSilentDistance) silence();
}

void CrossingBell::silence() {
    ringing_ = false;
    if (auto* bell = gameObject().getComponent<AudioSource>()) bell->stop();
}

} // namespace ns
