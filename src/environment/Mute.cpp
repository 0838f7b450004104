#include "environment/Mute.h"

#include "environment/SoundSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/ui/Image.h"

namespace ns {

bool Mute::mute = false;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered = NamedStatics::add("Mute", [] { Mute::mute = false; });

void Mute::taggleMute() {
    mute = !mute;
    // Kept in the store, and held apart from the listener volume, so that leaving a pause (which sets the
    // listener volume back to 1) cannot make a muted game loud again.
    SoundSettings::setMuted(engine(), mute);
    if (mute) {
        engine().log().info("mute");
        AudioListener::setVolume(engine(), 0.f);
        if (musicSprite) musicSprite->sprite = muteSprite;
    } else {
        AudioListener::setVolume(engine(), 1.f);
        if (musicSprite) musicSprite->sprite = unmuteSprite;
    }
}

} // namespace ns
