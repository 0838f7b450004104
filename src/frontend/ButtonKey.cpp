#include "frontend/ButtonKey.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace ns {

bool ButtonKey::reachable() const {
    auto* button = getComponent<Button>();
    if (!button || !button->interactable || !button->isActiveAndEnabled()) return false;
    // A dialog put away at scale 0 stays active but cannot be seen, nor pressed.
    const Vec3 s = transform().lossyScale();
    if (s.x <= 0.01f || s.y <= 0.01f) return false;
    // A panel drawn over the button (a dialog, a reward panel) takes the key as it would take the finger.
    auto* events = engine().system<EventSystem>();
    auto* rt = getComponent<RectTransform>();
    if (!events || !rt) return true;
    const Rect r = rt->screenRect();
    for (GameObject* hit = events->raycast({r.x + r.width * 0.5f, r.y + r.height * 0.5f}); hit;
         hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr)
        if (hit == &gameObject()) return true;
    return false;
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
