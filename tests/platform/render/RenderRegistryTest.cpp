/*
 * Checks that the registry's lists of renderers and cameras match what a full walk over the
 * engine's objects would give. One test applies random edits and compares both lists with the walk
 * after each edit. The others follow set sequences: leaving a scene, moving the main camera tag
 * around, and changing camera depth. Destruction takes effect during a frame, so the tests run one
 * after each destroy call before they look again.
 */
#include "platform/render/RenderRegistry.h"

#include "platform/Registries.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ns::Camera;
using ns::Engine;
using ns::GameObject;
using ns::MeshRenderer;
using ns::RenderRegistry;

// What the renderer used to find by walking every object: enabled components on active objects, in the
// objects' creation order, then in their order on the object.
template <class T> std::vector<T*> walk(const Engine& engine) {
    std::vector<T*> out;
    for (T* c : engine.findObjectsOfType<T>())
        if (c->enabled()) out.push_back(c);
    return out;
}

// The list is chosen by a pointer to member, so one helper serves renderers and cameras alike. An
// engine with no registry yet counts as an empty list, which must equal an empty walk.
template <class T> std::vector<T*> listed(Engine& engine, ns::ComponentRegistry<T> RenderRegistry::*list) {
    const RenderRegistry* r = RenderRegistry::find(engine);
    if (!r) return {};
    return (r->*list).items();
}

TEST(RenderRegistry, ListsWhatAWalkOverEveryObjectFindsThroughRandomChanges) {
    Engine engine;
    [[maybe_unused]] const bool registries = nstest::installRegistries(engine);
    // The fixed seed makes a failing step repeatable.
    ns::Random rng(12345);
    std::vector<ns::ObjectId> ids;
    // Ids of destroyed objects stay in the list and resolve to null, so a few draws are made
    // before giving up. Callers must handle a null result, which is certain while the list is
    // empty.
    auto pick = [&]() -> GameObject* {
        for (int tries = 0; tries < 8 && !ids.empty(); ++tries)
            if (GameObject* o = engine.resolve(ids[static_cast<std::size_t>(rng.range(0, int(ids.size())))])) return o;
        return nullptr;
    };
    for (int step = 0; step < 1500; ++step) {
        // The upper bound is exclusive, so the draw is 0 to 8. Creation has two of the nine values
        // and outright destruction one, which lets the population grow.
        const int op = rng.range(0, 9);
        GameObject* o = pick();
        switch (op) {
        case 0:
        case 1: {
            // One draw in three hangs the new object under the picked one, so later activity
            // changes and destruction also reach through parents. A null pick makes a root object.
            GameObject& made = engine.createObject(std::to_string(step), rng.range(0, 3) == 0 ? o : nullptr);
            ids.push_back(made.id());
            if (rng.range(0, 2)) made.addComponent<MeshRenderer>();
            break;
        }
        case 2:
            // A renderer or a camera added to an older object lands between the newer ones' in the walk.
            if (o) {
                if (rng.range(0, 4) == 0)
                    o->addComponent<Camera>();
                else
                    o->addComponent<MeshRenderer>();
            }
            break;
        case 3:
        case 4:
            // Each renderer is flipped with an even chance, so one object can end up with some
            // enabled and some not.
            if (o)
                for (auto* r : o->getComponents<MeshRenderer>())
                    if (rng.range(0, 2)) r->setEnabled(!r->enabled());
            break;
        case 5:
            if (o) o->setActive(!o->activeSelf());
            break;
        case 6:
            if (o && rng.range(0, 2)) {
                engine.destroy(o);
                engine.frame(0.02f);
            }
            break;
        case 7:
            // The copy joins the pool, so later steps can change, copy or destroy it in turn.
            if (o) ids.push_back(engine.instantiate(*o).id());
            break;
        case 8:
            if (o)
                if (auto* r = o->getComponent<MeshRenderer>(); r && rng.range(0, 3) == 0) {
                    // Only the component goes; the object stays and may be given a new renderer
                    // later.
                    engine.destroy(*r);
                    engine.frame(0.02f);
                }
            break;
        }
        // Order counts as well as content. Comparing after each step makes the failure name the
        // edit that first broke the match.
        ASSERT_EQ(listed(engine, &RenderRegistry::meshRenderers), walk<MeshRenderer>(engine)) << "step " << step;
        ASSERT_EQ(listed(engine, &RenderRegistry::cameras), walk<Camera>(engine)) << "step " << step;
    }
    // Guards against a run in which both sides agreed merely because nothing was left to list.
    ASSERT_FALSE(walk<MeshRenderer>(engine).empty());
}

