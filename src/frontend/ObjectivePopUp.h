// The level map's objective popup: for one level it shows the start and end stations, the stops, the time
// limit, the XP for one, two and three stars, the level's picture and its place on the line, a padlock for a
// locked level; its play button starts the level through the loading screen. It holds the game's level
// tables (from data/levels/tables.json), and `instance` keeps them for the levels played after the map.
//
// A level the build has no scene for yet shows "Coming soon" and cannot be played: the loading screen would
// otherwise wait for a scene that never comes.
#pragma once

#include "frontend/PopUpInstance.h"
#include "level/LevelTables.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

#include <array>
#include <string>

namespace ns {

class ObjectivePopUp : public Component {
    NS_MESSAGES(ObjectivePopUp, NS_MSG(GotoLeve), NS_MSG(CloseObj), NS_MSG(ShowObjective))
    NS_REFS(ObjectivePopUp, NS_REF(StartStationText), NS_REF(EndStationText), NS_REF(LevelText), NS_REF(Star1Target),
            NS_REF(Star2Target), NS_REF(Star3Target), NS_REF(StopsText), NS_REF(TimeText), NS_REF(LvlImg),
            NS_REF(Child), NS_REF(ScrollBG), NS_REF(ScrollThumb), NS_REF(LockImage), NS_REF(playbtn),
            NS_REF(scrollingBar), NS_REF(UnavailableText))
public:
    // Set on the popup's first active frame; its tables stay readable after the map is gone.
    static PopUpInstance instance;

    // maxXP, TotalTime, TotalStops, startStations, EndStations: one entry per level 1..20.
    LevelTables tables;
    // The three level pictures (sprite names), chosen by LevelTables::pictureGroup.
    std::array<std::string, 3> LevelImages;

    // Objects with a Text.
    Ref<GameObject> StartStationText, EndStationText, LevelText, Star1Target, Star2Target, Star3Target, StopsText,
        TimeText;
    // The level the popup shows.
    int Level = 1;
    // An object with an Image.
    Ref<GameObject> LvlImg;
    Ref<GameObject> Child;
    // The level gauge: its track and its thumb (objects with a RectTransform).
    Ref<GameObject> ScrollBG;
    Ref<GameObject> ScrollThumb;
    float BGLength = 0.f;
    Vec3 thumbinitPos;
    Ref<GameObject> LockImage;
    // The play button (an object with an Image and a Button).
    Ref<GameObject> playbtn;
    // An object with a Scrollbar, set by progress on the first active frame.
    Ref<GameObject> scrollingBar;
    // Shown instead of the play button's caption for a level that has no scene yet.
    Ref<GameObject> UnavailableText;

    ObjectivePopUp() = default;
    ObjectivePopUp(const ObjectivePopUp&) = default;

    void start() override;
    void onDestroy() override;

    void GotoLeve();
    void CloseObj();
    // Fills the popup for `level` (1..20; others are brought into that range); does not show it.
    void ShowObjective(int level);

    // Whether the build has a scene for the level ("Level" + number).
    bool playable(int level) const;
    // "{0:0}:{1:00}" of whole minutes and seconds: 300 -> "5:00", 75 -> "1:15".
    static std::string timeText(int seconds);
    // The scroll bar's value for a number of unlocked levels.
    static float progressValue(int levelsUnlocked);

private:
    void setText(GameObject* o, const std::string& text) const;
};

} // namespace ns
