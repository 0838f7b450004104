/*
 * Plays the sound that fits isopen and then flips it; without a sound manager the click does
 * nothing and isopen keeps its value.
 */
#include "environment/dooropencloseSound.h"

#include "environment/BGSoundManager.h"

namespace ns {

void dooropencloseSound::onPointerClick(const PointerEvent&) {
    if (!BGSoundManager::instance) return;
    if (isopen) {
        BGSoundManager::instance->PlaySound(BGSoundManager::kDoorClose);
        isopen = false;
    } else {
        BGSoundManager::instance->PlaySound(BGSoundManager::kDoorOpen);
        isopen = true;
    }
}

} // namespace ns
