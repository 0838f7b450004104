// The start-up scene's component: it waits a second and opens the scene at position 1 of the build list
// (the menu). Its more-games panel and close button hand over to the same scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Routine.h"

#include <string>

namespace ns {

class XMLMenu : public Component {
    NS_MESSAGES(XMLMenu, NS_MSG(closemenuad))
public:
    static constexpr float kHandOverSeconds = 1.f;

    // The address of the promotion listing (a setting; nothing reads it yet).
    std::string _link;
    ObjectId _promoButton;
    ObjectId _parent;
    ObjectId _menuadd;
    ObjectId _closemenuadbutton;

    XMLMenu() = default;
    XMLMenu(const XMLMenu&) = default;

    void start() override;
    void remap(const CloneMap& map) override;

    void closemenuad();

private:
    Routine StartRoutine();
};

} // namespace ns
