/*
 * Fits a built level with its sound sources and the components that drive them. LevelSound::dress
 * prepares the clips first, then places the manager and the listener, and after that walks the
 * builder's result: locomotives, crossings, interlock trains, dummy trains and platform people.
 * The player's locomotives get partly flat sources through fitLocomotive, while the world's sounds
 * share worldLoop, which places them fully in space. It has to run after the level is built,
 * because it adds components to objects that already exist.
 */
#include "scenes/sound/LevelSound.h"

#include "cameras/CameraEars.h"
#include "environment/SoundBank.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/sound/SceneSound.h"
#include "trackside/CrossingBell.h"
#include "trackside/ParkingSpot.h"
#include "train/AiTrainSound.h"
#include "train/TrainSound.h"

namespace ns {

namespace {

// With playNow false the loop is set up but does not start by itself, as the crossing bells need.
AudioSource& worldLoop(GameObject& o, const ClipRef& clip, float volume, bool playNow) {
    auto& s = o.addComponent<AudioSource>();
    s.clip = clip;
    s.loop = true;
    s.spatialBlend = 1.f;
    s.volume = volume;
    s.playOnAwake = playNow;
    return s;
}

// The running sound on the train's locomotive, the child of `root` named `locomotive`.
void fitAiTrain(Engine& engine, GameObject* root, const char* locomotive = "AILocomotive") {
    // A train without a root is skipped, so callers can pass an optional second train unchecked.
    if (!root) return;
    SoundBank& bank = SoundBank::of(engine);
    for (Transform* child : root->transform().children()) {
        GameObject& vehicle = child->gameObject();
        // Only direct children are searched, so the locomotive must hang straight below the root
        // under exactly this name.
        if (vehicle.name() != locomotive) continue;
        // The loop runs from the start at volume 0, so it is silent at first. The level's volume
        // goes to AiTrainSound as its maximum instead.
        worldLoop(vehicle, bank.clipOrNull(SoundBank::kTrainRunning), 0.f, true);
        vehicle.addComponent<AiTrainSound>().maxVolume = LevelSound::kAiTrainVolume;
    }
}

} // namespace

TrainSound& LevelSound::fitLocomotive(Engine& engine, GameObject& body) {
    SoundBank& bank = SoundBank::of(engine);
    auto& idle = body.addComponent<AudioSource>();
    idle.clip = bank.clipOrNull(SoundBank::kEngineIdle);
    idle.loop = true;
    idle.playOnAwake = true;
    idle.spatialBlend = kTrainSpatialBlend;
    auto& moving = body.addComponent<AudioSource>();
    moving.clip = bank.clipOrNull(SoundBank::kTrainRunning);
    moving.loop = true;
    moving.spatialBlend = kTrainSpatialBlend;
    auto& sound = body.addComponent<TrainSound>();
    // Takes the Rigidbody the body has at this moment, so the body needs its physics before this
    // call.
    sound.rb = body.getComponent<Rigidbody>();
    sound.trainWithRain = bank.clipOrNull(SoundBank::kTrainRunningRain);
    return sound;
}

void LevelSound::dress(Engine& engine, LevelBuilder::Result& level) {
    // Every sound a level may play, made side by side before the first is asked for.
    SoundBank::of(engine).prepare(
        {SoundBank::kMusicMenu, SoundBank::kMusicGarage, SoundBank::kMusicLevelComplete, SoundBank::kMusicLevelFailed,
         SoundBank::kHorn, SoundBank::kBrakeHalt, SoundBank::kBrake, SoundBank::kCrash, SoundBank::kButtonClick,
         SoundBank::kDoorOpen, SoundBank::kDoorClose, SoundBank::kEngineIdle, SoundBank::kTrainRunning,
         SoundBank::kTrainRunningRain, SoundBank::kCrossingBell, SoundBank::kPlatformChatter});
    // No track is passed, so the manager's music source gets no clip. Its own prepare call names
    // only clips already in the list above.
    SceneSound::placeManager(engine);
    GameObject& ears = engine.createObject("Ears");
    ears.addComponent<AudioListener>();
    ears.addComponent<CameraEars>();

    for (GameObject* body : level.locomotives)
        fitLocomotive(engine, *body);

    SoundBank& bank = SoundBank::of(engine);
    const ClipRef bell = bank.clipOrNull(SoundBank::kCrossingBell);
    for (GameObject* crossing : level.crossings) {
        // The bell source is added silent, together with the CrossingBell on the same object.
        worldLoop(*crossing, bell, kBellVolume, false);
        crossing->addComponent<CrossingBell>();
    }
    for (const SignalBuilder::Interlock& lock : level.signals.interlocks) {
        // An interlock can hold two trains, and an empty second one has a null root that
        // fitAiTrain passes over.
        fitAiTrain(engine, lock.train.root);
        fitAiTrain(engine, lock.second.root);
    }
    for (const DummyTrainBuilder::Dummy& dummy : level.dummies.trains)
        fitAiTrain(engine, dummy.train, "DummyLocomotive");
    const ClipRef chatter = bank.clipOrNull(SoundBank::kPlatformChatter);
    for (ParkingSpot* spot : level.spots)
        if (GameObject* people = spot->Chars.get()) worldLoop(*people, chatter, kChatterVolume, true);
}

} // namespace ns
