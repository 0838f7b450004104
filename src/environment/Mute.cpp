#include "environment/Mute.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

namespace ns {

bool Mute::mute = false;

void Mute::taggleMute() {
    mute = !mute;
    if (mute) {
        engine().log().info("mute");
        AudioListener::setVolume(engine(), 0.f);
        if (musicSprite) musicSprite->sprite = muteSprite;
    } else {
        AudioListener::setVolume(engine(), 1.f);
        if (musicSprite) musicSprite->sprite = unmuteSprite;
    }
}

void Mute::remap(const CloneMap& map) {
    musicSprite = map(musicSprite);
}

} // namespace ns
