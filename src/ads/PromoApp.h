// One promotion button of the start-up scene's more-games panel: its picture and the link a click opens
// with the system's browser (http and https only).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace ns {

class Image;

class PromoApp : public Component {
    NS_COMPONENT(PromoApp)
    NS_REFS(PromoApp, NS_REF(_image))
public:
    Ref<Image> _image;
    std::string _url;

    PromoApp() = default;
    PromoApp(const PromoApp&) = default;

    void Setup(const std::string& sprite, const std::string& url);

private:
    bool wired_ = false;
};

} // namespace ns
