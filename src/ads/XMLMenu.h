// The start-up scene's component: it waits a second and opens the scene at position 1 of the build list
// (the menu). Its more-games panel and close button hand over to the same scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstddef>
#include <string>

namespace ns {

class XMLMenu : public Component {
    NS_MESSAGES(XMLMenu, NS_MSG(closemenuad))
    NS_REFS(XMLMenu, NS_REF(_promoButton), NS_REF(_parent), NS_REF(_menuadd), NS_REF(_closemenuadbutton))
public:
    static constexpr float kHandOverSeconds = 1.f;
    // With a listing to fetch, the longest the scene waits past its second for something to show.
    static constexpr float kListingGraceSeconds = 2.f;
    static constexpr float kCloseButtonDelay = 4.f;
    static constexpr std::size_t kListingMaxBytes = 256 * 1024;
    static constexpr std::size_t kPictureMaxBytes = 2 * 1024 * 1024;
    static constexpr double kFetchMaxSeconds = 5.0;
    // The store key of the listing's address (a setting; empty: no listing, the scene just moves on).
    static constexpr const char* kListingKey = "PromoListingUrl";

    // The address of the promotion listing; empty: the store's setting, if any.
    std::string _link;
    Ref<GameObject> _promoButton;
    Ref<GameObject> _parent;
    Ref<GameObject> _menuadd;
    Ref<GameObject> _closemenuadbutton;

    XMLMenu() = default;
    XMLMenu(const XMLMenu&) = default;

    void start() override;

    void closemenuad();
    // Reads a listing and puts a promotion button on the panel for each entry whose picture arrives.
    void ProcessXML(const std::string& text);
    // Promotion buttons on the panel so far.
    int shownApps() const { return shown_; }

private:
    Routine StartRoutine();
    Routine CloseButtonRoutine();
    void addApp(const std::string& link, const std::string& sprite);

    bool listingPending_ = false;
    int picturesPending_ = 0;
    int shown_ = 0;
    bool leaving_ = false;
};

} // namespace ns
