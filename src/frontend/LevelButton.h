// One level's button on the map: a station on the line that a ray from the map camera can hit (it carries a
// collider), with its number, its best stars and, while the level is locked, a padlock. A level the build
// has no scene for yet shows "Soon" in place of its stars.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <array>

namespace ns {

class LevelButton : public Component {
    NS_MESSAGES(LevelButton, NS_MSG(showdetails))
    NS_REFS(LevelButton, NS_REF(StarImages), NS_REF(LockImg), NS_REF(LevelTex), NS_REF(UnavailableImg),
            NS_REF(Objective))
public:
    // Set by the map when its scene loads.
    int LevelNum = 0;
    int starsGot = 0;
    bool unLocked = false;
    bool available = true;
    std::array<Ref<GameObject>, 3> StarImages;
    Ref<GameObject> LockImg;
    // An object with a Text.
    Ref<GameObject> LevelTex;
    Ref<GameObject> UnavailableImg;
    // The popup (an object with an ObjectivePopUp).
    Ref<GameObject> Objective;

    LevelButton() = default;
    LevelButton(const LevelButton&) = default;

    void start() override;

    // Fills the popup for this level, without showing it.
    void showdetails();
    // Number, padlock and stars as the fields say (stars outside 0..3 are brought into that range).
    void refresh();
};

} // namespace ns
