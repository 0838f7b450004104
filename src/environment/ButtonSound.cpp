/*
 * Passes each click to the shared sound manager, where it cuts off the effect then playing.
 */
#include "environment/ButtonSound.h"

#include "environment/BGSoundManager.h"

namespace ns {

void ButtonSound::onPointerClick(const PointerEvent&) {
    BGSoundManager::playEffectIfPresent(BGSoundManager::kButtonClick);
}

} // namespace ns
