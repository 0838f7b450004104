// The sound toggle button: all sound off (master volume 0) and back on (exactly 1). The state is shared by
// every toggle and kept across scenes and starts ("Muted", SoundSettings); a toggle in a newly loaded
// scene shows its scene icon until pressed (the builders give it the icon of the current state).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace ns {

class Image;

class Mute : public Component {
    NS_MESSAGES(Mute, NS_MSG(taggleMute))
    NS_REFS(Mute, NS_REF(musicSprite))
public:
    static bool mute;

    // Sprite names shown in musicSprite while muted / while sound is on.
    std::string muteSprite;
    std::string unmuteSprite;
    Ref<Image> musicSprite;

    Mute() = default;
    Mute(const Mute&) = default;

    void taggleMute();
};

} // namespace ns
