#include "app/FrontEndPilot.h"

#include "frontend/ButtonKey.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cctype>
#include <limits>

namespace ns::app {

FrontEndPilot::FrontEndPilot(Input input, bool buy) : input_(input), buy_(buy) {}

void FrontEndPilot::onSceneUnloaded() {
    // A press held over a scene change is let go by the input itself; start the next screen clean.
    scene_.clear();
    found_.clear();
}

GameObject* FrontEndPilot::shown(const char* name) const {
    GameObject* o = found_.activeNow(engine(), name);
    if (!o || !o->activeInHierarchy()) return nullptr;
    const Vec3 s = o->transform().lossyScale();
    return s.x > 0.01f && s.y > 0.01f ? o : nullptr;
}

bool FrontEndPilot::interactable(GameObject* button) const {
    auto* b = button ? button->getComponent<Button>() : nullptr;
    return b && b->interactable && b->isActiveAndEnabled();
}

std::string FrontEndPilot::textOf(const char* name) const {
    GameObject* o = shown(name);
    if (!o) return {};
    auto* t = o->getComponentInChildren<Text>();
    return t ? t->text : std::string();
}

int FrontEndPilot::numberIn(const std::string& text) {
    long long n = -1;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            n = (n < 0 ? 0 : n) * 10 + (c - '0');
            if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        } else if (n >= 0 && c != ',') {
            break;
        }
    }
    return static_cast<int>(n);
}

bool FrontEndPilot::press(const char* name) {
    return press(shown(name));
}

bool FrontEndPilot::press(GameObject* button) {
    if (!button || !interactable(button)) return false;
    presses_.push_back(scene_ + ":" + button->name());
    if (input_ == Input::Keys) {
        // The key the button carries, as its caption tells the player.
        Key key = Key::Unknown;
        if (auto* k = button->getComponent<ButtonKey>()) key = k->key;
        // The map answers its keys itself, as its help line tells the player.
        if (key == Key::Unknown && scene_ == "LevelSelection") {
            if (button->name() == "PlayButton") key = Key::Enter;
            if (button->name() == "LeftButton") key = Key::Left;
        }
        if (key == Key::Unknown) {
            engine().log().error("front-end autopilot: \"" + button->name() + "\" has no key to press");
            return false;
        }
        engine().system<KeyInput>()->pressKey(key);
        downKey_ = key;
    } else {
        auto* rt = button->getComponent<RectTransform>();
        if (!rt) return false;
        const Rect r = rt->screenRect();
        downAt_ = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        engine().system<PointerInput>()->touchBegan(kFinger, downAt_);
    }
    down_ = true;
    nextPress_ = engine().time().timeAsDouble() + kPressGap;
    return true;
}

void FrontEndPilot::act() {
    // Let go of last frame's press: down and up on the same button is a click.
    if (down_) {
        if (downKey_ != Key::Unknown) {
            if (auto* keys = engine().system<KeyInput>()) keys->releaseKey(downKey_);
            downKey_ = Key::Unknown;
        } else if (auto* pointer = engine().system<PointerInput>(); pointer && pointer->findTouch(kFinger)) {
            pointer->touchEnded(kFinger, downAt_);
        }
        down_ = false;
        return;
    }
    if (ads()) return;
    const std::string& scene = engine().scenes().activeSceneName();
    const double now = engine().time().timeAsDouble();
    if (scene != scene_) {
        scene_ = scene;
        sceneStart_ = now;
        nextPress_ = now + kReadSeconds;
        phase_ = GaragePhase::Start;
        mapSteps_ = 0;
    }
    if (now < nextPress_ || engine().scenes().pendingScene()) return;
    if (scene == "Menu")
        menu();
    else if (scene == "TrainSelection")
        garage();
    else if (scene == "LevelSelection")
        map();
    else if (scene == "LevelComplete")
        complete();
    else if (scene == "LevelFail")
        fail();
}

bool FrontEndPilot::ads() {
    // The game stands still behind a full-screen ad, so its time is read off the real clock.
    GameObject* overlay = shown("AdOverlay");
    if (!overlay) {
        adSince_ = -1.0;
        return false;
    }
    const double now = engine().time().unscaledTime();
    if (adSince_ < 0.0) adSince_ = now;
    Transform* countdown = overlay->transform().find("Countdown");
    if (countdown && watchVideo_) {
        auto* t = countdown->gameObject().getComponent<Text>();
        if (t && t->text.rfind("Reward earned", 0) != 0) return true; // still playing
        watched_ = true;
    }
    if (now - adSince_ < kReadSeconds) return true;
    if (input_ == Input::Keys) {
        // Escape closes an ad, as its close button says.
        if (auto* pointer = engine().system<PointerInput>()) pointer->backKey();
        presses_.push_back(scene_ + ":AdClose[Escape]");
        adSince_ = now + 10.0; // one press; the ad goes this frame
        return true;
    }
    Transform* close = overlay->transform().find("AdCloseButton");
    if (close) press(&close->gameObject());
    return true;
}

