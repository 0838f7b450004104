/*
 * Fades the screen by tweening a number between 1 and 0 and passing each value to ChangeAlpha,
 * which writes it into the alpha of the black image. The static instance is claimed in awake and
 * given up in onDestroy, so callers test it for nullptr before they start a fade.
 */
#include "frontend/SceneFader.h"

#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace ns {

SceneFader* SceneFader::instance = nullptr;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered =
    NamedStatics::add("SceneFader", [] { SceneFader::instance = nullptr; });

void SceneFader::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    gameObject().dontDestroyOnLoad();
}

void SceneFader::onDestroy() {
    // A duplicate removed by awake also ends up here, and must not clear the pointer to the fader
    // that stays.
    if (instance == this) instance = nullptr;
}

void SceneFader::FadeIn(bool fade) {
    // A new fade takes over from one still running, from where the screen stands now.
    TweenSystem::of(engine()).stop(gameObject().id());
    tween::valueTo(gameObject(), fade ? 1.f : 0.f, fade ? 0.f : 1.f)
        .time(kFadeSeconds)
        .ease(Ease::OutExpo)
        .onUpdate("ChangeAlpha", gameObject());
}

void SceneFader::ChangeAlpha(float alpha) {
    GameObject* o = Fader.get();
    if (!o) return;
    if (auto* image = o->getComponent<Image>()) image->color = Color{0.f, 0.f, 0.f, alpha};
}

float SceneFader::alpha() const {
    GameObject* o = Fader.get();
    auto* image = o ? o->getComponent<Image>() : nullptr;
    return image ? image->color.a : 0.f;
}

} // namespace ns
