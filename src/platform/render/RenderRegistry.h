// What the scene renderer draws, kept as components come and go: the live cameras and mesh renderers in
// the order a walk over the objects would find them (ComponentRegistry), and the main camera found once a
// frame. Made by the first camera or renderer enabled in an engine.
#pragma once

#include "platform/core/System.h"
#include "platform/render/ComponentRegistry.h"

#include <cstdint>
#include <vector>

namespace ns {

class Camera;
class Engine;
class MeshRenderer;

class RenderRegistry : public System {
public:
    // The engine's registry, made on first use.
    static RenderRegistry& of(Engine& engine);
    // nullptr while no camera or renderer has been enabled in the engine.
    static const RenderRegistry* find(const Engine& engine);

    ComponentRegistry<Camera> cameras;
    ComponentRegistry<MeshRenderer> meshRenderers;

    // The live cameras, lowest depth first (ties: creation order). Sorted again only when a camera came or
    // went, or a depth changed.
    const std::vector<Camera*>& camerasByDepth() const;
    // The first live camera tagged "MainCamera": looked up once a frame (and again when the cameras change or
    // that one loses its tag or goes), or nullptr.
    Camera* mainCamera() const;

private:
    mutable std::vector<Camera*> byDepth_;
    mutable std::vector<float> depths_;
    mutable std::uint64_t byDepthVersion_ = ~0ull;
    mutable Camera* main_ = nullptr;
    mutable std::int64_t mainFrame_ = -1;
    mutable std::uint64_t mainVersion_ = ~0ull;
};

} // namespace ns