void FrontEndPilot::menu() {
    // The day's rewards first, as a player meets them: the bonus calendar on top, then the reward panel.
    if (shown("DailyBonus")) {
        press("ClaimBtn");
        return; // claimed, it closes after a moment
    }
    if (press("ClaimButton")) return;
    if (shown("DailyReward") || shown("DailyBonus")) return; // closing after the claim
    // The buttons rise into place from 2.5 s on; press play once they are there.
    if (engine().time().timeAsDouble() - sceneStart_ < 3.5) return;
    if (press("PlayButton")) nextPress_ = std::numeric_limits<double>::infinity();
}

void FrontEndPilot::complete() {
    if (press("LaterButton")) return;                               // the rating prompt
    if (engine().time().timeAsDouble() - sceneStart_ < 2.0) return; // the stars come in
    press("NextButton");
}

void FrontEndPilot::fail() {
    press("RetryButton");
}

void FrontEndPilot::garage() {
    const bool owned = shown("ContinueButton") != nullptr;
    switch (phase_) {
    case GaragePhase::Start:
        if (watchVideo_ && !watched_ && press("VideoButton")) return;
        if (!buy_ || bought_) {
            phase_ = GaragePhase::Continue;
            return;
        }
        storedIndex_ = 0;
        shownIndex_ = 0;
        prices_.clear();
        phase_ = GaragePhase::ToFirst;
        [[fallthrough]];
    case GaragePhase::ToFirst:
        // Page back to the first locomotive, counting the steps to find where the garage opened.
        if (press("PrevButton")) {
            ++storedIndex_;
            return;
        }
        storedIndex_ += 1;
        shownIndex_ = 1;
        phase_ = GaragePhase::Scan;
        [[fallthrough]];
    case GaragePhase::Scan: {
        prices_.resize(static_cast<std::size_t>(shownIndex_), -1);
        prices_[static_cast<std::size_t>(shownIndex_ - 1)] = owned ? -1 : numberIn(textOf("PriceText"));
        if (press("NextButton")) {
            ++shownIndex_;
            return;
        }
        const int balance = numberIn(textOf("MoneyText"));
        choice_ = 0;
        for (std::size_t i = 0; i < prices_.size(); ++i)
            if (prices_[i] >= 0 && prices_[i] <= balance && (choice_ == 0 || prices_[i] < prices_[choice_ - 1]))
                choice_ = static_cast<int>(i) + 1;
        if (choice_ == 0) {
            engine().log().info("front-end autopilot: no locomotive within " + std::to_string(balance) + " coins");
            choice_ = storedIndex_;
        }
        phase_ = GaragePhase::ToChoice;
        return;
    }
    case GaragePhase::ToChoice:
        if (shownIndex_ > choice_ && press("PrevButton")) {
            --shownIndex_;
            return;
        }
        if (shownIndex_ < choice_ && press("NextButton")) {
            ++shownIndex_;
            return;
        }
        phase_ = owned ? GaragePhase::Continue : GaragePhase::Buy;
        return;
    case GaragePhase::Buy:
        if (press("BuyButton")) {
            bought_ = true;
            phase_ = GaragePhase::Continue;
            return;
        }
        phase_ = GaragePhase::Continue;
        return;
    case GaragePhase::Continue:
        if (press("ContinueButton")) {
            nextPress_ = std::numeric_limits<double>::infinity();
            return;
        }
        // The shown locomotive is locked (no continue): page back towards the first, which is always owned.
        press("PrevButton");
        return;
    }
}

void FrontEndPilot::map() {
    if (press("ClaimButton")) return; // the free gift, when it has come up
    GameObject* popup = shown("ObjectivePopUp");
    if (!popup) return; // it opens by itself 2 s after the map
    GameObject* play = shown("PlayButton");
    if (play && interactable(play)) {
        if (press(play)) nextPress_ = std::numeric_limits<double>::infinity();
        return;
    }
    // The level offered cannot be played (no file yet): the one before it.
    if (mapSteps_ < 20 && press("LeftButton")) ++mapSteps_;
}

} // namespace ns::app
