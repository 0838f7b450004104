// The screen fader: a full-screen black image over every scene, faded in (from black to clear) when a
// scene starts and out (to black) before the menu leaves. The first fader of the run survives every scene
// load; a fader placed by a later scene removes its own object, so there is one for the whole run.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class SceneFader : public Component {
    NS_MESSAGES(SceneFader, NS_MSG(FadeIn), NS_MSG(ChangeAlpha))
    NS_REFS(SceneFader, NS_REF(Fader), NS_REF(DebugText))
public:
    static constexpr float kFadeSeconds = 0.8f;

    // The one live fader; nullptr when none.
    static SceneFader* instance;
    // The object of the full-screen Image.
    Ref<GameObject> Fader;
    // A text no rule uses.
    Ref<GameObject> DebugText;

    SceneFader() = default;
    SceneFader(const SceneFader&) = default;

    void awake() override;
    void onDestroy() override;

    // true: from black to clear; false: from clear to black.
    void FadeIn(bool fade);
    // 0 clear, 1 opaque black.
    void ChangeAlpha(float alpha);
    float alpha() const;
};

} // namespace ns
