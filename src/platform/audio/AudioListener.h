// The ears of the scene, usually on the active camera: 3D sources are heard relative to its pose. With
// several, the one enabled last is used; with none, every source is heard as if at the listener.
// The master volume (over all sound, kept across scene loads) lives in the AudioSystem; volume() and
// setVolume() reach it.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class AudioListener : public Component {
    NS_COMPONENT(AudioListener)
public:
    AudioListener() = default;
    AudioListener(const AudioListener&) = default;

    static float volume(Engine& engine);
    // Clamped to 0..1.
    static void setVolume(Engine& engine, float volume);

    void onEnable() override;
    void onDisable() override;
};

} // namespace ns
