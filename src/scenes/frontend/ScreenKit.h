// The UI kit of the screens between levels (start-up, menu, garage, map, loading, results): an overlay canvas
// made for 1280 x 800, anchored rectangles, panels, pictures, texts and buttons that carry their keys
// (ButtonKey), so a screen plays with the mouse alone or the keyboard alone. A button's click sends a named
// operation to a target object (by handle, so a target that is gone is a logged wiring fault, not a crash).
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
    static constexpr Vec2 kLeft{0.f, 0.5f};
    static constexpr Vec2 kRight{1.f, 0.5f};
    static constexpr Vec2 kBottomLeft{0.f, 0.f};
    static constexpr Vec2 kBottomRight{1.f, 0.f};
    static constexpr Color kPanel{0.04f, 0.07f, 0.14f, 0.88f};
    // Lighter, for panels over the garage's and the map's 3D scene.
    static constexpr Color kGlassPanel{0.04f, 0.06f, 0.1f, 0.78f};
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
    Image& image(GameObject& o, const std::string& sprite, bool catchesPointer = false, Color color = Color::white());
    Image& sliced(GameObject& o, const std::string& sprite, bool catchesPointer = false, Color color = Color::white());
    Image& panel(GameObject& o, Color color = kPanel);
    // Texts never catch the pointer.
    Text& text(GameObject& o, const std::string& content, int fontSize, TextAnchor alignment,
               Color color = Color::white(), bool bold = false);
    Text& label(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                const std::string& content, int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter,
                Color color = Color::white(), bool bold = false);
    // A rounded button with a caption and its key ("Play  [Enter]"); its click sends `operation` (with
    // `arg`) to `target`.
    Button& button(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& caption, Key key, ObjectId target, const char* operation, MessageArg arg = {});
    // The same with a second key.
    Button& button2(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                    const std::string& caption, Key key, Key alternate, ObjectId target, const char* operation,
                    MessageArg arg = {});
    // A button with a picture, marked for the camera drags (CheckMouseOverUI); the first of `keys` presses it,
    // and the second too.
    Button& pictureButton(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                          const std::string& sprite, ObjectId target, const char* operation, MessageArg arg = {},
                          std::initializer_list<Key> keys = {});
    // A rounded picture button with a bold caption and, if given, the keys' names under it.
    Button& captioned(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                      const std::string& caption, ObjectId target, const char* operation,
                      std::initializer_list<Key> keys = {}, MessageArg arg = {});
    // The caption text of a button made above.
    static Text* caption(Button& button);

    // Sends `operation` to `target` on click; a target that is gone or answers nothing is logged.
    void wire(Button& b, ObjectId target, const char* operation, MessageArg arg);

private:
    Engine& engine_;
};

} // namespace ns
