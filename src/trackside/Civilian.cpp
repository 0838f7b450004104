/*
 * Looks up its own animator once and hands it initAnim.
 */
#include "trackside/Civilian.h"

#include "platform/anim/Animator.h"

namespace ns {

void Civilian::awake() {
    Anim = getComponent<Animator>();
    if (Anim) Anim->setInteger("CurAnim", initAnim);
}

} // namespace ns
