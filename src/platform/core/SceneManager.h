// The build list of named scenes and the pending scene load of one Engine.
//
// A scene is a builder that makes its objects: engine.scenes().add("Level1", [](Engine& e) { ... }).
// loadScene(name | index) takes effect at the end of the current frame (the last request of a frame wins);
// outside a frame it takes effect at the end of the next one, or at once with loadSceneNow. Loading
// destroys every object not kept with dontDestroyOnLoad (their delayed calls and routines go with them),
// tells the systems onSceneUnloaded, runs the builder, then awake and onEnable of the new active objects.
// An unknown name or index logs an error naming it and changes nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

class Engine;

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;
    using Hook = std::function<void(const std::string& sceneName)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // Appends a scene to the build list; its index is its position. A duplicate or empty name, or an
    // empty builder, throws std::invalid_argument naming it.
    void add(std::string name, Builder builder);
    // Gives a listed scene another builder (it keeps its index), or appends it when it is not listed.
    void replace(std::string name, Builder builder);
    std::size_t sceneCount() const { return scenes_.size(); }
    const std::string& sceneName(std::size_t index) const; // throws std::out_of_range
    // -1 when the build list has no such scene.
    int indexOf(std::string_view name) const;

    // Requests a load at the end of the frame; returns false (and logs an error) for an unknown scene.
    bool loadScene(std::string_view name);
    bool loadScene(int index);
    // Loads at once. Only outside Engine::frame (start-up, tests); inside one it throws std::logic_error.
    bool loadSceneNow(std::string_view name);

    // Name and build index of the loaded scene ("" and -1 before the first load).
    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }
    // The scene a request is waiting to load, if any.
    std::optional<std::string> pendingScene() const;

    // Called when a load is requested (before it happens), and after a scene is built and awake.
    void onLoadRequested(Hook hook) { requestHooks_.push_back(std::move(hook)); }
    void onSceneLoaded(Hook hook) { loadedHooks_.push_back(std::move(hook)); }
    // Called when a load is asked for by a name the build list does not have (after the error is logged);
    // nothing loads. Lets the headless runner see a level ask for a result screen that is not built.
    void onUnknownSceneRequested(Hook hook) { unknownHooks_.push_back(std::move(hook)); }

private:
    friend class Engine;
    struct Scene {
        std::string name;
        Builder builder;
    };
    bool request(int index);
    // Runs the pending load, if any (the Engine calls it at the end of a frame).
    void applyPending();
    void load(int index);

    Engine& engine_;
    std::vector<Scene> scenes_;
    std::vector<Hook> requestHooks_;
    std::vector<Hook> loadedHooks_;
    std::vector<Hook> unknownHooks_;
    std::string activeName_;
    int activeIndex_ = -1;
    int pending_ = -1;
};

} // namespace ns
