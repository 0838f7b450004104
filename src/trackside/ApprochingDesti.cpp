/*
 * Switches a caption between invisible and opaque: waking hides it, the engine's entry shows it,
 * and a delayed call by name hides it again.
 */
#include "trackside/ApprochingDesti.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "trackside/PlayerEngine.h"

namespace ns {

void ApprochingDesti::awake() {
    setAlpha(0.f);
}

void ApprochingDesti::onTriggerEnter(Collider& other) {
    if (!PlayerEngine::is(other)) return;
    engine().log().info("near to destination");
    setAlpha(1.f);
    invoke(Name("fadeout"), kShowSeconds);
}

void ApprochingDesti::fadeout() {
    setAlpha(0.f);
}

void ApprochingDesti::setAlpha(float alpha) {
    GameObject* caption = reaching.get();
    Text* text = caption ? caption->getComponent<Text>() : nullptr;
    if (!text) return;
    // Copying the whole colour first keeps the caption's red, green and blue.
    temp = text->color;
    temp.a = alpha;
    text->color = temp;
}

} // namespace ns
