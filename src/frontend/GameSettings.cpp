/*
 * Reads the kept settings through range-checked getters, applies them to the running game and
 * shows them on the panel. A control's handler passes its change on to be kept and then calls
 * refresh(), which reads the settings afresh instead of trusting the control. The sliders reach
 * setMusic() and setEffects() through listeners added in start(), and wiring_ tells those
 * listeners when refresh() itself is moving a slider. applyStored() and applyReadout() are static
 * and need only the engine, so they work with no panel loaded.
 */
#include "frontend/GameSettings.h"

#include "environment/Mute.h"
#include "environment/SoundSettings.h"
#include "level/ProgressKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/DisplaySettings.h"
#include "platform/ui/OverlayText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ns {

namespace {

// The fallback is passed for both an absent key and a wrong value. It may lie outside lo..hi, as
// the -1 of graphicsQuality() does.
int checked(Engine& engine, const char* key, int lo, int hi, int missing) {
    return ProgressKeys(engine).checkedInt(key, lo, hi, missing, missing);
}

Slider* sliderOf(GameObject* o) {
    return o ? o->getComponent<Slider>() : nullptr;
}

} // namespace

int GameSettings::musicVolume(Engine& engine) {
    return checked(engine, kMusicVolume, 0, 100, 100);
}
int GameSettings::effectsVolume(Engine& engine) {
    return checked(engine, kEffectsVolume, 0, 100, 100);
}
bool GameSettings::muted(Engine& engine) {
    return checked(engine, kMuted, 0, 1, 0) == 1;
}
bool GameSettings::fullscreen(Engine& engine) {
    return checked(engine, kFullscreen, 0, 1, 0) == 1;
}
// -1 is outside the stored range 0..1, so "never set" cannot be mistaken for a choice.
int GameSettings::graphicsQuality(Engine& engine) {
    return checked(engine, kGraphicsQuality, 0, 1, -1);
}
bool GameSettings::showFps(Engine& engine) {
    return checked(engine, kShowFps, 0, 1, 0) == 1;
}

void GameSettings::applyStored(Engine& engine) {
    // The checked reads put wrong values right first; the sound code then applies mute and the volumes.
    (void)muted(engine);
    (void)musicVolume(engine);
    (void)effectsVolume(engine);
    SoundSettings::apply(engine);
    DisplaySettings::of(engine).fullscreen = fullscreen(engine);
    (void)graphicsQuality(engine);
    applyReadout(engine);
}

// Finds the readout by name among the engine's objects and switches only its OverlayText, leaving
// the object itself active.
void GameSettings::applyReadout(Engine& engine) {
    const bool on = showFps(engine);
    for (GameObject* o : engine.objects())
        if (o->name() == kReadoutName)
            if (auto* text = o->getComponent<OverlayText>()) text->setEnabled(on);
}

void GameSettings::start() {
    // A drag of a slider keeps its value as it goes.
    for (auto [id, music] : {std::pair{MusicSlider, true}, std::pair{EffectsSlider, false}})
        if (Slider* s = sliderOf(id))
            s->onValueChanged.addListener([this, music](float v) {
                if (wiring_) return;
                // Adding a half before the cut rounds to the nearest whole number: 69.7 is kept as
                // 70, 69.4 as 69.
                const int volume = static_cast<int>(v + 0.5f);
                music ? setMusic(volume) : setEffects(volume);
            });
    refresh();
}

void GameSettings::onEnable() {
    if (isActiveAndEnabled()) refresh();
}

void GameSettings::setText(GameObject* o, const std::string& text) {
    if (o)
        if (auto* t = o->getComponent<Text>()) t->text = text;
}

void GameSettings::setMusic(int volume) {
    SoundSettings::setMusicVolume(engine(), volume);
    refresh();
}

void GameSettings::setEffects(int volume) {
    SoundSettings::setEffectsVolume(engine(), volume);
    refresh();
}

void GameSettings::ToggleMute() {
    // As the sound switch of the pause screen does (Mute::taggleMute).
    const bool on = !muted(engine());
    SoundSettings::setMuted(engine(), on);
    Mute::mute = on;
    AudioListener::setVolume(engine(), on ? 0.f : 1.f);
    refresh();
}

// Flips what the window is now, not what was stored: switched to fullscreen by its own key with 0
// in the store, the next press still turns it off.
void GameSettings::ToggleFullscreen() {
    const bool on = !DisplaySettings::of(engine()).fullscreen;
    PrefsSystem::of(engine()).setInt(kFullscreen, on ? 1 : 0);
    DisplaySettings::of(engine()).fullscreen = on;
    refresh();
}

void GameSettings::ToggleQuality() {
    // Never set counts as the renderer's choice; the first press picks low, the usual reason to come here.
    const int q = graphicsQuality(engine());
    // From -1 or 1 this goes to 0, from 0 to 1; no press leads back to -1.
    PrefsSystem::of(engine()).setInt(kGraphicsQuality, q == 0 ? 1 : 0);
    refresh();
}

void GameSettings::ToggleFps() {
    // Stored first, because applyReadout() takes its answer from the store.
    PrefsSystem::of(engine()).setInt(kShowFps, showFps(engine()) ? 0 : 1);
    applyReadout(engine());
    refresh();
}

void GameSettings::refresh() {
    Engine& e = engine();
    const int music = musicVolume(e), effects = effectsVolume(e);
    // Raised only around the two slider writes, so that a listener called by them would not save
    // the value again and re-enter refresh().
    wiring_ = true;
    if (Slider* s = sliderOf(MusicSlider)) s->setValueWithoutNotify(static_cast<float>(music));
    if (Slider* s = sliderOf(EffectsSlider)) s->setValueWithoutNotify(static_cast<float>(effects));
    wiring_ = false;
    setText(MusicValueText, std::to_string(music));
    setText(EffectsValueText, std::to_string(effects));
    setText(MuteText, muted(e) ? "Sound: Off" : "Sound: On");
    // The window may have been switched with its own key (F11): show what it is now.
    setText(FullscreenText, DisplaySettings::of(e).fullscreen ? "Fullscreen: On" : "Fullscreen: Off");
    const int q = graphicsQuality(e);
    setText(QualityText, q < 0 ? "Graphics: Auto" : q == 1 ? "Graphics: High" : "Graphics: Low");
    setText(FpsText, showFps(e) ? "Frame rate: Shown" : "Frame rate: Hidden");
}

} // namespace ns
