// One promotion button of the start-up scene's more-games panel: its picture and the link a click opens
// with the system's browser (http and https only).
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace ns {

class Image;

class PromoApp : public Component {
    NS_COMPONENT(PromoApp)
public:
    Image* _image = nullptr;
    std::string _url;

    PromoApp() = default;
    PromoApp(const PromoApp&) = default;

    void Setup(const std::string& sprite, const std::string& url);
    void remap(const CloneMap& map) override;

private:
    bool wired_ = false;
};

} // namespace ns
