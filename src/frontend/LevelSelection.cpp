/*
 * Builds the level map as its scene wakes and then runs it frame by frame. awake() reads the
 * progress, fills in each LevelButton, sends the marker along the path of the highest open level
 * and puts the camera at its station. From then on update() answers keys first, then presses and
 * drags, and last moves the camera. The index field is the level the popup is on, shared by keys,
 * taps and the popup's arrows, while LevelToGo stays at the level chosen on waking. lateUpdate()
 * records whether the popup was up, for handleKeys() in the next frame.
 */
#include "frontend/LevelSelection.h"
#include "ads/AdPlacements.h"

#include "frontend/LevelButton.h"
#include "frontend/Loading.h"
#include "frontend/ObjectivePopUp.h"
#include "frontend/SceneFader.h"
#include "level/ProgressKeys.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/input/KeyInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Text.h"
#include "rewards/FreeGiftCountDown.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ns {

int LevelSelection::LevelSelected = 0;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered =
    NamedStatics::add("LevelSelection", [] { LevelSelection::LevelSelected = 0; });

// Null when the object is gone or carries no ObjectivePopUp, so callers test the result.
ObjectivePopUp* LevelSelection::popup() const {
    GameObject* o = Objective.get();
    return o ? o->getComponent<ObjectivePopUp>() : nullptr;
}

bool LevelSelection::freeGiftShown() const {
    GameObject* g = FreeGift.get();
    return g && g->activeInHierarchy();
}

bool LevelSelection::popupShown() const {
    GameObject* o = Objective.get();
    return o && o->activeSelf();
}

void LevelSelection::awake() {
    // A finger left on a driver control when the last level ended must not hold the map still.
    TrainController::mouseOverUI = false;
    PrefStore& prefs = PrefsSystem::of(engine());
    ProgressKeys keys(engine());
    if (!prefs.hasKey("LevelsUnlocked")) prefs.setInt("LevelsUnlocked", 1);
    // Repaired to 1..21 when the stored value is not a level count, so nothing below indexes outside the map.
    LevelsUnlocked = keys.levelsUnlocked();
    // Completing the last level stores a count of kLevels + 1, which has no station; index and
    // LevelToGo therefore stop at kLevels.
    index = std::min(LevelsUnlocked, kLevels);
    if (ObjectivePopUp* p = popup()) p->ShowObjective(index);
    if (SceneFader::instance) SceneFader::instance->FadeIn(true);
    AdPlacements::showBanner(engine());
    if (FreeGiftCountDown* clock = FreeGiftCountDown::instance) clock->showTimer(true);
    LevelToGo = std::min(LevelsUnlocked, kLevels);
    StarsArray = keys.starsSaved();

    AllLevels.clear();
    if (GameObject* container = LevelContainer.get())
        for (Transform* child : container->transform().children()) {
            // The order of the container's children is the level numbering: the first child is
            // level 1. A child without a LevelButton still takes its number, so those after it do
            // not shift.
            const std::size_t i = AllLevels.size();
            AllLevels.push_back(&child->gameObject());
            if (auto* button = child->gameObject().getComponent<LevelButton>()) {
                // LevelButton::start() draws from these fields, so they are filled in here, while
                // the map wakes.
                button->LevelNum = int(i) + 1;
                if (LevelsUnlocked >= int(i) + 1) button->unLocked = true;
                button->starsGot = i < StarsArray.size() ? StarsArray[i] : 0;
                button->available = engine().scenes().indexOf("Level" + std::to_string(i + 1)) >= 0;
            }
        }
    AllPaths.clear();
    PathtoGo.clear();
    if (GameObject* container = PathsContainer.get())
        for (Transform* child : container->transform().children())
            AllPaths.push_back(&child->gameObject());
    // Level N uses the N-th child of the paths container, and that section's own children, in
    // order, are the points of the route.
    if (LevelToGo >= 1 && std::size_t(LevelToGo) <= AllPaths.size())
        if (GameObject* section = AllPaths[std::size_t(LevelToGo - 1)].get())
            for (Transform* point : section->transform().children())
                PathtoGo.push_back(point->position());
    if (GameObject* marker = Train.get(); marker && !PathtoGo.empty()) {
        marker->transform().setPosition(PathtoGo.front());
        // A route of one point only places the marker; there is nothing to travel along.
        if (PathtoGo.size() > 1)
            tween::moveAlongPath(*marker, PathtoGo, PathShape::CatmullRom)
                .time(kMarkerSeconds)
                .orientToPath()
                .ease(Ease::InOutSine);
    }
    if (GameObject* cam = MyCam.get(); cam && LevelToGo >= 1 && std::size_t(LevelToGo) <= AllLevels.size())
        if (GameObject* button = AllLevels[std::size_t(LevelToGo - 1)].get()) {
            // Only x is taken from the station, so the camera keeps its height and distance. The
            // limits are not applied here; update() clamps x on its next run.
            Vec3 p = cam->transform().position();
            p.x = button->transform().position().x;
            cam->transform().setPosition(p);
        }
    invoke(Name("AutoObjective"), kAutoObjectiveDelay);
    invokeRepeating(Name("ShowFreeGift"), 0.f, kFreeGiftCheckSeconds);
}

