/*
 * Fills the level popup from the level tables and the saved progress, and turns a press on play
 * into a scene load. ShowObjective stores the level in Level, which start() uses to place the
 * gauge thumb and GotoLeve uses to choose the scene. Filling and showing are separate steps, so
 * the caller has to activate the object itself.
 */
#include "frontend/ObjectivePopUp.h"

#include "frontend/Loading.h"
#include "level/ProgressKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace ns {

PopUpInstance ObjectivePopUp::instance;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered =
    NamedStatics::add("ObjectivePopUp", [] { ObjectivePopUp::instance.reset(); });

void ObjectivePopUp::setText(GameObject* o, const std::string& text) const {
    if (o)
        if (auto* t = o->getComponent<Text>()) t->text = text;
}

void ObjectivePopUp::start() {
    if (GameObject* thumb = ScrollThumb.get()) thumbinitPos = thumb->transform().localPosition();
    instance = this;
    if (GameObject* bg = ScrollBG.get())
        if (auto* rt = bg->getComponent<RectTransform>()) BGLength = rt->rect().width;
    if (GameObject* bar = scrollingBar.get())
        if (auto* sb = bar->getComponent<Scrollbar>())
            sb->setValue(progressValue(ProgressKeys(engine()).levelsUnlocked()));
    // The fills made before this first frame had no gauge width yet: place the thumb now.
    if (GameObject* thumb = ScrollThumb.get())
        thumb->transform().setLocalPosition(
            {float(Level) / float(LevelTables::kLevels) * BGLength, thumbinitPos.y, thumbinitPos.z});
}

void ObjectivePopUp::onDestroy() {
    // Only the popup that instance refers to lets go of it; a popup started later may already have
    // taken the place.
    if (instance.get() == this) instance = nullptr;
}

float ObjectivePopUp::progressValue(int levelsUnlocked) {
    // The value falls as progress grows, in steps of four levels, and the tests must run from the
    // highest threshold down. With 8 levels unlocked the test for 9 fails and the one for 5 gives
    // 0.76.
    if (levelsUnlocked >= 17) return 0.03f;
    if (levelsUnlocked >= 13) return 0.287f;
    if (levelsUnlocked >= 9) return 0.53f;
    if (levelsUnlocked >= 5) return 0.76f;
    return 0.999f;
}

std::string ObjectivePopUp::timeText(int seconds) {
    char buf[32];
    // Minutes are not carried into hours, and seconds are padded to two digits: 65 gives "1:05",
    // 3600 gives "60:00".
    std::snprintf(buf, sizeof buf, "%d:%02d", seconds / 60, seconds % 60);
    return buf;
}

bool ObjectivePopUp::playable(int level) const {
    return engine().scenes().indexOf("Level" + std::to_string(level)) >= 0;
}

void ObjectivePopUp::ShowObjective(int level) {
    if (level < 1 || level > LevelTables::kLevels) {
        // Logged before level is overwritten, so that the message can name both the requested and
        // the shown level.
        engine().log().warning("ObjectivePopUp: there is no level " + std::to_string(level) + "; showing level " +
                               std::to_string(std::clamp(level, 1, LevelTables::kLevels)));
        level = std::clamp(level, 1, LevelTables::kLevels);
    }
    Level = level;
    const bool locked = ProgressKeys(engine()).levelsUnlocked() < Level;
    const bool canPlay = !locked && playable(Level);
    if (GameObject* lock = LockImage.get()) lock->setActive(locked);
    if (GameObject* play = playbtn.get()) {
        // The fading follows the lock alone: an unlocked level without a scene keeps a fully
        // opaque button that cannot be pressed.
        if (auto* img = play->getComponent<Image>()) img->color.a = locked ? 0.5f : 1.f;
        if (auto* button = play->getComponent<Button>()) button->interactable = canPlay;
    }
    if (GameObject* soon = UnavailableText.get()) soon->setActive(!playable(Level));
    // LevelImages has three entries, so pictureGroup must yield 0 to 2 for every level.
    if (GameObject* img = LvlImg.get())
        if (auto* image = img->getComponent<Image>())
            image->sprite = LevelImages[static_cast<std::size_t>(LevelTables::pictureGroup(Level))];
    // Without a full set of 20 entries the table texts keep what they showed before; the level
    // title and the thumb are still updated.
    if (tables.TotalTime.size() == std::size_t(LevelTables::kLevels)) {
        const int t = tables.totalTimeOf(Level), x = tables.maxXPOf(Level);
        setText(Star1Target, std::to_string(x / 3) + "XP");
        // Multiplying before dividing keeps the rounding small: for 500 XP the targets are 166,
        // 333 and 500, while 2 * (500 / 3) would give 332.
        setText(Star2Target, std::to_string(2 * x / 3) + "XP");
        setText(Star3Target, std::to_string(x) + "XP");
        setText(StopsText, std::to_string(tables.totalStopsOf(Level)));
        setText(TimeText, timeText(t));
        setText(StartStationText, tables.startStationOf(Level));
        setText(EndStationText, tables.endStationOf(Level));
    } else {
        engine().log().error("ObjectivePopUp: no level tables; level " + std::to_string(Level) + " shows none");
    }
    setText(LevelText, "Level " + std::to_string(Level));
    // The thumb's x is the level's share of the track: level 5 on a track 400 wide sits at 5 / 20
    // * 400 = 100. Without the float casts the division would give 0 below level 20.
    if (GameObject* thumb = ScrollThumb.get())
        thumb->transform().setLocalPosition(
            {float(Level) / float(LevelTables::kLevels) * BGLength, thumbinitPos.y, thumbinitPos.z});
}

void ObjectivePopUp::GotoLeve() {
    // Checked again here because the method is also a message, and the button's interactable flag
    // holds back only the button.
    if (ProgressKeys(engine()).levelsUnlocked() < Level || !playable(Level)) return;
    Loading::LevelToGO = "Level" + std::to_string(Level);
    engine().scenes().loadScene("Loading");
}

void ObjectivePopUp::CloseObj() {
    // The object is hidden, not destroyed, so Level and the tables are still there when it is
    // shown again.
    gameObject().setActive(false);
}

} // namespace ns
