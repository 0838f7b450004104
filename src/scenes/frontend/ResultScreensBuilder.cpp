/*
 * Builds the two screens that can end a level, both on the same plan: sound and camera, a canvas,
 * an object with the screen's component, then a panel whose buttons send named operations to that
 * object's id. The component is created before the widgets because they need the id, and each
 * widget it has to change is handed to it as it is made. The complete screen takes its reward
 * figures from the level tables, while the fail screen brings its own texts.
 */
#include "scenes/frontend/ResultScreensBuilder.h"

#include "ads/ShowRewardedAdButton.h"
#include "environment/ButtonSound.h"
#include "frontend/ButtonKey.h"
#include "frontend/LevelComplete.h"
#include "frontend/LevelFail.h"
#include "level/LevelTablesSystem.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/frontend/FrontEndPrefabs.h"
#include "scenes/frontend/ScreenKit.h"
#include "scenes/sound/SceneSound.h"

namespace ns {

namespace {
// With centres 165 to either side of the middle, buttons 300 wide leave a gap of 30 (330 - 300). A
// wider button needs a wider spread.
constexpr Vec2 kButton{300.f, 76.f};
// The two buttons' distance from the panel's middle: close enough that the left one stays clear of the medium
// banner in the bottom-left corner on a landscape screen, even at the top of its pulse.
constexpr float kButtonSpread = 165.f;
constexpr Color kMuted{0.8f, 0.86f, 0.95f, 1.f};
} // namespace

// Stars, XP and coins are built in their empty state, with the gold stars off and both numbers at
// 0; the LevelComplete component holds the references needed to fill them in. The tables have to
// be installed before this runs.
void ResultScreensBuilder::buildComplete(Engine& engine) {
    // First, so it has started when the screen asks it for its track.
    SceneSound::placeManager(engine);
    const LevelTables& t = LevelTablesSystem::of(engine).tables();
    FrontEndPrefabs::backdropCamera(engine, 0.06f, 0.16f, 0.12f);
    ScreenKit ui(engine);
    GameObject& canvas = ui.canvas("LevelCompleteCanvas");
    GameObject& screen = engine.createObject("LevelCompleteScreen");
    auto& complete = screen.addComponent<LevelComplete>();
    // The money table comes from the shared level tables, so the rewards are not repeated in the
    // scene.
    complete.Money = t.Money;
    const ObjectId id = screen.id();

    GameObject& panel = ui.rect("Panel", canvas, ScreenKit::kCentre, {0.f, 10.f}, {820.f, 640.f});
    ui.panel(panel);
    ui.label("Title", panel, ScreenKit::kTop, {0.f, -24.f}, {780.f, 80.f}, "Level Complete", 56,
             TextAnchor::MiddleCenter, ScreenKit::kGold)
        .font = ScreenKit::kBoldFont;
    // Three slots from left to right at x -170, 0 and 170, the middle one raised to 150 against
    // 125 for its neighbours. Stars is filled in the same order, so index 0 is the left star.
    for (int i = 0; i < 3; ++i) {
        const float x = static_cast<float>(i - 1) * 170.f;
        const float y = i == 1 ? 150.f : 125.f;
        GameObject& slot =
            ui.rect("StarSlot" + std::to_string(i + 1), panel, ScreenKit::kCentre, {x, y}, {150.f, 150.f});
        // The dim star is the slot's own image and stays visible; the gold one is its child and
        // draws over it. A star that was not earned therefore shows as a dim shape, not as a hole.
        ui.image(slot, "result_star", false, ScreenKit::kDimStar);
        GameObject& star = ui.stretch("Star", slot);
        ui.image(star, "result_star", false, ScreenKit::kGold);
        // Only the gold child is switched off, and that child is what goes into the list.
        star.setActive(false);
        complete.Stars.push_back(&star);
    }
    ui.label("XPLabel", panel, ScreenKit::kCentre, {-130.f, 10.f}, {200.f, 60.f}, "XP", 36, TextAnchor::MiddleRight,
             kMuted);
    complete.XPText =
        &ui.label("XPText", panel, ScreenKit::kCentre, {110.f, 10.f}, {240.f, 60.f}, ": 0", 40, TextAnchor::MiddleLeft)
             .gameObject();
    ui.label("RewardLabel", panel, ScreenKit::kCentre, {-130.f, -60.f}, {200.f, 60.f}, "Coins", 36,
             TextAnchor::MiddleRight, kMuted);
    complete.RewardText = &ui.label("RewardText", panel, ScreenKit::kCentre, {110.f, -60.f}, {240.f, 60.f}, ": 0", 40,
                                    TextAnchor::MiddleLeft, ScreenKit::kGold)
                               .gameObject();

    Button& home =
        ui.button("HomeButton", panel, ScreenKit::kBottom, {-kButtonSpread, 90.f}, kButton, "Home", Key::H, id, "GoHome");
    Button& next = ui.button2("NextButton", panel, ScreenKit::kBottom, {kButtonSpread, 90.f}, kButton, "Next", Key::Enter,
                              Key::Space, id, "NextLevel");
    Button& more = ui.button("MoreGamesButton", panel, ScreenKit::kBottom, {0.f, 18.f}, {300.f, 56.f}, "More games",
                             Key::G, id, "mGames");
    // The panel's three buttons as one group. The rating prompt's buttons are not in it, so acting
    // on the group leaves them alone.
    complete.AllButtons = {&home.gameObject(), &next.gameObject(), &more.gameObject()};

    // The rating prompt, over the panel.
    GameObject& rate = ui.rect("RatePanel", canvas, ScreenKit::kCentre, {0.f, 0.f}, {640.f, 420.f});
    ui.panel(rate, Color{0.05f, 0.09f, 0.2f, 0.97f});
    ui.label("Question", rate, ScreenKit::kTop, {0.f, -26.f}, {600.f, 70.f}, "Enjoying the ride?", 42).font =
        ScreenKit::kBoldFont;
    GameObject& picture = ui.rect("RateChild", rate, ScreenKit::kCentre, {0.f, 50.f}, {120.f, 120.f});
    ui.image(picture, "result_star", false, ScreenKit::kGold);
    ui.label("Offer", rate, ScreenKit::kCentre, {0.f, -40.f}, {600.f, 50.f}, "Rate the game and get 1000 coins", 28);
    Button& rateBtn =
        ui.button("RateButton", rate, ScreenKit::kBottom, {-150.f, 30.f}, {260.f, 70.f}, "Rate", Key::R, id, "Rate");
    // Needs no reference in LevelComplete, unlike the Rate button: its click arrives as the
    // CloseRate operation.
    ui.button("LaterButton", rate, ScreenKit::kBottom, {150.f, 30.f}, {260.f, 70.f}, "Later", Key::Backspace, id,
              "CloseRate");
    // Hidden from the start; the reference on the next line is how LevelComplete can bring it up.
    rate.setActive(false);
    complete.RatePanel = &rate;
    complete.RateChild = &picture;
    complete.RateBtn = &rateBtn.gameObject();

    FrontEndPrefabs::fader(engine);
    FrontEndPrefabs::readout(engine);
}

// Follows the plan of the complete screen but reads no level tables. The headline and the
// explanation are left blank, to be chosen from the lists below by the cause of the failure.
void ResultScreensBuilder::buildFail(Engine& engine) {
    SceneSound::placeManager(engine);
    FrontEndPrefabs::backdropCamera(engine, 0.18f, 0.05f, 0.05f);
    ScreenKit ui(engine);
    GameObject& canvas = ui.canvas("LevelFailCanvas");
    GameObject& screen = engine.createObject("LevelFailScreen");
    auto& fail = screen.addComponent<LevelFail>();
    const ObjectId id = screen.id();
    // The two lists run in parallel: index 1 is "Train Crashed" here and the advice about signals
    // and barriers in msgs2. Add, remove or reorder entries in both together, or a headline will
    // get the wrong explanation.
    fail.AllMsgs = {"Time Over", "Train Crashed", "Wrong Station"};
    fail.msgs2 = {"The clock ran out before the last stop. Keep up the pace between the stations.",
                  "Your train crashed. Wait at red signals, keep clear of the barriers and mind the limits.",
                  "You stopped at a station that is not on your route. Pick the right branch at each junction."};

    GameObject& panel = ui.rect("Panel", canvas, ScreenKit::kCentre, {0.f, 10.f}, {860.f, 520.f});
    ui.panel(panel);
    ui.label("Title", panel, ScreenKit::kTop, {0.f, -24.f}, {800.f, 70.f}, "Level Failed", 40, TextAnchor::MiddleCenter,
             kMuted);
    // Starts empty because the cause isn't known while the scene is being built.
    Text& msg = ui.label("Msg", panel, ScreenKit::kCentre, {0.f, 110.f}, {800.f, 90.f}, "", 64,
                         TextAnchor::MiddleCenter, Color{1.f, 0.45f, 0.35f, 1.f});
    msg.font = ScreenKit::kBoldFont;
    Text& msg2 = ui.label("Msg2", panel, ScreenKit::kCentre, {0.f, 10.f}, {760.f, 110.f}, "", 30);
    fail.msg = &msg.gameObject();
    fail.msg2 = &msg2.gameObject();

    Button& home =
        ui.button("HomeButton", panel, ScreenKit::kBottom, {-kButtonSpread, 90.f}, kButton, "Home", Key::H, id, "GoHome");
    Button& retry = ui.button2("RetryButton", panel, ScreenKit::kBottom, {kButtonSpread, 90.f}, kButton, "Retry", Key::Enter,
                               Key::Space, id, "Retry");
    Button& more = ui.button("MoreGamesButton", panel, ScreenKit::kBottom, {0.f, 18.f}, {300.f, 56.f}, "More games",
                             Key::G, id, "mGames");
    // The video button is left out of this group; it sits on the canvas, outside the panel.
    fail.AllButtons = {&home.gameObject(), &retry.gameObject(), &more.gameObject()};

    // Coins for a video, for the next try: shown when the run has ads.
    GameObject& video = ui.rect("VideoButton", canvas, ScreenKit::kTopRight, {-24.f, -24.f}, {340.f, 60.f});
    ui.image(video, "panel_button", true).type = ImageType::Sliced;
    // Put together by hand, not with ui.button, as it has no operation name or target id: what it
    // does comes from ShowRewardedAdButton on the same object.
    video.addComponent<Button>();
    video.addComponent<ButtonSound>();
    auto& videoKey = video.addComponent<ButtonKey>();
    // Set before the caption is made, because keyLabel() below puts the key's name into the text.
    videoKey.key = Key::V;
    ui.text(ui.stretch("Caption", video, 6.f), "+500 coins: video  " + videoKey.keyLabel(), 24,
            TextAnchor::MiddleCenter);
    // Added last, so the image, button, sound, key and caption are already in place on the object
    // when this component arrives.
    video.addComponent<ShowRewardedAdButton>();

    FrontEndPrefabs::fader(engine);
    FrontEndPrefabs::readout(engine);
}

} // namespace ns
