#include "cameras/TestLookat.h"

#include "platform/core/Engine.h"

namespace ns {

void TestLookat::update() {
    if (GameObject* aim = TargetLook.valid() ? engine().resolve(TargetLook) : nullptr)
        transform().lookAt(aim->transform().position());
}

} // namespace ns