TEST(RenderRegistry, EmptiesWhenTheSceneIsLeft) {
    Engine engine;
    [[maybe_unused]] const bool registries = nstest::installRegistries(engine);
    engine.scenes().add("A", [](Engine& e) {
        e.createObject("Cam").addComponent<Camera>();
        e.createObject("Box").addComponent<MeshRenderer>();
    });
    engine.scenes().add("B", [](Engine& e) { e.createObject("Empty"); });
    engine.scenes().loadSceneNow("A");
    ASSERT_NE(RenderRegistry::find(engine), nullptr);
    EXPECT_EQ(RenderRegistry::find(engine)->meshRenderers.size(), 1u);
    EXPECT_EQ(Camera::allCameras(engine).size(), 1u);
    // Scene B has no renderer or camera, so anything still listed would be a pointer to an object
    // of the scene just left.
    engine.scenes().loadSceneNow("B");
    EXPECT_TRUE(RenderRegistry::find(engine)->meshRenderers.empty());
    EXPECT_TRUE(Camera::allCameras(engine).empty());
}

TEST(RenderRegistry, MainCameraFollowsTagsEnablingAndDestruction) {
    Engine engine;
    [[maybe_unused]] const bool registries = nstest::installRegistries(engine);
    Camera& a = engine.createObject("A").addComponent<Camera>();
    Camera& b = engine.createObject("B").addComponent<Camera>();
    EXPECT_EQ(Camera::main(engine), nullptr);
    b.gameObject().setTag("MainCamera"); // found in the same frame, though none was before
    EXPECT_EQ(Camera::main(engine), &b);
    // B was already found in this frame, so the test makes no claim about A until a frame has
    // passed.
    a.gameObject().setTag("MainCamera");
    engine.frame(0.02f);
    EXPECT_EQ(Camera::main(engine), &a); // the first in creation order, from the next frame on
    a.gameObject().setTag("Untagged");
    EXPECT_EQ(Camera::main(engine), &b); // losing its tag hands over at once
    // A lost its tag above, so no enabled tagged camera remains and the answer is null rather than
    // some other camera.
    b.setEnabled(false);
    EXPECT_EQ(Camera::main(engine), nullptr);
    b.setEnabled(true);
    EXPECT_EQ(Camera::main(engine), &b);
    engine.destroy(b.gameObject());
    engine.frame(0.02f);
    EXPECT_EQ(Camera::main(engine), nullptr);
}

// Depth is a plain field, so writing it tells nobody, and the order has to come from the values at
// the time of the call. B leads with 0 against 1, then A leads with 1 against 2.
TEST(RenderRegistry, CamerasByDepthFollowADepthChange) {
    Engine engine;
    [[maybe_unused]] const bool registries = nstest::installRegistries(engine);
    Camera& a = engine.createObject("A").addComponent<Camera>();
    Camera& b = engine.createObject("B").addComponent<Camera>();
    a.depth = 1.f;
    EXPECT_EQ(Camera::allCameras(engine), (std::vector<Camera*>{&b, &a}));
    b.depth = 2.f;
    EXPECT_EQ(Camera::allCameras(engine), (std::vector<Camera*>{&a, &b}));
}

} // namespace
