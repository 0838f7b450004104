/*
 * Keeps one list of painter functions per engine and hands it out without running them.
 */
#include "platform/ui/UiPictures.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace ns {

UiPictures& UiPictures::of(Engine& engine) {
    if (auto* p = engine.system<UiPictures>()) return *p;
    return engine.addSystem<UiPictures>();
}

const UiPictures* UiPictures::find(const Engine& engine) {
    return engine.system<UiPictures>();
}

// Null is ignored and duplicates are found by function pointer, so painters keep their first-added
// order.
void UiPictures::add(Painter painter) {
    if (painter && std::find(painters_.begin(), painters_.end(), painter) == painters_.end())
        painters_.push_back(painter);
}

} // namespace ns