void LevelSelection::ShowFreeGift() {
    // Called again every kFreeGiftCheckSeconds, so it must do nothing while a gift is already
    // open.
    if (!FreeGiftCountDown::FreeGiftWon || freeGiftShown()) return;
    GameObject* gift = FreeGift.get();
    if (!gift) return;
    gift->setActive(true);
    if (FreeGiftCountDown* clock = FreeGiftCountDown::instance)
        clock->StartCounter();
    else
        FreeGiftCountDown::FreeGiftWon = false; // no clock to lower it: one gift for the one flag
    if (GameObject* claim = freeClaim.get())
        tween::scaleTo(*claim, claim->transform().localScale(), Axes::X)
            .from(Vec3{0.2f, 0.f, 0.f})
            .time(1.f)
            .ease(Ease::OutElastic);
    if (GameObject* picture = FreeGiftChild.get()) tween::punchRotation(*picture, {0.f, 0.f, 3.f}).time(1.1f);
}

void LevelSelection::AutoObjective() {
    // The player may have opened the popup before the delay ran out; their choice is not replaced.
    if (popupShown()) return;
    openPopup(LevelToGo);
}

void LevelSelection::openPopup(int level) {
    GameObject* o = Objective.get();
    if (!o) return;
    o->setActive(true);
    if (ObjectivePopUp* p = popup()) p->ShowObjective(level);
}

void LevelSelection::update() {
    handleKeys();
    const PointerInput* in = engine().system<PointerInput>();
    const EventSystem* events = engine().system<EventSystem>();
    // The width is a divisor below, so a screen without one skips the pointer for this frame.
    if (in && Screen::of(engine()).width() > 0) {
        const Vec2 pos = in->mousePosition();
        const float vx = pos.x / float(Screen::of(engine()).width());
        // A press on the interface (the popup, the back button) belongs to it, not to the map.
        const bool overUI = events && events->raycast(pos);
        if (in->mouseButtonDown(PointerInput::kPrimary) && !overUI) {
            Dragging = true;
            xDif = 0.f;
            // Both start at the finger, so a new drag begins with no gap and the map does not jump
            // from where the last one ended.
            xPrev = xCur = vx;
        }
        // While the gift is shown xCur stands still, so the map glides to rest under it.
        if (in->mouseButton(PointerInput::kPrimary) && Dragging && !freeGiftShown()) xCur = vx;
        if (in->mouseButtonUp(PointerInput::kPrimary)) {
            // Every release of a press that began on the map comes here, drags included; tap()
            // tells them apart by xDif, which still holds the previous frame's value at this
            // point.
            if (Dragging && !overUI) tap(pos);
            Dragging = false;
        }
    }
    // xPrev trails the finger and the gap between them drives the camera. With xPrev 0.50, xCur
    // 0.40 and a frame of 0.02 s, the factor is 0.06, xPrev becomes 0.494 and xDif 0.094, so the
    // camera moves right by 0.188. After the release the gap keeps shrinking, which lets the map
    // coast. The cap at 1 keeps a frame longer than a third of a second from carrying xPrev past
    // the finger.
    xPrev = xPrev + (xCur - xPrev) * std::min(1.f, engine().time().deltaTime() * 3.f);
    xDif = xPrev - xCur;
    if (GameObject* cam = MyCam.get()) {
        Vec3 p = cam->transform().position();
        p.x = std::clamp(p.x + 2.f * xDif, kCamMinX, kCamMaxX);
        cam->transform().setPosition(p);
    }
}

