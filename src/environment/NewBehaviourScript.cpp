/*
 * Works out the y scale from the camera's view height and the mesh's own height; if either is
 * missing it logs an error and leaves the scale at 1.
 */
#include "environment/NewBehaviourScript.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace ns {

void NewBehaviourScript::Resize() {
    transform().setLocalScale(Vec3::one());
    const Camera* cam = Camera::main(engine());
    if (!cam) {
        engine().log().error("NewBehaviourScript on \"" + gameObject().name() + "\": no main camera to fit to");
        return;
    }
    const float pictureHeight = sr && sr->mesh ? sr->mesh->bounds().size().y : 0.f;
    // Written as a negation so that a NaN height is refused along with zero, before the division
    // below.
    if (!(pictureHeight > 0.f)) {
        engine().log().error("NewBehaviourScript on \"" + gameObject().name() +
                             "\": the picture to fit has no height (no renderer or mesh in sr)");
        return;
    }
    // orthographicSize is half the view height, hence the 2: size 5 and a picture 4 high give 10 /
    // 4 = 2.5.
    transform().setLocalScale({1.f, 2.f * cam->orthographicSize / pictureHeight, 1.f});
}

} // namespace ns
