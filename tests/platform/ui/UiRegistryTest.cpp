/*
 * Drives a scene at random and checks after each step that the registry's lists equal those of a
 * plain walk over the engine's objects. Each of the 800 steps creates, extends, toggles or
 * destroys something. Both lists are then compared as vectors, so a wrong order fails as well as a
 * missing or stale entry. The seed is fixed, so a failing step number can be reached again.
 */
#include "platform/ui/UiRegistry.h"

#include "platform/Registries.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OverlayImage.h"
#include "platform/ui/OverlayText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ns::Component;
using ns::Engine;
using ns::GameObject;

// The old walk: enabled overlays (images and texts mixed) and canvases on active objects, object by object.
std::vector<Component*> walkOverlays(const Engine& engine) {
    std::vector<Component*> out;
    for (GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (c->enabled() && (dynamic_cast<ns::OverlayImage*>(c.get()) || dynamic_cast<ns::OverlayText*>(c.get())))
                out.push_back(c.get());
    }
    return out;
}

std::vector<ns::Canvas*> walkCanvases(const Engine& engine) {
    std::vector<ns::Canvas*> out;
    for (ns::Canvas* c : engine.findObjectsOfType<ns::Canvas>())
        if (c->enabled()) out.push_back(c);
    return out;
}

TEST(UiRegistry, ListsOverlaysAndCanvasesAsAWalkFindsThem) {
    Engine engine;
    [[maybe_unused]] const bool registries = nstest::installRegistries(engine);
    ns::Random rng(777);
    // Ids of destroyed objects stay in this list, so resolving one can give null; the cases below
    // check for it.
    std::vector<ns::ObjectId> ids;
    for (int step = 0; step < 800; ++step) {
        GameObject* o = ids.empty() ? nullptr : engine.resolve(ids[std::size_t(rng.range(0, int(ids.size())))]);
        switch (rng.range(0, 7)) {
        case 0:
            // Zero out of 0, 1 and 2 picks o as the parent, so some objects form hierarchies and
            // setActive reaches children too.
            ids.push_back(engine.createObject(std::to_string(step), rng.range(0, 3) ? nullptr : o).id());
            break;
        case 1:
            if (o) o->addComponent<ns::OverlayImage>();
            break;
        case 2:
            if (o) o->addComponent<ns::OverlayText>();
            break;
        case 3:
            if (o && rng.range(0, 2)) o->addComponent<ns::Canvas>();
            break;
        case 4:
            if (o && !o->components().empty()) {
                Component& c = *o->components()[std::size_t(rng.range(0, int(o->components().size())))];
                c.setEnabled(!c.enabled());
            }
            break;
        case 5:
            if (o) o->setActive(!o->activeSelf());
            break;
        case 6:
            if (o) {
                engine.destroy(o);
                // The frame runs before the lists are compared, so the walk and the registry are
                // both read after the destruction.
                engine.frame(0.02f);
            }
            break;
        }
        const ns::UiRegistry* r = ns::UiRegistry::find(engine);
        // With no registry found, the walk must find nothing either.
        ASSERT_EQ(r ? r->overlays.items() : std::vector<Component*>{}, walkOverlays(engine)) << "step " << step;
        ASSERT_EQ(r ? r->canvases.items() : std::vector<ns::Canvas*>{}, walkCanvases(engine)) << "step " << step;
    }
    // Guards against a run in which both sides were empty throughout.
    ASSERT_FALSE(walkOverlays(engine).empty());
}

} // namespace
