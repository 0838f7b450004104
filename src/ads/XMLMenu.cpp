#include "ads/XMLMenu.h"

#include "platform/core/Engine.h"

namespace ns {

void XMLMenu::remap(const CloneMap& map) {
    _promoButton = map(_promoButton);
    _parent = map(_parent);
    _menuadd = map(_menuadd);
    _closemenuadbutton = map(_closemenuadbutton);
}

void XMLMenu::start() {
    startCoroutine(StartRoutine());
}

Routine XMLMenu::StartRoutine() {
    co_await WaitForSeconds{kHandOverSeconds};
    engine().scenes().loadScene(1);
}

void XMLMenu::closemenuad() {
    if (GameObject* panel = engine().resolve(_menuadd)) panel->setActive(false);
    engine().scenes().loadScene(1);
}

} // namespace ns
