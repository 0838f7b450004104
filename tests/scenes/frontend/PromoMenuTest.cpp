// The start-up scene's promotion panel filled from a listing served on 127.0.0.1: good entries become
// buttons that open their links, a bad entry and a picture slower than its cap are left out, and without a
// listing worth showing the scene still hands over to the menu on time.
#include "ads/PromoApp.h"
#include "ads/XMLMenu.h"
#include "app/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/net/LoopbackServer.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/RuntimeImages.h"
#include "platform/render/Screen.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "scenes/frontend/StartUpBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace ns {
namespace {

// The length is given because the bytes contain zeros, and a string built from the pointer alone
// would end at the first of them.
std::string png() {
    // A 1 x 1 opaque white PNG.
    return std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xff\xff\x3f\x00\x05\xfe\x02\xfe\x0d\xef\x46\xb8\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 69);
}

// Runs the start-up scene against a given listing address and records the links it opens. Members
// are initialised in the order they are declared: the engine first, then the installed systems,
// then the references that look those systems up. Changing that order would make the lookups run
// before anything is installed.
struct StartUpRig {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    Screen& screen = engine.installed<Screen>("Screen");
    PointerInput& input = engine.installed<PointerInput>("PointerInput");
    EventSystem& events = engine.installed<EventSystem>("EventSystem");
    std::vector<std::string> opened;
    // The listing address, the opener and both scenes are set before the scene loads, so the
    // start-up scene finds them in place from its first frame.
    explicit StartUpRig(const std::string& listing) {
        PrefsSystem::of(engine).setString(XMLMenu::kListingKey, listing);
        // The opener stands in for the system's browser and reports success. It keeps a pointer to
        // this rig, so the rig must stay where it was built.
        SystemServices::of(engine).setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        engine.scenes().add("StartUp", [](Engine& e) { StartUpBuilder::build(e); });
        // A bare scene is enough, as the tests only ask whether the menu has been reached.
        engine.scenes().add("Menu", [](Engine& e) { e.createObject("MenuMark"); });
        engine.scenes().loadSceneNow("StartUp");
    }
    // Game time and real time go together here, so the downloads have the time they would have.
    void run(float seconds) {
        // Two seconds make 120 frames. Each frame also sleeps for at least 16667 microseconds, so
        // real time does not fall behind game time and a download gets no less time than the
        // scene's timers assume.
        for (int i = 0, n = static_cast<int>(seconds * 60.f); i < n; ++i) {
            engine.frame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
    }
    XMLMenu* menu() { return engine.findObjectOfType<XMLMenu>(); }
    bool atMenu() { return engine.scenes().activeSceneName() == "Menu"; }
};

TEST(PromoMenu, ShowsTheGoodEntriesAndOpensTheirLinksWhileBadOnesAreLeftOut) {
    test::LoopbackServer server;
    server.route("/one.png", {200, png(), "", 0});
    server.route("/two.png", {200, png(), "", 0});
    // The answer is held back for 7000 ms. The test runs 2 + 6 = 8 s in all, so a picture still
    // being waited for would have arrived by the end and raised the count to three.
    server.route("/slow.png", {200, png(), "", 7000});
    // The status is 200 but the body is no image, so a successful download alone must not be
    // enough for a button.
    server.route("/text.png", {200, "not a picture", "", 0});
    // Six entries, of which two may be shown. The javascript and file links come with a picture
    // that loads, so only their link can be the reason they are left out; the slow and text
    // entries have good links, so only their picture can be.
    const std::string xml = "<apps>"
                            "<app><l>https://games.example/one</l><p>" + server.url("/one.png") + "</p><f>1</f></app>"
                            "<app><l>javascript:alert(1)</l><p>" + server.url("/one.png") + "</p><f>1</f></app>"
                            "<app><l>file:///etc/passwd</l><p>" + server.url("/one.png") + "</p><f>1</f></app>"
                            "<app><l>https://games.example/slow</l><p>" + server.url("/slow.png") + "</p><f>1</f></app>"
                            "<app><l>https://games.example/text</l><p>" + server.url("/text.png") + "</p><f>1</f></app>"
                            "<app><l>https://games.example/two</l><p>" + server.url("/two.png") + "</p><f>1</f></app>"
                            "</apps>";
    server.route("/Apps.xml", {200, xml, "", 0});
    server.start();

    StartUpRig r(server.url("/Apps.xml"));
    r.run(2.f);
    // Stops the test here if the scene has already moved on, because the lines below use the panel
    // without checking that it exists.
    ASSERT_FALSE(r.atMenu()) << "a panel with promotion buttons waits for the player";
    ASSERT_EQ(r.menu()->shownApps(), 2);
    std::vector<PromoApp*> apps = r.engine.findObjectsOfType<PromoApp>();
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_TRUE(RuntimeImages::of(r.engine).has("promo_app_1"));
    std::vector<std::string> links;
    for (PromoApp* a : apps) {
        links.push_back(a->_url);
        // Invokes the button's handler directly, without a pointer. The opener set in the rig
        // records the link instead of leaving the game.
        a->getComponent<Button>()->onClick.invoke();
    }
    // The order in which the objects are found is not part of what is tested, so the links are
    // sorted before the comparison.
    std::sort(links.begin(), links.end());
    EXPECT_EQ(links, (std::vector<std::string>{"https://games.example/one", "https://games.example/two"}));
    EXPECT_EQ(r.opened.size(), 2u);

    r.run(6.f); // the slow picture is dropped at its cap; the close button has come up
    EXPECT_EQ(r.menu()->shownApps(), 2);
    GameObject* close = r.engine.find("CloseMenuAdButton");
    ASSERT_NE(close, nullptr);
    close->getComponent<Button>()->onClick.invoke();
    r.run(0.1f);
    EXPECT_TRUE(r.atMenu());
}

TEST(PromoMenu, AListingThatIsNoUseStillHandsOverWithinTwoSecondsOfTheUsualSecond) {
    test::LoopbackServer server;
    // Each route fails in its own way: text that is not XML, a body of 300 * 1024 = 307200 bytes,
    // and a well-formed but empty list that comes only after 9000 ms. "/missing" below has no
    // route at all.
    server.route("/notxml", {200, "{ not: xml", "", 0});
    server.route("/huge", {200, std::string(300 * 1024, '<'), "", 0});
    server.route("/hangs", {200, "<apps/>", "", 9000});
    server.start();
    for (const char* path : {"/notxml", "/huge", "/hangs", "/missing"}) {
        SCOPED_TRACE(path);
        StartUpRig r(server.url(path));
        // The usual second plus the two allowed for the listing make 3 s, and 0.1 s is left for
        // the change of scene.
        r.run(3.1f);
        EXPECT_TRUE(r.atMenu());
    }
    StartUpRig none("");
    none.run(1.1f);
    EXPECT_TRUE(none.atMenu());
}

} // namespace
} // namespace ns
