// A help trigger along the line: each time the player's engine enters, it brings up the help of its Type
// through the level controller (some of them freeze the game until closed), or starts one of its two
// multi-page helps.
#pragma once

#include "level/HelpType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class HelpEnabler : public Component {
    NS_COMPONENT(HelpEnabler)
    NS_REFS(HelpEnabler, NS_REF(ComboObj1), NS_REF(ComboObj2))
public:
    HelpType Type = HelpType::Swipe;
    // Objects with a ComboHelp: the multi-page helps of type combo1 and combo2.
    Ref<GameObject> ComboObj1;
    Ref<GameObject> ComboObj2;

    HelpEnabler() = default;
    HelpEnabler(const HelpEnabler&) = default;

    void onTriggerEnter(Collider& other) override;

private:
    void startCombo(GameObject* combo);
};

} // namespace ns
