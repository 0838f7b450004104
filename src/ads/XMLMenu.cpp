/*
 * Runs the start-up scene: start sends for the listing, if there is one, and starts StartRoutine,
 * which decides when to move on. ProcessXML asks for one picture per entry, and each that arrives
 * becomes a button through addApp. The two sides meet in listingPending_, picturesPending_ and
 * shown_: the routine waits a limited time while something is pending and nothing is shown, then
 * leaves the scene change to closemenuad if a button is up, or loads scene 1 itself.
 */
#include "ads/XMLMenu.h"

#include "ads/PromoApp.h"
#include "ads/PromoListing.h"
#include "platform/core/Engine.h"
#include "platform/net/Downloader.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/RuntimeImages.h"
#include "platform/ui/RectTransform.h"

namespace ns {

namespace {

// The component behind an owner key, or nullptr once it (or its scene) is gone: downloads may outlive both.
XMLMenu* menuByKey(Engine& engine, std::uint64_t key) {
    return dynamic_cast<XMLMenu*>(engine.componentByKey(key));
}

} // namespace

void XMLMenu::start() {
    if (_link.empty()) _link = PrefsSystem::of(engine()).getString(kListingKey);
    if (!_link.empty()) {
        // Raised before the fetch, so StartRoutine sees a listing on its way.
        listingPending_ = true;
        Engine* e = &engine();
        const std::uint64_t self = ownerKey();
        Downloader::of(engine()).fetchText(
            _link, {kListingMaxBytes, kFetchMaxSeconds}, [e, self](HttpClient::Response r) {
                XMLMenu* menu = menuByKey(*e, self);
                if (!menu) return;
                // ProcessXML raises picturesPending_ within this same callback, so the wait
                // carries over from the listing to its pictures.
                menu->listingPending_ = false;
                if (!r.ok) {
                    e->log().warning("promotion listing: " + menu->_link + ": " + r.error);
                    return;
                }
                menu->ProcessXML(r.body);
            });
    }
    startCoroutine(StartRoutine());
}

Routine XMLMenu::StartRoutine() {
    co_await WaitForSeconds{kHandOverSeconds};
    // A listing on its way may still fill the panel, for a little while; a panel with buttons waits for the
    // player to close it.
    float waited = 0.f;
    // The sum is of waits asked for, not of measured time: at 0.1 a step, about twenty rounds
    // reach the 2 seconds.
    while ((listingPending_ || picturesPending_ > 0) && shown_ == 0 && waited < kListingGraceSeconds) {
        co_await WaitForSeconds{0.1f};
        waited += 0.1f;
    }
    if (shown_ > 0) co_return;
    leaving_ = true;
    engine().scenes().loadScene(1);
}

Routine XMLMenu::CloseButtonRoutine() {
    co_await WaitForSeconds{kCloseButtonDelay};
    if (GameObject* close = _closemenuadbutton.get()) close->setActive(true);
}

void XMLMenu::closemenuad() {
    if (GameObject* panel = _menuadd.get()) panel->setActive(false);
    // Keeps a second click, or a click after StartRoutine has moved on, from loading the scene
    // again.
    if (leaving_) return;
    leaving_ = true;
    engine().scenes().loadScene(1);
}

void XMLMenu::ProcessXML(const std::string& text) {
    const PromoListing::Result listing = PromoListing::parse(text);
    Log& log = engine().log();
    if (!listing.ok) {
        log.warning("promotion listing: " + listing.error);
        return;
    }
    for (const std::string& why : listing.skipped)
        log.info("promotion listing: " + why);
    Engine* e = &engine();
    const std::uint64_t self = ownerKey();
    int n = 0;
    for (const PromoListing::Entry& entry : listing.entries) {
        log.info("menuadnum" + entry.flag);
        ++picturesPending_;
        // Numbered in listing order: if the second picture fails, the names are promo_app_1 and
        // promo_app_3, yet addApp leaves no gap on the panel.
        const std::string sprite = "promo_app_" + std::to_string(++n);
        const std::string link = entry.link;
        const std::string picture = entry.picture;
        Downloader::of(engine()).fetchImage(
            picture, {kPictureMaxBytes, kFetchMaxSeconds}, [e, self, sprite, link, picture](DownloadedImage image) {
                XMLMenu* menu = menuByKey(*e, self);
                if (!menu) return;
                --menu->picturesPending_;
                if (!image.ok) {
                    // One bad picture leaves the rest of the listing alone.
                    e->log().warning("promotion listing: picture " + picture + ": " + image.error);
                    return;
                }
                RuntimeImages::of(*e).add(sprite, image.width, image.height, std::move(image.rgba));
                menu->addApp(link, sprite);
            });
    }
}

void XMLMenu::addApp(const std::string& link, const std::string& sprite) {
    GameObject* templ = _promoButton.get();
    GameObject* parent = _parent.get();
    // Returning before shown_ rises lets StartRoutine go on to scene 1.
    if (!templ || !parent) return;
    startCoroutine(CloseButtonRoutine());
    if (GameObject* panel = _menuadd.get()) panel->setActive(true);
    GameObject& button = engine().instantiate(*templ, parent);
    button.setActive(true);
    // Three to a row, placed by the count before this button: the first sits at (-250, 60), the
    // fifth, with shown_ at 4, at (0, -140).
    if (auto* rt = button.getComponent<RectTransform>())
        rt->setAnchoredPosition(
            {-250.f + 250.f * static_cast<float>(shown_ % 3), 60.f - 200.f * static_cast<float>(shown_ / 3)});
    if (auto* app = button.getComponent<PromoApp>()) app->Setup(sprite, link);
    ++shown_;
}

} // namespace ns
