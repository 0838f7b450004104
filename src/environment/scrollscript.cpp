/*
 * Reads the fill amount once and changes only x: a half-filled image gives 0.15. Without an Image
 * the object stays where it was placed.
 */
#include "environment/scrollscript.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

namespace ns {

void scrollscript::start() {
    GameObject* o = ScrollImage.get();
    const Image* image = o ? o->getComponent<Image>() : nullptr;
    if (!image) {
        engine().log().error("scrollscript on \"" + gameObject().name() + "\": no ScrollImage with an Image");
        return;
    }
    Vec3 p = transform().position();
    p.x = image->fillAmount() * kTravel;
    transform().setPosition(p);
}

} // namespace ns
