// Varies the people placed in a scene: of each of three pairs of figures it shows one, either with an even
// chance, independently, when the scene loads.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class characterEnableScript : public Component {
    NS_COMPONENT(characterEnableScript)
    NS_REFS(characterEnableScript, NS_REF(char1One), NS_REF(char1two), NS_REF(char2One), NS_REF(char2two),
            NS_REF(char3One), NS_REF(char3Two))
public:
    Ref<GameObject> char1One, char1two;
    Ref<GameObject> char2One, char2two;
    Ref<GameObject> char3One, char3Two;

    characterEnableScript() = default;
    characterEnableScript(const characterEnableScript&) = default;

    void awake() override;
};

} // namespace ns
