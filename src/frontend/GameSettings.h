// The settings panel of the menu and the settings it keeps: music and effects volume (0..100), sound muted,
// fullscreen, graphics quality (high, low, or the renderer's own choice while never set) and the frame-rate
// readout (off unless asked for). Each is kept in the store the moment it changes and applied at once; the
// app applies the kept ones again at the next start (applyStored).
//
// A stored value of the wrong kind or out of range reads as the default, is put right in the store and
// logged with its key.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

namespace ns {

class Engine;

class GameSettings : public Component {
    NS_MESSAGES(GameSettings, NS_MSG(MusicDown), NS_MSG(MusicUp), NS_MSG(EffectsDown), NS_MSG(EffectsUp),
                NS_MSG(ToggleMute), NS_MSG(ToggleFullscreen), NS_MSG(ToggleQuality), NS_MSG(ToggleFps))
    NS_REFS(GameSettings, NS_REF(MusicSlider), NS_REF(EffectsSlider), NS_REF(MusicValueText), NS_REF(EffectsValueText),
            NS_REF(MuteText), NS_REF(FullscreenText), NS_REF(QualityText), NS_REF(FpsText))
public:
    static constexpr const char* kMusicVolume = "MusicVolume";
    static constexpr const char* kEffectsVolume = "EffectsVolume";
    static constexpr const char* kMuted = "Muted";
    static constexpr const char* kFullscreen = "Fullscreen";
    static constexpr const char* kGraphicsQuality = "GraphicsQuality";
    static constexpr const char* kShowFps = "ShowFps";
    static constexpr int kVolumeStep = 10;
    // The kept object with the frame-rate readout.
    static constexpr const char* kReadoutName = "FrameRateReadout";

    // Objects with a Slider (0..100, whole numbers) and objects with a Text.
    Ref<GameObject> MusicSlider, EffectsSlider;
    Ref<GameObject> MusicValueText, EffectsValueText, MuteText, FullscreenText, QualityText, FpsText;

    GameSettings() = default;
    GameSettings(const GameSettings&) = default;

    void onEnable() override;
    void start() override;

    void MusicDown() { setMusic(musicVolume(engine()) - kVolumeStep); }
    void MusicUp() { setMusic(musicVolume(engine()) + kVolumeStep); }
    void EffectsDown() { setEffects(effectsVolume(engine()) - kVolumeStep); }
    void EffectsUp() { setEffects(effectsVolume(engine()) + kVolumeStep); }
    void ToggleMute();
    void ToggleFullscreen();
    void ToggleQuality();
    void ToggleFps();

    void setMusic(int volume);
    void setEffects(int volume);
    // Shows the kept values on the panel's controls.
    void refresh();

    // The kept settings (checked reads).
    static int musicVolume(Engine& engine);
    static int effectsVolume(Engine& engine);
    static bool muted(Engine& engine);
    static bool fullscreen(Engine& engine);
    // 1 high, 0 low, -1 never set (the renderer's own choice).
    static int graphicsQuality(Engine& engine);
    static bool showFps(Engine& engine);
    // Applies every kept setting this side of the sound code: mute (master volume), fullscreen, the readout.
    static void applyStored(Engine& engine);
    static void applyReadout(Engine& engine);

private:
    void setText(GameObject* o, const std::string& text);
    bool wiring_ = false;
};

} // namespace ns
