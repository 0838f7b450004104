#include "ads/PromoApp.h"

#include "platform/core/Engine.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace ns {

void PromoApp::Setup(const std::string& sprite, const std::string& url) {
    _url = url;
    if (_image) _image->sprite = sprite;
    if (wired_) return;
    auto* button = getComponent<Button>();
    if (!button) return;
    wired_ = true;
    Engine* e = &engine();
    const std::uint64_t self = ownerKey();
    button->onClick.addListener([e, self] {
        // The link is checked again where it is opened: only http and https, never through a shell.
        if (auto* app = dynamic_cast<PromoApp*>(e->componentByKey(self))) SystemServices::of(*e).openUrl(*e, app->_url);
    });
}

} // namespace ns
