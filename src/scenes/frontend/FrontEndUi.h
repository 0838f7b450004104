// Builds the UI of the screens between levels: an overlay canvas laid out for 1280 x 800, anchored
// rectangles, pictures, texts and buttons whose click sends a named operation to a target object (by
// handle, so a target that is gone is a logged wiring fault, not a crash). Every button is marked for the
// camera drags (CheckMouseOverUI), clicks with the button sound and may carry up to two keys (ButtonKey).
#pragma once

#include "platform/core/MessageTable.h"
#include "platform/core/ObjectId.h"
#include "platform/input/KeyInput.h"
#include "platform/render/Color.h"
#include "platform/render/Vec2.h"
#include "platform/ui/TextAnchor.h"

#include <initializer_list>
#include <string>

namespace ns {

class Button;
class Canvas;
class Engine;
class GameObject;
class Image;
class Text;

class FrontEndUi {
public:
    static constexpr Vec2 kTopLeft{0.f, 1.f};
    static constexpr Vec2 kTop{0.5f, 1.f};
    static constexpr Vec2 kTopRight{1.f, 1.f};
    static constexpr Vec2 kLeft{0.f, 0.5f};
    static constexpr Vec2 kCentre{0.5f, 0.5f};
    static constexpr Vec2 kRight{1.f, 0.5f};
    static constexpr Vec2 kBottomLeft{0.f, 0.f};
    static constexpr Vec2 kBottom{0.5f, 0.f};
    static constexpr Vec2 kBottomRight{1.f, 0.f};
    static constexpr Color kPanel{0.04f, 0.06f, 0.1f, 0.78f};
    static constexpr const char* kBoldFont = "DejaVuSans-Bold";

    explicit FrontEndUi(Engine& engine) : engine_(engine) {}

    // A root overlay canvas (halfway between width and height matching, as the HUD).
    GameObject& canvas(const std::string& name, int sortingOrder);
    // An element anchored at one point of its parent, its pivot on the same point, `pos` away from it.
    GameObject& rect(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size);
    // A group covering its parent, inset on every side.
    GameObject& stretch(const std::string& name, GameObject& parent, float inset = 0.f);
    Image& image(GameObject& o, const std::string& sprite, Color color = Color::white(), bool catchesPointer = false);
    Image& sliced(GameObject& o, const std::string& sprite, Color color = Color::white(), bool catchesPointer = false);
    // Texts never catch the pointer.
    Text& text(GameObject& o, const std::string& content, int fontSize, TextAnchor alignment,
               Color color = Color::white(), bool bold = false);
    Text& label(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                const std::string& content, int fontSize, TextAnchor alignment, Color color = Color::white(),
                bool bold = false);
    // A button with a picture; its click sends `operation` (with `arg`, if any) to `target`. The first of
    // `keys` presses it, and the second too.
    Button& button(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& sprite, ObjectId target, const char* operation, MessageArg arg = {},
                   std::initializer_list<Key> keys = {});
    // A rounded button with a caption (and, if given, the keys' names under it).
    Button& captioned(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                      const std::string& caption, ObjectId target, const char* operation,
                      std::initializer_list<Key> keys = {}, MessageArg arg = {});

private:
    void wire(Button& b, ObjectId target, const char* operation, MessageArg arg);
    Engine& engine_;
};

} // namespace ns
