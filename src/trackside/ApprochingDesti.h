// The approach trigger before a station: when the player's engine collider enters, the destination caption
// shows (alpha 1) and is hidden again 0.7 s later (fadeout). Two alpha steps, no fade animation.
//
// Editor field: reaching, the object carrying the caption's UI Text (its wording and colour are level
// content). temp is state: the caption colour with the alpha being applied.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"

namespace ns {

class ApprochingDesti : public Component {
    NS_MESSAGES(ApprochingDesti, NS_MSG(fadeout))
    NS_REFS(ApprochingDesti, NS_REF(reaching))
public:
    static constexpr float kShowSeconds = 0.7f;

    Ref<GameObject> reaching;
    Color temp;

    ApprochingDesti() = default;
    ApprochingDesti(const ApprochingDesti&) = default;

    void awake() override;
    void onTriggerEnter(Collider& other) override;

    void fadeout();

private:
    void setAlpha(float alpha);
};

} // namespace ns
