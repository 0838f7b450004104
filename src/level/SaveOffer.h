// The save-point restart offer (on "GameManager", next to the level controller): after a crash, a derailment or
// a missed stop, once a save point has been passed, the save panel comes up and the game stands still until
// the player chooses. "Restart here" is the controller's StartFromSavePoint; "Give up" goes on as the level
// would have: a crash or a derailment fails as Crashed, a missed stop drives on (to the buffer stops or the
// end of the countdown).
#pragma once

#include "level/FailType.h"
#include "platform/core/Component.h"

namespace ns {

class SaveOffer : public Component {
    NS_MESSAGES(SaveOffer, NS_MSG(DeclineSavePoint))
public:
    SaveOffer() = default;
    SaveOffer(const SaveOffer&) = default;

    // Brings the panel up for a crash (`crash` true) or a missed stop; false when there is no save point to
    // go back to (or no panel), so the caller goes on as before.
    bool offer(bool crash);
    // The panel's "Give up".
    void DeclineSavePoint();
    // The restart was taken: the panel is gone and the level plays on.
    void taken();
    bool open() const { return open_; }

private:
    bool open_ = false;
    bool crash_ = false;
    bool declined_ = false; // a crash's offer was turned down: the next Crashed() fails
};

} // namespace ns
