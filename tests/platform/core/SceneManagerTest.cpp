/*
 * Checks how scenes are registered, requested and swapped, and what outlives the swap. A scene is
 * a name with a builder function that fills the engine with objects. loadScene records a request
 * that is carried out at the end of the frame, whereas loadSceneNow builds at once and is refused
 * while a frame is running. The fixture registers two scenes and collects the names passed to the
 * request and loaded callbacks, so a test can compare both the resulting objects and the
 * notifications.
 */
#include "EventRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ns;
using nstest::Events;
using nstest::only;
using nstest::Recorder;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Reads in awake a field the scene builder sets after addComponent.
class Configured : public Component {
    // Makes Tick callable by name, which the invoke("Tick", ...) calls further down depend on.
    NS_MESSAGES(Configured, NS_MSG(Tick))
public:
    void awake() override { seenAtAwake = limit; }
    void Tick() { ++ticks; }
    int limit = 0;
    // Three outcomes can be told apart: -1 means awake never ran, 0 that it ran before the builder
    // set limit, and 90 that it ran afterwards.
    int seenAtAwake = -1;
    int ticks = 0;
};

struct Scenes : ::testing::Test {
    Engine engine;
    std::shared_ptr<Events> events = nstest::newEvents();
    std::vector<std::string> requested, loaded;
    void SetUp() override {
        // Registration order fixes the build index: Menu is 0 and Level1 is 1, and tests below
        // rely on both numbers.
        engine.scenes().add("Menu",
                            [this](Engine& e) { e.createObject("MenuRoot").addComponent<Recorder>(events, "menu"); });
        engine.scenes().add("Level1", [](Engine& e) {
            GameObject& gm = e.createObject("GameManager");
            auto& c = gm.addComponent<Configured>();
            // Set after addComponent has returned, so the value is seen in awake only because
            // awake is held back until the builder is done.
            c.limit = 90;
        });
        engine.scenes().onLoadRequested([this](const std::string& n) { requested.push_back(n); });
        engine.scenes().onSceneLoaded([this](const std::string& n) { loaded.push_back(n); });
    }
};

