// A multi-page help panel. "StartHelp" shows page CurHelp and freezes the game; each ShowNext() (the
// next-page button of a page) turns to the next page, and on the last page lets the game run again and
// hides the panel. CurHelp is never reset: started again, the help opens on its last page.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ns {

class ComboHelp : public Component {
    NS_MESSAGES(ComboHelp, NS_MSG(StartHelp), NS_MSG(ShowNext))
    NS_REFS(ComboHelp, NS_REF(AllHelps))
public:
    // The pages, in order.
    std::vector<Ref<GameObject>> AllHelps;
    int CurHelp = 0;

    ComboHelp() = default;
    ComboHelp(const ComboHelp&) = default;

    void StartHelp();
    void ShowNext();

private:
    // False when there is no such page.
    bool showPage(int index, bool shown);
};

} // namespace ns
