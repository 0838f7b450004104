// The close behaviour of a single help panel: its close button calls Close(), which lets the game run again
// (a freezing prompt stopped time) and hides the panel.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class HelpPop : public Component {
    NS_MESSAGES(HelpPop, NS_MSG(Close))
public:
    HelpPop() = default;
    HelpPop(const HelpPop&) = default;

    void Close();
};

} // namespace ns
