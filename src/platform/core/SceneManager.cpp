/*
 * Keeps an indexed list of scene builders and turns load requests into scene changes in two
 * phases. Both loadScene overloads check their argument and pass an index to request(), which only
 * records it in pending_ and runs the request hooks. The change itself happens in applyPending(),
 * which hands the index to load() to unload, build and announce the scene. loadSceneNow() runs
 * both phases back to back.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"

#include <stdexcept>

namespace ns {

void SceneManager::add(std::string name, Builder builder) {
    if (name.empty()) throw std::invalid_argument("SceneManager::add: a scene needs a name");
    if (!builder) throw std::invalid_argument("SceneManager::add: scene \"" + name + "\" has no builder");
    if (indexOf(name) >= 0) throw std::invalid_argument("SceneManager::add: scene \"" + name + "\" is already listed");
    scenes_.push_back({std::move(name), std::move(builder)});
}

void SceneManager::replace(std::string name, Builder builder) {
    const int at = indexOf(name);
    // An unlisted name goes through add(), which makes the empty-name and empty-builder checks, so
    // the builder is tested here only for a listed scene.
    if (at < 0) return add(std::move(name), std::move(builder));
    if (!builder) throw std::invalid_argument("SceneManager::replace: scene \"" + name + "\" has no builder");
    scenes_[std::size_t(at)].builder = std::move(builder);
}

const std::string& SceneManager::sceneName(std::size_t index) const {
    if (index >= scenes_.size())
        throw std::out_of_range("SceneManager::sceneName: no scene at index " + std::to_string(index) + " (" +
                                std::to_string(scenes_.size()) + " listed)");
    return scenes_[index].name;
}

int SceneManager::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::loadScene(std::string_view name) {
    const int index = indexOf(name);
    if (index < 0) {
        engine_.log().error("Scene \"" + std::string(name) + "\" couldn't be loaded: it is not in the scene list");
        // Iterates over a copy because a hook that registers another one may reallocate the vector
        // being walked.
        const auto hooks = unknownHooks_;
        for (const auto& h : hooks)
            h(std::string(name));
        return false;
    }
    return request(index);
}

bool SceneManager::loadScene(int index) {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) {
        engine_.log().error("Scene with build index " + std::to_string(index) +
                            " couldn't be loaded: the scene list has " + std::to_string(scenes_.size()) + " scenes");
        return false;
    }
    return request(index);
}

bool SceneManager::request(int index) {
    // Overwrites any earlier request, and is set before the hooks run so that pendingScene()
    // already reports this scene to them.
    pending_ = index;
    // Copy: a hook may add hooks.
    const auto hooks = requestHooks_;
    for (const auto& h : hooks)
        h(scenes_[static_cast<std::size_t>(index)].name);
    return true;
}

bool SceneManager::loadSceneNow(std::string_view name) {
    if (engine_.inFrame())
        throw std::logic_error("SceneManager::loadSceneNow(\"" + std::string(name) +
                               "\") inside a frame; use loadScene");
    if (!loadScene(name)) return false;
    applyPending();
    return true;
}

std::optional<std::string> SceneManager::pendingScene() const {
    if (pending_ < 0) return std::nullopt;
    return scenes_[static_cast<std::size_t>(pending_)].name;
}

void SceneManager::applyPending() {
    if (pending_ < 0) return;
    const int index = pending_;
    // Cleared before loading, so a request made by the builder or a loaded hook is kept for the
    // next applyPending() instead of being wiped afterwards.
    pending_ = -1;
    load(index);
}

void SceneManager::load(int index) {
    const Scene& scene = scenes_[static_cast<std::size_t>(index)];
    engine_.unloadScene();
    // Name and index are set after the unload but before the builder runs, so the builder already
    // sees its own scene as the active one.
    activeName_ = scene.name;
    activeIndex_ = index;
    engine_.beginBuild();
    try {
        scene.builder(engine_);
    } catch (const std::exception& e) {
        // On a std::exception the build is still closed with endBuild() before the rethrow; the
        // flush and the loaded hooks below are skipped.
        engine_.log().error("Scene \"" + scene.name + "\" failed to build: " + e.what());
        engine_.endBuild();
        throw;
    }
    engine_.endBuild();
    // Objects that removed themselves in awake (a second copy of a kept singleton) go before they start.
    engine_.flushDestroyed();
    const auto hooks = loadedHooks_;
    for (const auto& h : hooks)
        h(scene.name);
}

} // namespace ns
