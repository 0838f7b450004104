/*
 * Keeps an idle and a moving audio source for the train and switches the moving one on and off on
 * request. awake collects the sources in the order the object returns them and sets their starting
 * levels; TrainSelfControll then finds this component through the static instance, starts or stops
 * the moving source and tunes it with movingBand. With fewer than two sources movingSource returns
 * null, and the sound methods then do nothing.
 */
#include "train/TrainSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace ns {

TrainSound* TrainSound::instance = nullptr;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered =
    NamedStatics::add("TrainSound", [] { TrainSound::instance = nullptr; });

TrainSound::Band TrainSound::movingBand(float curSpeed) {
    if (curSpeed < 30.f) return {0.6f, 0.3f};
    if (curSpeed < 60.f) return {0.8f, 0.5f};
    if (curSpeed < 122.f) return {1.0f, 0.8f};
    return {1.1f, 1.0f};
}

void TrainSound::awake() {
    instance = this;
    const std::vector<AudioSource*> sources = gameObject().getComponents<AudioSource>();
    Sources.assign(sources.begin(), sources.end());
    if (Sources.size() < 2) {
        engine().log().error("TrainSound on \"" + gameObject().name() +
                             "\": needs 2 audio sources (idle, moving), has " + std::to_string(Sources.size()));
        return;
    }
    Sources[1]->stop();
    Sources[0]->volume = 0.3f;
    Sources[1]->pitch = 0.3f;
    Sources[1]->volume = 0.3f;
}

void TrainSound::onDestroy() {
    // Only the current holder clears the pointer, so a TrainSound loaded later stays reachable.
    if (instance == this) instance = nullptr;
}

void TrainSound::StartMovingSound() {
    AudioSource* idle = idleSource();
    AudioSource* moving = movingSource();
    // The list has at least two entries whenever this passes, which is why idle has no test of its
    // own.
    if (!moving) return;
    idle->volume = 0.3f;
    moving->spatialBlend = 0.5f;
    moving->play();
    // TrackTheSpeed replaces this pitch with the speed's band right after its call.
    moving->pitch = 1.f;
}

void TrainSound::StopMovingSound() {
    AudioSource* idle = idleSource();
    AudioSource* moving = movingSource();
    if (!moving) return;
    moving->stop();
    idle->play();
    idle->volume = 0.3f;
}

void TrainSound::changeTrainSound() {
    // Only the clip is swapped; pitch and volume stay as they were set, and nothing is started
    // here.
    if (AudioSource* moving = movingSource()) moving->clip = trainWithRain;
}

AudioSource* TrainSound::idleSource() const {
    return Sources.size() > 0 ? Sources[0].get() : nullptr;
}

AudioSource* TrainSound::movingSource() const {
    return Sources.size() > 1 ? Sources[1].get() : nullptr;
}

} // namespace ns
