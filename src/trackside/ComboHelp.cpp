/*
 * Steps through the help pages with CurHelp as the only position, pausing game time while they
 * show.
 */
#include "trackside/ComboHelp.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"

namespace ns {

bool ComboHelp::showPage(int index, bool shown) {
    if (index < 0 || index >= int(AllHelps.size())) return false;
    GameObject* page = AllHelps[std::size_t(index)].get();
    if (page) page->setActive(shown);
    return page != nullptr;
}

void ComboHelp::StartHelp() {
    const bool shown = showPage(CurHelp, true);
    if (TrainController* c = TrainController::instance) c->HideOtherHelps();
    // Without a page on screen no button could let the game run again.
    if (shown) engine().time().setTimeScale(0.f);
}

void ComboHelp::ShowNext() {
    // With three pages, two calls reach index 2 and the third closes the panel. The signed cast
    // makes an empty list give -1, so it closes at once.
    if (CurHelp < int(AllHelps.size()) - 1) {
        showPage(CurHelp, false);
        ++CurHelp;
        showPage(CurHelp, true);
        return;
    }
    engine().time().setTimeScale(1.f);
    gameObject().setActive(false);
}

} // namespace ns