TEST_F(Scenes, LoadTakesEffectAtTheEndOfTheFrame) {
    ASSERT_TRUE(engine.scenes().loadSceneNow("Menu"));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Menu");
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    // Both have happened by the time loadSceneNow returns, before any frame has run.
    EXPECT_EQ(*events, (Events{"menu.awake", "menu.onEnable"}));

    class Loader : public Component {
        NS_COMPONENT(Loader)
    public:
        void update() override {
            // The request comes from a component of the very scene being replaced, so the swap has
            // to wait until its update is over.
            engine().scenes().loadScene("Level1");
            stillHere = engine().find("MenuRoot") != nullptr;
        }
        bool stillHere = false;
    };
    auto& loader = engine.find("MenuRoot")->addComponent<Loader>();
    engine.frame(kFrame);
    // Menu is listed too: an immediate load goes through the same callbacks as a requested one.
    EXPECT_EQ(requested, (std::vector<std::string>{"Menu", "Level1"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Level1"}));
    (void)loader; // gone with its scene
    EXPECT_EQ(engine.scenes().activeSceneName(), "Level1");
    EXPECT_EQ(engine.find("MenuRoot"), nullptr);
    EXPECT_EQ(only(*events, ".onDestroy"), (Events{"menu.onDestroy"}));
    GameObject* gm = engine.find("GameManager");
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->getComponent<Configured>()->seenAtAwake, 90); // awake after the builder set the field
}

TEST_F(Scenes, UnknownSceneLogsItsNameAndChangesNothing) {
    engine.scenes().loadSceneNow("Menu");
    // The load of Menu has already been recorded; clearing it lets the check below see the failed
    // requests alone.
    requested.clear();
    std::vector<std::string> unknown;
    engine.scenes().onUnknownSceneRequested([&](const std::string& n) { unknown.push_back(n); });
    EXPECT_FALSE(engine.scenes().loadScene("Level99"));
    EXPECT_FALSE(engine.scenes().loadScene(7));
    // A refused request must not leave a pending scene behind, or the frame below would try to
    // load it.
    EXPECT_FALSE(engine.scenes().pendingScene().has_value());
    engine.frame(kFrame);
    EXPECT_TRUE(engine.log().contains("\"Level99\""));
    EXPECT_TRUE(engine.log().contains("build index 7"));
    EXPECT_TRUE(requested.empty());
    // A bad index is logged but does not reach this callback, so there is one entry for the two
    // failed requests.
    EXPECT_EQ(unknown, (std::vector<std::string>{"Level99"}));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Menu");
    EXPECT_NE(engine.find("MenuRoot"), nullptr);
}

TEST_F(Scenes, LoadByIndexAndTheLastRequestOfAFrameWins) {
    // Requests Level1 by its index. The second request replaces it before the frame ends, so no
    // GameManager turns up.
    engine.scenes().loadScene(1);
    engine.scenes().loadScene("Menu");
    EXPECT_EQ(engine.scenes().pendingScene(), std::optional<std::string>("Menu"));
    engine.frame(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Menu");
    EXPECT_EQ(engine.find("GameManager"), nullptr);
}

TEST_F(Scenes, SurvivorsKeepTheirCallsAndRoutinesTheOthersLoseThem) {
    engine.scenes().loadSceneNow("Level1");
    auto* stays = &engine.createObject("AudioManager").addComponent<Configured>();
    stays->gameObject().dontDestroyOnLoad();
    auto* goes = engine.find("GameManager")->getComponent<Configured>();
    stays->invoke("Tick", 0.1f);
    goes->invoke("Tick", 0.1f);
    // Taken now because the frame below destroys the component; afterwards the id can still be
    // resolved while the pointer must not be used.
    const ObjectId goesId = goes->id();
    engine.scenes().loadScene("Menu");
    // The swap happens at the end of this first frame, well before the 0.1 s calls, which need
    // about six frames, come due.
    engine.frame(kFrame);
    EXPECT_EQ(engine.resolve(goesId), nullptr);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Menu");
    ASSERT_EQ(engine.find("AudioManager"), &stays->gameObject());
    for (int i = 0; i < 10; ++i)
        engine.frame(kFrame);
    EXPECT_EQ(stays->ticks, 1);
    // The survivor's call has fired and the other was removed with its owner, so nothing is left
    // waiting.
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
}

// Keeps itself across loads; a later copy removes itself, as the kept singletons do.
class Keeper : public Component {
    NS_COMPONENT(Keeper)
public:
    // The counter belongs to the test, not the component, so that it can be read after a copy has
    // been destroyed and adds up over the copies.
    explicit Keeper(int* starts) : starts_(starts) {}
    void awake() override {
        // The search finds the caller as well, so a count above 1 means that another Keeper is
        // already there.
        if (engine().findObjectsOfType<Keeper>().size() > 1)
            engine().destroy(gameObject());
        else
            gameObject().dontDestroyOnLoad();
    }
    void start() override { ++*starts_; }
    int* starts_;
};

TEST(SceneManager, SingletonCopyRemovedInAwakeNeverStarts) {
    Engine engine;
    int starts = 0;
    engine.scenes().add("Menu", [&starts](Engine& e) { e.createObject("SceneFader").addComponent<Keeper>(&starts); });
    engine.scenes().loadSceneNow("Menu");
    engine.frame(kFrame);
    EXPECT_EQ(starts, 1);
    // Building Menu again creates a second SceneFader next to the kept one. Its awake sees two and
    // destroys its own object, so its start must not run.
    engine.scenes().loadScene("Menu");
    engine.frame(kFrame);
    // The load takes place at the end of the previous frame; this one would give the new copy its
    // chance to start.
    engine.frame(kFrame);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(engine.findObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(Scenes, BadBuildListEntriesAreRefused) {
    EXPECT_THROW(engine.scenes().add("Menu", [](Engine&) {}), std::invalid_argument);
    EXPECT_THROW(engine.scenes().add("", [](Engine&) {}), std::invalid_argument);
    EXPECT_THROW(engine.scenes().add("X", nullptr), std::invalid_argument);
    // The refused duplicate of Menu has not shifted the list: Level1 keeps its index.
    EXPECT_EQ(engine.scenes().indexOf("Level1"), 1);
    EXPECT_THROW(engine.scenes().sceneName(5), std::out_of_range);
}

TEST_F(Scenes, LoadSceneNowInsideAFrameIsRefused) {
    class Eager : public Component {
        NS_COMPONENT(Eager)
    public:
        void update() override {
            try {
                engine().scenes().loadSceneNow("Level1");
            } catch (const std::logic_error&) {
                refused = true;
            }
        }
        bool refused = false;
    };
    auto& e = engine.createObject("E").addComponent<Eager>();
    engine.frame(kFrame);
    EXPECT_TRUE(e.refused);
    EXPECT_EQ(engine.scenes().activeSceneName(), "");
}

} // namespace
