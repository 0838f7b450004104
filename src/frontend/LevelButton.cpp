#include "frontend/LevelButton.h"

#include "frontend/ObjectivePopUp.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace ns {

void LevelButton::start() {
    refresh();
}

void LevelButton::refresh() {
    Engine& e = engine();
    if (GameObject* tex = e.resolve(LevelTex))
        if (auto* t = tex->getComponent<Text>()) t->text = std::to_string(LevelNum);
    for (ObjectId id : StarImages)
        if (GameObject* s = e.resolve(id)) s->setActive(false);
    if (GameObject* soon = e.resolve(UnavailableImg)) soon->setActive(unLocked && !available);
    if (GameObject* lock = e.resolve(LockImg)) lock->setActive(!unLocked);
    if (!unLocked || !available) return;
    const int shown = std::clamp(starsGot, 0, int(StarImages.size()));
    for (int i = 0; i < shown; ++i)
        if (GameObject* s = e.resolve(StarImages[std::size_t(i)])) s->setActive(true);
}

void LevelButton::showdetails() {
    if (GameObject* o = engine().resolve(Objective))
        if (auto* popup = o->getComponent<ObjectivePopUp>()) popup->ShowObjective(LevelNum);
}

} // namespace ns
