// The UI kit of the menu, loading and result screens: an overlay canvas made for 1280 x 800, panels, texts and
// captioned buttons that carry their key (ButtonKey) and say it in the caption, so a screen plays with the
// mouse alone or the keyboard alone. A button's click sends a named operation to a target object.
#pragma once

#include "platform/core/MessageTable.h"
#include "platform/core/ObjectId.h"
#include "platform/input/KeyInput.h"
#include "platform/render/Color.h"
#include "platform/render/Vec2.h"
#include "platform/ui/TextAnchor.h"

#include <string>

namespace ns {

class Button;
class Engine;
class GameObject;
class Image;
class Text;

class ScreenKit {
public:
    static constexpr Vec2 kCentre{0.5f, 0.5f};
    static constexpr Vec2 kTop{0.5f, 1.f};
    static constexpr Vec2 kBottom{0.5f, 0.f};
    static constexpr Vec2 kTopLeft{0.f, 1.f};
    static constexpr Vec2 kTopRight{1.f, 1.f};
    static constexpr Vec2 kBottomLeft{0.f, 0.f};
    static constexpr Vec2 kBottomRight{1.f, 0.f};
    static constexpr Color kPanel{0.04f, 0.07f, 0.14f, 0.88f};
    static constexpr Color kGold{1.f, 0.8f, 0.15f, 1.f};
    static constexpr Color kDimStar{0.3f, 0.32f, 0.38f, 0.9f};
    static constexpr const char* kBoldFont = "DejaVuSans-Bold";

    explicit ScreenKit(Engine& engine) : engine_(engine) {}

    // A screen-space overlay canvas; a higher order draws on top.
    GameObject& canvas(const std::string& name, int sortingOrder = 0);
    // An element anchored at one point of its parent (pivot on the same point), `pos` away from it.
    GameObject& rect(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size);
    // A group covering its parent, inset on every side.
    GameObject& stretch(const std::string& name, GameObject& parent, float inset = 0.f);
    Image& image(GameObject& o, const std::string& sprite, bool catchesPointer, Color color = Color::white());
    Image& panel(GameObject& o, Color color = kPanel);
    Text& text(GameObject& o, const std::string& content, int fontSize, TextAnchor alignment,
               Color color = Color::white());
    Text& label(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                const std::string& content, int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter,
                Color color = Color::white());
    // A rounded button with a caption and its key ("Play  [Enter]"); its click sends `operation` (with
    // `arg`) to `target`.
    Button& button(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& caption, Key key, ObjectId target, const char* operation, MessageArg arg = {});
    // The same with a second key.
    Button& button2(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                    const std::string& caption, Key key, Key alternate, ObjectId target, const char* operation,
                    MessageArg arg = {});
    // The caption text of a button made above.
    static Text* caption(Button& button);

    // Sends `operation` to `target` on click; a target that is gone or answers nothing is logged.
    void wire(Button& b, ObjectId target, const char* operation, MessageArg arg);

private:
    Engine& engine_;
};

} // namespace ns