void LevelSelection::tap(const Vec2& screenPoint) {
    Camera* cam = Camera::main(engine());
    PhysicsWorld* world = engine().system<PhysicsWorld>();
    if (!cam || !world) return;
    world->sync();
    const auto hit = world->raycast(cam->screenPointToRay(screenPoint));
    if (!hit || !hit->collider) return;
    // Searched upwards too, so the collider may sit on a child of the station.
    auto* button = hit->collider->gameObject().getComponentInParent<LevelButton>();
    // A large gap means the map is still moving, so the release ends a drag and picks nothing. An
    // unlocked level without a scene still opens the popup; GotoLevl() is what refuses to start
    // it.
    if (!button || std::fabs(xDif) >= kTapStillness || !button->unLocked || freeGiftShown()) return;
    LevelSelected = button->LevelNum;
    index = LevelSelected;
    openPopup(LevelSelected);
}

void LevelSelection::handleKeys() {
    // With the popup up, its own buttons answer the keys (Left, Right, Enter, Backspace); the map takes them
    // only while it was closed, judged by the last frame so a key that just closed it does nothing more.
    const KeyInput* keys = engine().system<KeyInput>();
    if (!keys || freeGiftShown() || popupWasShown_) return;
    if (keys->keyDown(Key::Left) || keys->keyDown(Key::A)) {
        // Opens the popup on the current level and then steps, so with index 5 the Left key ends
        // up showing level 4. At level 1 it just opens on level 1.
        openPopup(index);
        Goleft();
    } else if (keys->keyDown(Key::Right) || keys->keyDown(Key::D)) {
        openPopup(index);
        GoRight();
    } else if (keys->keyDown(Key::Enter) || keys->keyDown(Key::Space)) {
        openPopup(index);
    } else if (keys->keyDown(Key::Backspace)) {
        Back();
    }
}

void LevelSelection::lateUpdate() {
    // Taken after this frame's handleKeys(), so a popup closed during the frame still counts as
    // shown when the next frame's keys are judged.
    popupWasShown_ = popupShown();
}

void LevelSelection::bringIntoView(int level) {
    GameObject* cam = MyCam.get();
    if (!cam || level < 1 || std::size_t(level) > AllLevels.size()) return;
    GameObject* button = AllLevels[std::size_t(level - 1)].get();
    if (!button) return;
    // The same limits as in update(), which clamps the camera every frame; a target beyond them
    // could not be reached.
    const float x = std::clamp(button->transform().position().x, kCamMinX, kCamMaxX);
    // Ends the slide of an earlier press, so that quick presses do not leave two tweens pulling
    // the camera to different stations.
    tween::stop(*cam);
    tween::moveTo(*cam, {x, 0.f, 0.f}, Axes::X).time(0.4f).ease(Ease::OutSine);
}

void LevelSelection::Goleft() {
    if (index > 1) --index;
    if (ObjectivePopUp* p = popup()) p->ShowObjective(index);
    bringIntoView(index);
}

void LevelSelection::GoRight() {
    // Bounded by the map, not by progress: the player may look at locked levels, and GotoLevl()
    // decides whether one can start.
    if (index < kLevels) ++index;
    if (ObjectivePopUp* p = popup()) p->ShowObjective(index);
    bringIntoView(index);
}

void LevelSelection::GotoLevl(int levelnum) {
    // The popup's own test: a locked level, or one this build has no scene for, is not started.
    if (levelnum < 1 || levelnum > kLevels || ProgressKeys(engine()).levelsUnlocked() < levelnum ||
        engine().scenes().indexOf("Level" + std::to_string(levelnum)) < 0) {
        engine().log().warning("LevelSelection: level " + std::to_string(levelnum) + " cannot be played now");
        return;
    }
    // The name is in place before the loading scene is requested; level 3 gives "Level3".
    Loading::LevelToGO = "Level" + std::to_string(levelnum);
    engine().scenes().loadScene("Loading");
}

void LevelSelection::Back() {
    engine().scenes().loadScene("TrainSelection");
}

void LevelSelection::ClaimFreeGift() {
    const int coins = ProgressKeys(engine()).totalMoney() + kFreeGiftCoins;
    PrefsSystem::of(engine()).setInt("TotalMoney", coins);
    // Hiding the gift makes freeGiftShown() false, which gives keys, drags and taps back to the
    // map and lets ShowFreeGift() open another.
    if (GameObject* g = FreeGift.get()) g->setActive(false);
    if (GameObject* m = MoneyText.get())
        if (auto* t = m->getComponent<Text>()) t->text = std::to_string(coins);
}

void LevelSelection::onDestroy() {
    // The free-gift clock runs on in every scene; its time shows only on the map.
    if (FreeGiftCountDown* clock = FreeGiftCountDown::instance) clock->showTimer(false);
}

} // namespace ns
