// Places a decoration along x by how far a UI image is filled: x = fill amount x 0.3, on the first frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class scrollscript : public Component {
    NS_COMPONENT(scrollscript)
    NS_REFS(scrollscript, NS_REF(ScrollImage))
public:
    // The object of the filled Image.
    Ref<GameObject> ScrollImage;

    static constexpr float kTravel = 0.3f;

    scrollscript() = default;
    scrollscript(const scrollscript&) = default;

    void start() override;
};

} // namespace ns
