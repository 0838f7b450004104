/*
 * Draws a station from fields the map has filled in: refresh() hides all the stars, sets the
 * "Soon" sign and the padlock, then lights stars only for an unlocked level that is available.
 */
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
    if (GameObject* tex = LevelTex.get())
        if (auto* t = tex->getComponent<Text>()) t->text = std::to_string(LevelNum);
    for (GameObject* s : StarImages)
        if (s) s->setActive(false);
    if (GameObject* soon = UnavailableImg.get()) soon->setActive(unLocked && !available);
    if (GameObject* lock = LockImg.get()) lock->setActive(!unLocked);
    if (!unLocked || !available) return;
    // A starsGot of 5 lights three stars and -1 lights none, so the index stays inside StarImages.
    const int shown = std::clamp(starsGot, 0, int(StarImages.size()));
    for (int i = 0; i < shown; ++i)
        if (GameObject* s = StarImages[std::size_t(i)].get()) s->setActive(true);
}

void LevelButton::showdetails() {
    if (GameObject* o = Objective.get())
        if (auto* popup = o->getComponent<ObjectivePopUp>()) popup->ShowObjective(LevelNum);
}

} // namespace ns
