// A UI text: the string, its font size in canvas units, colour and placement in its rectangle.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

#include <string>

namespace ns {

class Text : public Graphic {
    NS_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Break lines at spaces to stay inside the rectangle's width (a longer word still overflows).
    bool wrap = true;
    // The font's name; the renderer draws DejaVu Sans for the default.
    std::string font = "DejaVuSans";
};

} // namespace ns
