// Draws the loaded scene: every enabled camera by depth into its viewport with its clear flags, the skybox,
// the mesh renderers (vertex colour x material colour x texture at its offset) lit by the sun and the
// ambient light, with exponential-squared fog, opaque renderers front to back and then transparent ones
// back to front. Needs a current GL context; a steady frame allocates nothing.
#pragma once

#include "platform/render/Material.h"
#include "platform/window/GlProgram.h"
#include "platform/window/Mat4.h"
#include "platform/window/MeshCache.h"

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ns {

class Camera;
class Engine;
class Log;
class MeshRenderer;
class RenderSettings;
class TextureSet;

class SceneRenderer {
public:
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        long long triangles = 0;
        // Renderers left out because they were outside a camera's view.
        int culled = 0;
    };

    // `textures` and `log` (which gets the lines about unknown skyboxes and malformed meshes) must outlive
    // the renderer.
    SceneRenderer(TextureSet& textures, Log& log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // A skybox material RenderSettings::skybox can name: its texture (a vertical gradient, bottom to top, or
    // a panorama) tinted by its colour, or without a texture a sky graded from its colour. Replaces one of
    // the same name.
    void addSkybox(MaterialRef material);
    bool hasSkybox(const std::string& name) const { return skyboxes_.count(name) != 0; }

    // Draws every camera of the engine's scene into the current framebuffer of widthPx x heightPx.
    void render(Engine& engine, int widthPx, int heightPx);

    const Stats& stats() const { return stats_; }
    MeshCache& meshes() { return meshes_; }

private:
    struct Draw {
        const MeshRenderer* renderer;
        const MeshCache::Entry* mesh;
        Material* material;
        Mat4 model;
        float normal[9];
        Vec3 worldCenter;
        float worldRadius;
        float depth; // along the current camera's forward axis
    };

    void collect(Engine& engine);
    void drawCamera(Engine& engine, const Camera& camera, const RenderSettings& rs, int widthPx, int heightPx);
    void drawSky(const Camera& camera, const Material& sky, float aspect);
    void drawList(std::vector<Draw*>& list);

    TextureSet& textures_;
    Log& log_;
    MeshCache meshes_;
    std::unique_ptr<GlProgram> skyProgram_;
    GLuint skyVao_ = 0;
    std::unordered_map<std::string, MaterialRef> skyboxes_;
    std::unordered_set<std::string> warnedSkies_;
    std::unordered_set<std::string> brokenMeshes_; // errors already logged
    std::vector<Draw> draws_;
    std::vector<Draw*> opaque_;
    std::vector<Draw*> transparent_;
    std::vector<Camera*> cameras_;
    Stats stats_;
    std::uint64_t frames_ = 0;

    struct MeshUniforms {
        GLint model, viewProj, normalMat, color, texOffset, tex, sunDir, sunColor, ambient, camPos, camForward,
            fogColor, fogDensity;
    };
    struct MeshVariant {
        std::unique_ptr<GlProgram> program;
        MeshUniforms u{};
    };
    static constexpr int kFogVariant = 1;
    static constexpr int kTexturedVariant = 2;
    MeshVariant variants_[4];
    int fogVariant_ = 0; // of the camera being drawn
    struct SkyUniforms {
        GLint right, up, forward, extent, color, tex, textured;
    } su_{};
};

} // namespace ns
