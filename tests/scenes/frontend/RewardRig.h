// A menu-like screen with the reward panels, played with taps on one store over a clock the test moves.
#pragma once

#include "app/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "scenes/frontend/RewardPanels.h"

#include <chrono>
#include <string>

namespace ns::test {

// Members are initialised in the order they are declared, so the engine and its installed systems
// must stay above the references that look them up. The store belongs to the engine and outlives a
// scene change, which is what lets a test come back on a later day.
struct RewardRig {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    Screen& screen = engine.installed<Screen>("Screen");
    PointerInput& input = engine.installed<PointerInput>("PointerInput");
    EventSystem& events = engine.installed<EventSystem>("EventSystem");
    PrefStore& store = PrefsSystem::of(engine);
    RewardPanels::Bonus bonus;
    RewardPanels::Reward reward;
    ObjectId menuPanel;

    enum Panels { BonusOnly, RewardOnly, Both };
    explicit RewardRig(Panels panels = BonusOnly) {
        const bool withBonus = panels != RewardOnly;
        const bool withReward = panels != BonusOnly;
        // Runs again at every load of the menu, so bonus, reward and menuPanel refer to the screen
        // built last. It keeps a pointer to the rig, which must therefore not move.
        engine.scenes().add("Menu", [this, withBonus, withReward](Engine& e) {
            GameObject& root = e.createObject("Canvas");
            root.addComponent<RectTransform>();
            root.addComponent<Canvas>();
            GameObject& menu = e.createObject("MenuPanel", &root);
            menu.addComponent<RectTransform>();
            // Kept as an id and looked up at each use, so a panel that no longer exists reads as
            // not shown.
            menuPanel = menu.id();
            if (withBonus) bonus = RewardPanels::buildDailyBonus(e, root, menu);
            if (withReward) reward = RewardPanels::buildDailyReward(e, root);
        });
        engine.scenes().add("Elsewhere", [](Engine& e) { e.createObject("Nothing"); });
    }

    // Opens the menu at a UTC date and time, as a player starting the game then.
    void openAt(int year, int month, int day, int hour = 9) {
        // The clock is set before the scene loads, so the panels see the new date from the start.
        // The one frame afterwards lets the new scene run before a test reads it.
        engine.clock().setFixed(Clock::fromCalendar(year, month, day, hour));
        engine.scenes().loadSceneNow("Menu");
        frame();
    }
    // Comes back after h hours with the store untouched. Call openAt first, so that there is a
    // fixed time to move on from.
    void later(std::chrono::hours h) {
        engine.clock().advance(h);
        engine.scenes().loadSceneNow("Menu");
        frame();
    }
    void frame() { engine.frame(1.f / 60.f); }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i)
            frame();
    }
    // Press and release at the button's centre are both entered before a single frame runs, so
    // that frame handles a whole tap. The position is read from the current layout, so the button
    // must belong to the open scene.
    void tap(const Button& b) {
        const Vec2 at = b.getComponent<RectTransform>()->screenRect().center();
        input.mouseDown(0, at);
        input.mouseUp(0, at);
        frame();
    }
    // Needs the parents to be active too: a panel under a hidden parent is not shown, and neither
    // is a null one.
    bool shown(const GameObject* o) const { return o && o->activeInHierarchy(); }
    bool bonusShown() const { return shown(bonus.panel); }
    bool menuShown() const { return shown(engine.resolve(menuPanel)); }
    int coins() const { return store.getInt("TotalMoney"); }
};

} // namespace ns::test
