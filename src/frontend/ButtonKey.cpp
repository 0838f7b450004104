#include "frontend/ButtonKey.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace ns {

bool ButtonKey::reachable() const {
    auto* button = getComponent<Button>();
    if (!button || !button->interactable || !button->isActiveAndEnabled()) return false;
    // A dialog put away at scale 0 stays active but cannot be seen, nor pressed.
    const Vec3 s = transform().lossyScale();
    return s.x > 0.01f && s.y > 0.01f;
}

void ButtonKey::update() {
    auto* keys = engine().system<KeyInput>();
    if (!keys) return;
    const bool pressed =
        (key != Key::Unknown && keys->keyDown(key)) || (alternate != Key::Unknown && keys->keyDown(alternate));
    if (pressed && reachable()) getComponent<Button>()->onClick.invoke();
}

std::string ButtonKey::keyLabel() const {
    const std::string_view name = keyName(key);
    std::string label;
    label.reserve(name.size() + 2);
    label.push_back('[');
    label.append(name);
    label.push_back(']');
    return label;
}

} // namespace ns
