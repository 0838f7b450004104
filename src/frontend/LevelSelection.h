// The level map ("LevelSelection"): the railway drawn sideways with one LevelButton per level. The player
// drags the map along (it glides on after release), taps an unlocked level at rest to read its objective in
// the popup, and plays it from there. On opening, the map comes to the highest unlocked level, the marker
// train runs along the section of line leading to it, and 2 s later the popup opens for that level.
//
// The free gift: when the run-wide free-gift clock has run out, the gift panel comes up over the map (which
// then ignores drags and taps) until the player claims its 500 coins.
//
// Keys: Left / A and Right / D step the popup's level, Enter / Space play it (or open the popup), Backspace
// closes the popup, or goes back to the garage when it is closed.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/render/Vec2.h"

#include <cstdint>
#include <vector>

namespace ns {

class ObjectivePopUp;

class LevelSelection : public Component {
    NS_MESSAGES(LevelSelection, NS_MSG(AutoObjective), NS_MSG(Goleft), NS_MSG(GoRight), NS_MSG(GotoLevl), NS_MSG(Back),
                NS_MSG(ClaimFreeGift), NS_MSG(ShowFreeGift))
    NS_REFS(LevelSelection, NS_REF(LevelContainer), NS_REF(PathsContainer), NS_REF(Train), NS_REF(MyCam),
            NS_REF(freeClaim), NS_REF(Objective), NS_REF(FreeGift), NS_REF(FreeGiftChild), NS_REF(MoneyText),
            NS_REF(AllLevels), NS_REF(AllPaths))
public:
    static constexpr int kLevels = 20;
    static constexpr float kCamMinX = 1.5999999f;
    static constexpr float kCamMaxX = 54.61f;
    static constexpr float kMarkerSeconds = 2.f;
    static constexpr float kAutoObjectiveDelay = 2.f;
    // A release counts as a tap only while the map is at rest.
    static constexpr float kTapStillness = 0.001f;
    static constexpr int kFreeGiftCoins = 500;

    // The level the popup's arrows show.
    int index = 1;
    // Child i is the button of level i + 1.
    Ref<GameObject> LevelContainer;
    // Child i is the section of line leading to level i + 1; its children are the section's points in order.
    Ref<GameObject> PathsContainer;
    std::vector<Ref<GameObject>> AllLevels;
    std::vector<Ref<GameObject>> AllPaths;
    std::vector<Vec3> PathtoGo;
    // The preselected level: the highest unlocked one, at most 20.
    int LevelToGo = 1;
    // The marker train and the map camera (only its x changes).
    Ref<GameObject> Train;
    Ref<GameObject> MyCam;
    // Drag state in viewport units.
    float xPrev = 0.f;
    float xCur = 0.f;
    float xDif = 0.f;
    bool Dragging = false;
    // The level last chosen by tapping its button.
    static int LevelSelected;
    int LevelsUnlocked = 1;
    std::vector<std::int32_t> StarsArray = std::vector<std::int32_t>(20, 0);
    Ref<GameObject> freeClaim;
    // The popup (an object with an ObjectivePopUp).
    Ref<GameObject> Objective;
    // While the free-gift panel is shown the map ignores drags and taps.
    Ref<GameObject> FreeGift;
    Ref<GameObject> FreeGiftChild;
    // The balance on the map (an object with a Text), brought up to date by the gift.
    Ref<GameObject> MoneyText;
    // How often the map looks whether the free-gift clock has run out.
    static constexpr float kFreeGiftCheckSeconds = 1.f;

    LevelSelection() = default;
    LevelSelection(const LevelSelection&) = default;

    void awake() override;
    void onDestroy() override;
    void update() override;
    void lateUpdate() override;

    void AutoObjective();
    // The popup's arrows: the level before or after, brought into view on the map.
    void Goleft();
    void GoRight();
    // Plays a level directly, if it is unlocked and the build has it.
    void GotoLevl(int levelnum);
    void Back();
    void ClaimFreeGift();
    // When the free-gift clock has raised its flag: shows the gift panel and starts the clock again. Looked
    // at when the map opens and every second while it is open.
    void ShowFreeGift();

private:
    ObjectivePopUp* popup() const;
    bool freeGiftShown() const;
    bool popupShown() const;
    void openPopup(int level);
    void handleKeys();
    // The tap at the end of a press: the LevelButton under the pointer, if any.
    void tap(const Vec2& screenPoint);
    // Glides the camera to a level's button (for the keys: the chosen level comes into view).
    void bringIntoView(int level);

    bool popupWasShown_ = false;
};

} // namespace ns
