/*
 * Makes UI objects with their components in one call and turns a button's click into a named
 * message. The calls build on one another: a rectangle gives the object, a picture or text is
 * added to it, and labels and buttons combine these. A canvas comes first, since the other
 * elements need a parent. The kit holds nothing but the engine reference, so builders can use a
 * short-lived local one; what must outlast it is copied into the click listener.
 */
#include "scenes/frontend/ScreenKit.h"

#include "cameras/CheckMouseOverUI.h"
#include "environment/ButtonSound.h"
#include "frontend/ButtonKey.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/hud/HudAnchor.h"

namespace ns {

GameObject& ScreenKit::canvas(const std::string& name, int sortingOrder) {
    GameObject& root = engine_.createObject(name);
    root.addComponent<RectTransform>();
    auto& c = root.addComponent<Canvas>();
    c.renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // Sizes and positions given to the kit are units of a 1280 x 800 layout, not pixels. On a 2560
    // x 1600 screen both ratios are 2, so everything doubles; on other shapes width and height
    // count equally.
    c.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    c.referenceResolution = {1280.f, 800.f};
    c.matchWidthOrHeight = 0.5f;
    c.sortingOrder = sortingOrder;
    return root;
}

GameObject& ScreenKit::rect(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = engine_.createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchors(anchor, anchor);
    // With the pivot on the anchor, pos is the distance between matching corners. A 260 x 64 box
    // at kTopRight with {-24, -24} has its own top right corner 24 in from both edges, so offsets
    // from the right or the top are negative.
    rt.pivot = anchor;
    rt.sizeDelta = size;
    rt.setAnchoredPosition(pos);
    // Elements off the centre also get a HudAnchor, which is given its own copy of pos beside the
    // one in the rectangle.
    if (anchor != kCentre) o.addComponent<HudAnchor>().anchoredPosition = pos;
    return o;
}

GameObject& ScreenKit::stretch(const std::string& name, GameObject& parent, float inset) {
    GameObject& o = engine_.createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchors(Vec2::zero(), Vec2::one());
    // With the anchors on opposite corners, sizeDelta is added to the parent's size. An inset of
    // 30 in an 800 x 520 parent gives -60 both ways, so 740 x 460.
    rt.sizeDelta = {-2.f * inset, -2.f * inset};
    rt.setAnchoredPosition(Vec2::zero());
    return o;
}

Image& ScreenKit::image(GameObject& o, const std::string& sprite, bool catchesPointer, Color color) {
    auto& img = o.addComponent<Image>();
    img.sprite = sprite;
    img.color = color;
    img.raycastTarget = catchesPointer;
    return img;
}

Image& ScreenKit::sliced(GameObject& o, const std::string& sprite, bool catchesPointer, Color color) {
    Image& img = image(o, sprite, catchesPointer, color);
    img.type = ImageType::Sliced;
    return img;
}

Image& ScreenKit::panel(GameObject& o, Color color) {
    // Catches the pointer, unlike sliced() by default. Use sliced() with false for a backing that
    // should let the pointer through.
    return sliced(o, "panel", true, color);
}

Text& ScreenKit::text(GameObject& o, const std::string& content, int fontSize, TextAnchor alignment, Color color,
                      bool bold) {
    auto& t = o.addComponent<Text>();
    t.text = content;
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = color;
    // A caption lies over its button, so it must not take the click meant for the picture beneath.
    t.raycastTarget = false;
    if (bold) t.font = kBoldFont;
    return t;
}

Text& ScreenKit::label(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                       const std::string& content, int fontSize, TextAnchor alignment, Color color, bool bold) {
    return text(rect(name, parent, anchor, pos, size), content, fontSize, alignment, color, bold);
}

Button& ScreenKit::button(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                          const std::string& caption, Key key, ObjectId target, const char* operation, MessageArg arg) {
    return button2(name, parent, anchor, pos, size, caption, key, Key::Unknown, target, operation, arg);
}

Button& ScreenKit::button2(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                           const std::string& caption, Key key, Key alternate, ObjectId target, const char* operation,
                           MessageArg arg) {
    GameObject& o = rect(name, parent, anchor, pos, size);
    sliced(o, "panel_button", true);
    auto& b = o.addComponent<Button>();
    wire(b, target, operation, arg);
    o.addComponent<ButtonSound>();
    auto& k = o.addComponent<ButtonKey>();
    k.key = key;
    k.alternate = alternate;
    // Buttons at least 70 high get the larger caption: one of 76 gets 30, one of 56 gets 24.
    const int size_ = size.y >= 70.f ? 30 : 24;
    std::string shown = caption;
    // The label is read from the ButtonKey, so its key must be set before this line. Key::Unknown
    // adds nothing to the caption.
    if (key != Key::Unknown) shown += "  " + k.keyLabel();
    text(stretch("Caption", o, 6.f), shown, size_, TextAnchor::MiddleCenter);
    return b;
}

Button& ScreenKit::pictureButton(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                                 const std::string& sprite, ObjectId target, const char* operation, MessageArg arg,
                                 std::initializer_list<Key> keys) {
    GameObject& o = rect(name, parent, anchor, pos, size);
    image(o, sprite, true);
    auto& b = o.addComponent<Button>();
    wire(b, target, operation, arg);
    o.addComponent<ButtonSound>();
    o.addComponent<CheckMouseOverUI>();
    // No keys means no ButtonKey, and the check keeps begin() from being read on an empty list.
    // Keys after the second are not bound.
    if (keys.size() > 0) {
        auto& k = o.addComponent<ButtonKey>();
        k.key = *keys.begin();
        if (keys.size() > 1) k.alternate = *(keys.begin() + 1);
    }
    return b;
}

Button& ScreenKit::captioned(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                             const std::string& caption, ObjectId target, const char* operation,
                             std::initializer_list<Key> keys, MessageArg arg) {
    Button& b = pictureButton(name, parent, anchor, pos, size, "panel_button", target, operation, arg, keys);
    // pictureButton adds a plain picture, so it is switched to sliced here to let the rounded
    // sprite stretch. The component is there because that call has just added it.
    b.getComponent<Image>()->type = ImageType::Sliced;
    // The caption takes 42% of the height, cut to a whole number: 76 gives 31, 56 gives 23. It is
    // made before the key names, so a search in creation order meets it first, as caption() needs.
    text(stretch("Text", b.gameObject()), caption, int(size.y * 0.42f), TextAnchor::MiddleCenter, Color::white(), true);
    if (keys.size() > 0) {
        std::string names;
        for (Key k : keys)
            names += (names.empty() ? "" : " / ") + std::string(keyName(k));
        // Hangs below the button: the 22-high line ends 24 under the bottom edge, which leaves a
        // gap of 2. Callers near the screen's bottom must leave room for it.
        label("Keys", b.gameObject(), kBottom, {0.f, -24.f}, {size.x + 80.f, 22.f}, names, 16, TextAnchor::MiddleCenter,
              Color{0.85f, 0.9f, 1.f, 0.85f});
    }
    return b;
}

Text* ScreenKit::caption(Button& button) {
    // A plain pictureButton has no text, so check the result before use.
    return button.gameObject().getComponentInChildren<Text>(true);
}

void ScreenKit::wire(Button& b, ObjectId target, const char* operation, MessageArg arg) {
    // The listener holds the engine pointer and not this kit, which may be gone by the first
    // click. It also keeps operation as a bare pointer, so pass a string literal or something that
    // lives as long as the button.
    Engine* engine = &engine_;
    const ObjectId self = b.gameObject().id();
    b.onClick.addListener([engine, self, target, operation, arg] {
        GameObject* to = engine->resolve(target);
        // The target is looked up anew at each click, and a count above zero means something
        // answered. The two failures read differently in the log: "does not answer" when the
        // object exists, "no object for" when it is gone.
        if (to && to->sendMessage(Name(operation), arg) > 0) return;
        GameObject* from = engine->resolve(self);
        engine->log().error("button \"" + (from ? from->name() : std::string("?")) +
                            "\": " + (to ? "\"" + to->name() + "\" does not answer" : std::string("no object for")) +
                            " \"" + operation + "\"");
    });
}

} // namespace ns
