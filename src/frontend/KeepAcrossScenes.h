// Keeps its object, with everything under it, across every later scene load. One kept copy per object
// name: when the scene that placed it is loaded again, the new copy removes itself instead of piling up
// beside the first.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class KeepAcrossScenes : public Component {
    NS_COMPONENT(KeepAcrossScenes)
public:
    KeepAcrossScenes() = default;
    KeepAcrossScenes(const KeepAcrossScenes&) = default;

    void awake() override;
};

} // namespace ns
