// Draws the loaded scene: every enabled camera by depth into its viewport with its clear flags, the skybox,
// the mesh renderers (vertex colour x material colour x texture at its offset) lit by the sun and the
// ambient light, with the sun's shadows (high quality), the weather on the surfaces, lamps' glow and
// exponential-squared fog, opaque renderers front to back and then transparent ones back to front.
// Needs a current GL context; a steady frame allocates nothing.
#pragma once

#include "platform/render/Material.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GraphicsQuality.h"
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
class MultisampleTarget;
class PostAntialias;
class RenderSettings;
class ShadowMap;
class TextureSet;

class SceneRenderer {
public:
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        long long triangles = 0;
        // Renderers left out because they were outside a camera's view.
        int culled = 0;
        // Of drawCalls, those drawing casters into the sun's shadow map.
        int shadowDrawCalls = 0;
        // Rows of the sky's grid drawn (of skyGridRows() a camera), and of those the ones drawn before the
        // meshes over only what the scene's ground leaves to the sky.
        int skyRows = 0;
        int skyRowsFirst = 0;
    };
    static constexpr int skyGridRows() { return kSkyRows; }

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

    // High: shadows from the sun, smooth edges (multisampled, or smoothed after drawing on a software
    // renderer), anisotropic filtering; low: blob shadows (MeshRenderer::blobShadow), and edges smoothed
    // only where soft lines (MeshRenderer::softLines) are laid over them or stand in for them.
    // High until set.
    void setQuality(GraphicsQuality quality);
    GraphicsQuality quality() const { return quality_; }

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
        // The camera is inside its bounds (the land, the ground along the track): drawn after the rest.
        bool surrounds;
    };

    void collect(Engine& engine);
    void drawCamera(Engine& engine, const Camera& camera, const RenderSettings& rs, int widthPx, int heightPx);
    // Rows [firstRow, firstRow + rowCount) of the sky's grid; `tested`: against the depth of what is drawn,
    // so it fills only what the meshes left uncovered.
    void drawSky(const Camera& camera, const Material& sky, float aspect, int firstRow, int rowCount, bool tested);
    void drawList(std::vector<Draw*>& list);
    // What every mesh and line program takes from the camera being drawn.
    struct CameraLight {
        Mat4 viewProj;
        Vec3 camPos, forward, sunDir, sunColor;
        const RenderSettings* settings;
    };
    // The soft lines in lines_, blended over what is drawn (after the sky, before the transparent meshes).
    void drawLines(const CameraLight& light, const Mat4& proj, bool fog, int widthPx, int heightPx);
    void drawShadows(const Vec3& camPos, const Vec3& forward, float tanX, float tanY, const Vec3& sunDir);

    // Shadows are drawn this far out from the camera, on a map of this many texels a side.
    static constexpr float kShadowDistance = 60.f;
    // Where they have faded out altogether (the shader fades them out over the last quarter).
    static constexpr float kShadowFade = kShadowDistance * 1.2f;
    static constexpr int kShadowMapSize = 2048;
    static constexpr int kSoftwareShadowMapSize = 1024;
    static constexpr int kSamples = 4;
    static constexpr float kAnisotropy = 8.f;

    TextureSet& textures_;
    Log& log_;
    MeshCache meshes_;
    // The sky's grid (kSkyColumns x kSkyRows cells over the viewport) and the colours at its corners.
    static constexpr int kSkyColumns = 8;
    static constexpr int kSkyRows = 32;
    GLuint skyVao_ = 0;
    GLuint skyIndices_ = 0;
    GLuint skyColors_ = 0;
    std::vector<Vec3> skyCorners_;
    std::unordered_map<std::string, MaterialRef> skyboxes_;
    std::unordered_set<std::string> warnedSkies_;
    std::unordered_set<std::string> brokenMeshes_; // errors already logged
    std::vector<Draw> draws_;
    std::vector<Draw*> opaque_;
    std::vector<Draw*> transparent_;
    std::vector<Draw*> lines_;
    std::vector<Camera*> cameras_;
    Stats stats_;
    std::uint64_t frames_ = 0;

    struct MeshUniforms {
        GLint model, viewProj, normalMat, color, texOffset, tex, sunDir, sunColor, ambient, camPos, camForward,
            fogColor, fogDensity, hazeColor, hazeDensity, glow, weather, shadowMatrix, shadowFade, shadowMap,
            shadowTexel, shadowLift;
    };
    static MeshUniforms meshUniforms(const GlProgram& program);
    static void setCameraUniforms(const MeshUniforms& u, const CameraLight& light);
    // One renderer's mesh, with its matrix and material, through the program in use.
    void drawOne(const MeshUniforms& u, const Draw& d);
    struct MeshVariant {
        std::unique_ptr<GlProgram> program;
        MeshUniforms u{};
    };
    static constexpr int kFogVariant = 1;
    static constexpr int kTexturedVariant = 2;
    static constexpr int kShadowVariant = 4;
    static constexpr int kVariants = 8;
    MeshVariant variants_[kVariants];
    // Soft lines, without fog (0) and with it (1).
    struct LineVariant {
        std::unique_ptr<GlProgram> program;
        MeshUniforms u{};
        GLint halfViewport = -1, focal = -1;
    } lineVariants_[2];
    bool smoothed_ = false; // this frame's edges are smoothed (multisampled or smoothed after drawing)
    int baseVariant_ = 0;   // fog and shadow, of the camera being drawn
    Vec3 shadowEye_;        // where the shadows fade out from
    bool lampsLit_ = false;
    GraphicsQuality quality_ = GraphicsQuality::High;
    bool software_ = false; // the GL renderer is a software one
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<MultisampleTarget> multisample_;
    std::unique_ptr<PostAntialias> post_;
    GLuint sceneFramebuffer_ = 0; // what the cameras draw into this frame
    std::unique_ptr<GlProgram> skyProgram_;
};

} // namespace ns
