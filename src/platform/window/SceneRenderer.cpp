#include "platform/window/SceneRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkyCover.h"
#include "platform/window/MultisampleTarget.h"
#include "platform/window/PostAntialias.h"
#include "platform/window/ShadowMap.h"
#include "platform/window/TextureSet.h"

#include <algorithm>
#include <cmath>

namespace ns {

namespace {

// Lighting per vertex: the art is flat-shaded (a face's corners share its normal), so this is exact there
// and leaves the software renderer's per-pixel work to the texture and the fog. Fog and texturing are
// compiled in or out (four variants) rather than branched on per pixel.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uColor;
uniform vec3 uSunDir;   // towards the sun
uniform vec3 uSunColor; // colour x intensity; black without a sun
uniform vec3 uAmbient;
uniform vec3 uGlow;
uniform vec2 uWeather;  // snow cover, wetness
#if SHADOW
out vec4 vAmbient; // what the surface shows without the sun (and its glow)
out vec3 vSun;     // what the sun adds where it reaches
#else
out vec4 vLit; // with no shadow to take the sun away, the two are added here once, not per pixel
#endif
#if TEXTURED
uniform vec2 uTexOffset;
out vec2 vUv;
#endif
#if FOG
uniform vec3 uCamPos;
uniform vec3 uCamForward;
out float vDepth;
#endif
#if SHADOW
uniform mat4 uShadowMatrix;
uniform vec4 uShadowFade; // camera position, distance where shadows have faded out
uniform float uShadowLift; // metres along the normal the lookup starts from, so a face never shadows itself
out vec4 vShadow;         // map coordinates, and how strongly the shadow shows
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vec3 n = normalize(uNormalMat * aNormal);
    vec4 base = aColor * uColor;
    // Snow settles and rain wets what faces the sky.
    float sky = smoothstep(0.2, 0.55, n.y);
    base.rgb = mix(base.rgb, vec3(0.93, 0.95, 0.98), uWeather.x * sky);
    base.rgb *= 1.0 - 0.38 * uWeather.y * sky;
    vec3 ambient = base.rgb * uAmbient + uGlow;
    vec3 sun = base.rgb * uSunColor * max(dot(n, uSunDir), 0.0);
#if SHADOW
    vAmbient = vec4(ambient, base.a);
    vSun = sun;
#else
    vLit = vec4(ambient + sun, base.a);
#endif
#if TEXTURED
    vUv = aUv + uTexOffset;
#endif
#if FOG
    // Fog by depth along the view: linear across a triangle, so exact however large the triangle.
    vDepth = dot(w.xyz - uCamPos, uCamForward);
#endif
#if SHADOW
    vShadow.xyz = (uShadowMatrix * vec4(w.xyz + n * uShadowLift, 1.0)).xyz;
    vShadow.w = 1.0 - smoothstep(0.75, 1.0, length(w.xyz - uShadowFade.xyz) / uShadowFade.w);
#endif
    gl_Position = uViewProj * w;
}
)";

// The fog both the mesh and the line pixels take, by their depth along the view.
const char* kFogFs = R"(
#if FOG
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uHazeColor;
uniform float uHazeDensity;
in float vDepth;
vec3 fogged(vec3 c) {
    float d = uFogDensity * vDepth;
    c = mix(uFogColor, c, exp(-d * d));
    return mix(uHazeColor, c, exp(-uHazeDensity * vDepth));
}
#endif
)";

const char* kMeshFs = R"(
out vec4 fragColor;
#if TEXTURED
uniform sampler2D uTex;
in vec2 vUv;
#endif
#if SHADOW
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
in vec4 vAmbient;
in vec3 vSun;
in vec4 vShadow;
#else
in vec4 vLit;
#endif
void main() {
#if SHADOW
    vec3 sun = vSun;
    // Four offset lookups, each itself a 2 x 2 comparison: a soft edge (one lookup on a software renderer).
#if SHADOW_TAPS == 1
    float lit = 4.0 * texture(uShadowMap, vShadow.xyz);
#else
    vec2 o = vec2(uShadowTexel * 0.75, uShadowTexel * 0.25);
    float lit = texture(uShadowMap, vShadow.xyz + vec3(o.x, o.y, 0.0)) +
                texture(uShadowMap, vShadow.xyz + vec3(-o.y, o.x, 0.0)) +
                texture(uShadowMap, vShadow.xyz + vec3(-o.x, -o.y, 0.0)) +
                texture(uShadowMap, vShadow.xyz + vec3(o.y, -o.x, 0.0));
#endif
    sun *= mix(1.0, lit * 0.25, vShadow.w);
    vec4 c = vec4(vAmbient.rgb + sun, vAmbient.a);
#else
    vec4 c = vLit;
#endif
#if TEXTURED
    c *= texture(uTex, vUv);
#endif
#if FOG
    c.rgb = fogged(c.rgb);
#endif
    fragColor = c;
}
)";

// Soft lines (SoftLines): each point's two vertices are pushed apart on the screen, across the line's way
// on, to its half width in pixels (never under half a pixel) plus one pixel where it fades out; the pixels
// then take as much of the line's colour as the line covers of them. Lit like the mesh shader, as a surface
// turned by the line's tilt from facing up. Their depth is the line's: a line's fading side shows only over
// what lies behind it, so a line smooths an edge from the nearer of the two surfaces that meet there.
const char* kLineVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal; // the way on along the line
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;     // tilt (radians about the way on), half width in metres by side
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uGlow;
uniform vec2 uWeather;
uniform vec2 uHalfViewport; // pixels
uniform float uFocal;       // pixels a metre spans at unit depth
out vec4 vLit;
noperspective out float vAcross; // pixels from the middle of the line
noperspective out float vHalf;   // its half width in pixels
#if FOG
uniform vec3 uCamPos;
uniform vec3 uCamForward;
out float vDepth;
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vec4 c = uViewProj * w;
    vec3 along = normalize(mat3(uModel) * aNormal);
    vec3 up = normalize(uNormalMat * vec3(0.0, 1.0, 0.0));
    vec3 n = up - along * dot(up, along);
    n = dot(n, n) > 1e-6 ? normalize(n) : up;
    n = cos(aUv.x) * n + sin(aUv.x) * cross(along, n);
    vec4 base = aColor * uColor;
    float sky = smoothstep(0.2, 0.55, n.y);
    base.rgb = mix(base.rgb, vec3(0.93, 0.95, 0.98), uWeather.x * sky);
    base.rgb *= 1.0 - 0.38 * uWeather.y * sky;
    vLit = vec4(base.rgb * uAmbient + uGlow + base.rgb * uSunColor * max(dot(n, uSunDir), 0.0), base.a);
#if FOG
    vDepth = dot(w.xyz - uCamPos, uCamForward);
#endif
    // The line's direction on the screen, from the way on's projection at this point.
    vec4 d = uViewProj * vec4(along, 0.0);
    vec2 dir = (d.xy * c.w - c.xy * d.w) * uHalfViewport;
    float len = length(dir);
    dir = len > 1e-6 ? dir / len : vec2(1.0, 0.0);
    float depth = max(c.w, 1e-4);
    float side = aUv.y < 0.0 ? -1.0 : 1.0;
    vHalf = abs(aUv.y) * uFocal / depth;
    float reach = max(vHalf, 0.5) + 1.0;
    vAcross = side * reach;
    c.xy += vec2(-dir.y, dir.x) * (side * reach) / uHalfViewport * depth;
    gl_Position = c;
}
)";

const char* kLineFs = R"(
in vec4 vLit;
noperspective in float vAcross;
noperspective in float vHalf;
out vec4 fragColor;
void main() {
    // How much of this pixel the line covers: across its edge, and along all of it where the line is
    // narrower than the pixel.
    float cover = clamp(max(vHalf, 0.5) + 0.5 - abs(vAcross), 0.0, 1.0) * min(1.0, 2.0 * vHalf);
    vec4 c = vLit;
#if FOG
    c.rgb = fogged(c.rgb);
#endif
    fragColor = vec4(c.rgb, c.a * cover);
}
)";

// A grid over the whole viewport, on the far plane: drawn after the opaque meshes, it only fills what they
// left uncovered (or first, over the rows the ground leaves it). The shader places the grid's corners by
// their number; their colours are worked out on the CPU (see skyColor), and the pixels only blend between
// them: a cell spans a few degrees, and a gradient lookup per pixel cost the software renderer more than the
// rest of the sky's drawing.
const char* kSkyVs = R"(
layout(location = 0) in vec3 aColor;
out vec3 vColor;
void main() {
    vec2 p = vec2(float(gl_VertexID % (COLUMNS + 1)) / float(COLUMNS),
                  float(gl_VertexID / (COLUMNS + 1)) / float(ROWS)) * 2.0 - 1.0;
    vColor = aColor;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

const std::vector<Color> kNoGradient;
const std::vector<Color> kWhiteGradient{Color::white()};

// The sky's colour looking `y` up (the y of the unit view direction). A textured sky is a vertical gradient
// (v = 0 straight down, 0.5 the horizon, 1 straight up), read as linear filtering would, tinted by the
// material's colour; without a texture the sky is graded from that colour.
Vec3 skyColor(float y, const std::vector<Color>& gradient, const Color& tint) {
    if (!gradient.empty()) {
        const int n = static_cast<int>(gradient.size());
        const float t = std::clamp(y * 0.5f + 0.5f, 0.f, 1.f) * static_cast<float>(n) - 0.5f;
        const int i = static_cast<int>(std::floor(t));
        const float f = t - static_cast<float>(i);
        const Color& a = gradient[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
        const Color& b = gradient[static_cast<std::size_t>(std::clamp(i + 1, 0, n - 1))];
        return {(a.r + (b.r - a.r) * f) * tint.r, (a.g + (b.g - a.g) * f) * tint.g, (a.b + (b.b - a.b) * f) * tint.b};
    }
    const Vec3 c{tint.r, tint.g, tint.b};
    const Vec3 horizon = c + (Vec3{1.f, 1.f, 1.f} - c) * 0.55f;
    if (y >= 0.f) return horizon + (c - horizon) * std::sqrt(y);
    return horizon + (c * 0.45f - horizon) * std::clamp(-y * 4.f, 0.f, 1.f);
}

void setMatrix(GLint loc, const Mat4& m) {
    glUniformMatrix4fv(loc, 1, GL_FALSE, m.m);
}

// World matrix of an object: its own local pose under every parent's.
Mat4 worldMatrix(const Transform& t) {
    Mat4 m = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
    for (const Transform* p = t.parent(); p; p = p->parent())
        m = Mat4::trs(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
}

// Inverse transpose of the upper 3 x 3 (column-major out), so normals stay normal under non-uniform scale.
void normalMatrix(const Mat4& m, float out[9]) {
    const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
    const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
    const float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
    const float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
    float det = a * A + b * B + c * C;
    if (std::fabs(det) < 1e-12f) det = 1e-12f;
    const float s = 1.f / det;
    // inverse = adj^T / det; its transpose = cofactors / det. Column-major: column j = row j of cofactors^T.
    out[0] = A * s, out[1] = D * s, out[2] = G * s;
    out[3] = B * s, out[4] = E * s, out[5] = H * s;
    out[6] = C * s, out[7] = F * s, out[8] = I * s;
}

float maxScale(const Mat4& m) {
    auto len = [&](int c) {
        return std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c));
    };
    return std::max({len(0), len(1), len(2)});
}

struct Plane {
    float a, b, c, d;
};

// The six planes of a view-projection (Gribb-Hartmann), normals pointing inwards.
void frustumPlanes(const Mat4& vp, Plane out[6]) {
    for (int i = 0; i < 3; ++i) {
        for (int s = 0; s < 2; ++s) {
            const float sign = s == 0 ? 1.f : -1.f;
            Plane p{vp.at(3, 0) + sign * vp.at(i, 0), vp.at(3, 1) + sign * vp.at(i, 1),
                    vp.at(3, 2) + sign * vp.at(i, 2), vp.at(3, 3) + sign * vp.at(i, 3)};
            const float n = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
            if (n > 0.f) p = {p.a / n, p.b / n, p.c / n, p.d / n};
            out[i * 2 + s] = p;
        }
    }
}

} // namespace

// Where a mesh or line program takes each of its inputs (-1 for those it has not).
SceneRenderer::MeshUniforms SceneRenderer::meshUniforms(const GlProgram& m) {
    MeshUniforms u;
    u.model = m.uniform("uModel");
    u.viewProj = m.uniform("uViewProj");
    u.normalMat = m.uniform("uNormalMat");
    u.color = m.uniform("uColor");
    u.texOffset = m.uniform("uTexOffset");
    u.tex = m.uniform("uTex");
    u.sunDir = m.uniform("uSunDir");
    u.sunColor = m.uniform("uSunColor");
    u.ambient = m.uniform("uAmbient");
    u.camPos = m.uniform("uCamPos");
    u.camForward = m.uniform("uCamForward");
    u.fogColor = m.uniform("uFogColor");
    u.fogDensity = m.uniform("uFogDensity");
    u.hazeColor = m.uniform("uHazeColor");
    u.hazeDensity = m.uniform("uHazeDensity");
    u.glow = m.uniform("uGlow");
    u.weather = m.uniform("uWeather");
    u.shadowMatrix = m.uniform("uShadowMatrix");
    u.shadowFade = m.uniform("uShadowFade");
    u.shadowMap = m.uniform("uShadowMap");
    u.shadowTexel = m.uniform("uShadowTexel");
    u.shadowLift = m.uniform("uShadowLift");
    return u;
}

void SceneRenderer::setCameraUniforms(const MeshUniforms& u, const CameraLight& c) {
    const RenderSettings& rs = *c.settings;
    setMatrix(u.viewProj, c.viewProj);
    glUniform3f(u.sunDir, c.sunDir.x, c.sunDir.y, c.sunDir.z);
    glUniform3f(u.sunColor, c.sunColor.x, c.sunColor.y, c.sunColor.z);
    glUniform3f(u.ambient, rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b);
    glUniform3f(u.camPos, c.camPos.x, c.camPos.y, c.camPos.z);
    glUniform3f(u.camForward, c.forward.x, c.forward.y, c.forward.z);
    glUniform3f(u.fogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    glUniform1f(u.fogDensity, rs.fogDensity);
    glUniform3f(u.hazeColor, rs.hazeColor.r, rs.hazeColor.g, rs.hazeColor.b);
    glUniform1f(u.hazeDensity, rs.hazeDensity);
    glUniform2f(u.weather, std::clamp(rs.snowCover, 0.f, 1.f), std::clamp(rs.wetness, 0.f, 1.f));
}

void SceneRenderer::drawOne(const MeshUniforms& u, const Draw& d) {
    const Material& m = *d.material;
    setMatrix(u.model, d.model);
    glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, d.normal);
    glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform2f(u.texOffset, m.mainTextureOffset.x, m.mainTextureOffset.y);
    const float lamp = lampsLit_ ? 1.f : 0.f;
    glUniform3f(u.glow, m.emission.r + lamp * m.glow.r, m.emission.g + lamp * m.glow.g, m.emission.b + lamp * m.glow.b);
    glBindVertexArray(d.mesh->vao);
    glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += d.mesh->indexCount / 3;
}

SceneRenderer::SceneRenderer(TextureSet& textures, Log& log) : textures_(textures), log_(log) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software_ = GraphicsQualities::defaultFor(name ? name : "") == GraphicsQuality::Low;
    for (int v = 0; v < kVariants; ++v) {
        const bool fog = (v & kFogVariant) != 0, textured = (v & kTexturedVariant) != 0,
                   shadow = (v & kShadowVariant) != 0;
        const std::string defines = std::string("#version 330 core\n#define FOG ") + (fog ? "1" : "0") +
                                    "\n#define TEXTURED " + (textured ? "1" : "0") + "\n#define SHADOW " +
                                    (shadow ? "1" : "0") + "\n#define SHADOW_TAPS " + (software_ ? "1" : "4") + "\n";
        MeshVariant& mv = variants_[v];
        mv.program = std::make_unique<GlProgram>(std::string("mesh") + (fog ? "+fog" : "") +
                                                     (textured ? "+texture" : "") + (shadow ? "+shadow" : ""),
                                                 (defines + kMeshVs).c_str(), (defines + kFogFs + kMeshFs).c_str());
        mv.u = meshUniforms(*mv.program);
    }
    for (int fog = 0; fog < 2; ++fog) {
        const std::string defines = std::string("#version 330 core\n#define FOG ") + (fog ? "1" : "0") + "\n";
        LineVariant& lv = lineVariants_[fog];
        lv.program = std::make_unique<GlProgram>(fog ? "lines+fog" : "lines", (defines + kLineVs).c_str(),
                                                 (defines + kFogFs + kLineFs).c_str());
        const GlProgram& m = *lv.program;
        lv.u = meshUniforms(m);
        lv.halfViewport = m.uniform("uHalfViewport");
        lv.focal = m.uniform("uFocal");
    }
    {
        const std::string defines = "#version 330 core\n#define COLUMNS " + std::to_string(kSkyColumns) +
                                    "\n#define ROWS " + std::to_string(kSkyRows) + "\n";
        skyProgram_ = std::make_unique<GlProgram>("sky", (defines + kSkyVs).c_str(), (defines + kSkyFs).c_str());
    }
    // The grid's corners are numbered row by row from the bottom left; the vertex shader places them by
    // their number, so the grid needs only its indices.
    std::vector<GLuint> grid;
    grid.reserve(static_cast<std::size_t>(kSkyColumns * kSkyRows * 6));
    for (int r = 0; r < kSkyRows; ++r)
        for (int c = 0; c < kSkyColumns; ++c) {
            const auto a = static_cast<GLuint>(r * (kSkyColumns + 1) + c), b = a + 1,
                       d = a + static_cast<GLuint>(kSkyColumns + 1), e = d + 1;
            grid.insert(grid.end(), {a, b, e, a, e, d});
        }
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(skyVao_);
    glGenBuffers(1, &skyIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(GLuint)), grid.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &skyColors_);
    glBindBuffer(GL_ARRAY_BUFFER, skyColors_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glBindVertexArray(0);
    setQuality(GraphicsQuality::High);
}

void SceneRenderer::setQuality(GraphicsQuality q) {
    quality_ = q;
    const bool high = q == GraphicsQuality::High;
    shadowMap_.reset();
    multisample_.reset();
    post_.reset();
    if (high) {
        // A software renderer shades every sample of a multisampled pixel: four times the work, past any frame
        // budget (measured 64 ms against 20 on two cores). It smooths the finished picture instead.
        shadowMap_ = std::make_unique<ShadowMap>(software_ ? kSoftwareShadowMapSize : kShadowMapSize);
        if (software_)
            post_ = std::make_unique<PostAntialias>();
        else
            multisample_ = std::make_unique<MultisampleTarget>(kSamples);
    }
    textures_.setAnisotropy(high ? kAnisotropy : 1.f);
}

SceneRenderer::~SceneRenderer() {
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (skyIndices_) glDeleteBuffers(1, &skyIndices_);
    if (skyColors_) glDeleteBuffers(1, &skyColors_);
}

void SceneRenderer::addSkybox(MaterialRef material) {
    if (!material) return;
    warnedSkies_.erase(material->name);
    skyboxes_[material->name] = std::move(material);
}

void SceneRenderer::collect(Engine& engine) {
    draws_.clear();
    cameras_.clear();
    const RenderRegistry* registry = RenderRegistry::find(engine);
    if (!registry) return;
    const auto& cams = registry->camerasByDepth();
    cameras_.assign(cams.begin(), cams.end());
    // An object's renderers are next to each other in the registry: its matrix is worked out once.
    const GameObject* matrixOf = nullptr;
    Mat4 model;
    for (const MeshRenderer* r : registry->meshRenderers.items()) {
        if (!r->mesh || !r->material || r->mesh->indices.empty()) continue;
        const GameObject& o = r->gameObject();
        if (&o != matrixOf) {
            model = worldMatrix(o.transform());
            matrixOf = &o;
        }
        const MeshCache::Entry& e = meshes_.get(r->mesh);
        if (!e.error.empty()) {
            if (brokenMeshes_.insert(e.error).second)
                log_.error("renderer on \"" + o.name() + "\" is not drawn: " + e.error);
            continue;
        }
        Draw d{};
        d.renderer = r;
        d.mesh = &e;
        d.material = r->material.get();
        d.model = model;
        normalMatrix(model, d.normal);
        d.worldCenter = model.transformPoint(e.center);
        d.worldRadius = e.radius * maxScale(model);
        draws_.push_back(d);
    }
}

void SceneRenderer::render(Engine& engine, int widthPx, int heightPx) {
    stats_ = {};
    collect(engine);
    // Dropping the copies of meshes that are gone now and then keeps a long run's memory flat.
    if (++frames_ % 600 == 0) meshes_.collect();

    GLint window = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    const bool multisampled = multisample_ && multisample_->bind(widthPx, heightPx);
    const bool post = !multisampled && post_ && post_->bind(widthPx, heightPx);
    smoothed_ = multisampled || post;
    sceneFramebuffer_ = multisampled ? multisample_->framebuffer()
                        : post       ? post_->framebuffer()
                                     : static_cast<GLuint>(window);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, widthPx, heightPx);
    if (cameras_.empty()) {
        // Nothing sees the scene: a black screen rather than last frame's leftovers.
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (multisampled) multisample_->resolveTo(static_cast<GLuint>(window));
        if (post) post_->resolveTo(static_cast<GLuint>(window));
        return;
    }
    const RenderSettings& rs = RenderSettings::of(engine);
    for (const Camera* cam : cameras_)
        drawCamera(engine, *cam, rs, widthPx, heightPx);
    glDisable(GL_SCISSOR_TEST);
    if (multisampled) multisample_->resolveTo(static_cast<GLuint>(window));
    if (post) post_->resolveTo(static_cast<GLuint>(window));
    glViewport(0, 0, widthPx, heightPx);
}

void SceneRenderer::drawShadows(const Vec3& camPos, const Vec3& fwd, float tanX, float tanY, const Vec3& sunDir) {
    ShadowMap& map = *shadowMap_;
    map.fit(camPos, fwd, tanX, tanY, kShadowDistance, sunDir);
    Plane planes[6];
    frustumPlanes(map.viewProj(), planes);
    map.begin();
    for (const Draw& d : draws_) {
        if (!d.renderer->castShadows || d.renderer->transparent || d.renderer->blobShadow) continue;
        bool inside = true;
        for (const Plane& p : planes)
            if (p.a * d.worldCenter.x + p.b * d.worldCenter.y + p.c * d.worldCenter.z + p.d < -d.worldRadius) {
                inside = false;
                break;
            }
        if (!inside) continue;
        map.draw(d.model, d.mesh->vao, d.mesh->indexCount);
        ++stats_.drawCalls;
        ++stats_.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
}

void SceneRenderer::drawCamera(Engine& engine, const Camera& cam, const RenderSettings& rs, int widthPx, int heightPx) {
    // The camera's viewport in pixels of this framebuffer (Screen may lag a resize by a frame).
    const float x0 = std::clamp(cam.rect.x, 0.f, 1.f), y0 = std::clamp(cam.rect.y, 0.f, 1.f);
    const float x1 = std::clamp(cam.rect.x + cam.rect.width, 0.f, 1.f);
    const float y1 = std::clamp(cam.rect.y + cam.rect.height, 0.f, 1.f);
    const auto px = static_cast<GLint>(std::lround(x0 * static_cast<float>(widthPx)));
    const auto py = static_cast<GLint>(std::lround(y0 * static_cast<float>(heightPx)));
    const auto pw = static_cast<GLsizei>(std::lround(x1 * static_cast<float>(widthPx))) - px;
    const auto ph = static_cast<GLsizei>(std::lround(y1 * static_cast<float>(heightPx))) - py;
    if (pw <= 0 || ph <= 0) return;
    ++stats_.cameras;
    const float aspect = static_cast<float>(pw) / static_cast<float>(ph);

    const Transform& t = cam.transform();
    const Vec3 camPos = t.position();
    const Quat camRot = t.rotation();
    const Vec3 fwd = camRot * Vec3::forward();
    Vec3 sunDir{0.f, 1.f, 0.f};
    Vec3 sunColor{0.f, 0.f, 0.f};
    if (const GameObject* sun = engine.resolve(rs.sun); sun && sun->activeInHierarchy()) {
        // The light travels along the sun object's forward axis; surfaces facing against it are lit.
        sunDir = -(sun->transform().rotation() * Vec3::forward());
        sunColor = Vec3{rs.sunColor.r, rs.sunColor.g, rs.sunColor.b} * rs.sunIntensity;
    }
    const float tanY = cam.orthographic ? 0.f : std::tan(std::clamp(cam.fieldOfView, 1e-3f, 179.9f) * 0.5f * kDeg2Rad);
    // Shadows where the sun shines on a perspective view (the map is drawn per camera, before its picture).
    const bool shadows = shadowMap_ && !cam.orthographic && sunColor.sqrMagnitude() > 0.f && sunDir.y > 0.02f;
    if (shadows) drawShadows(camPos, fwd, tanY * aspect, tanY, sunDir);

    glViewport(px, py, pw, ph);
    // The scissor keeps a partial viewport's clear inside it; the software rasteriser is slower with it on,
    // so a camera covering the whole frame goes without.
    if (px == 0 && py == 0 && pw == widthPx && ph == heightPx) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glScissor(px, py, pw, ph);
        glEnable(GL_SCISSOR_TEST);
    }

    const Material* sky = nullptr;
    if (cam.clearFlags == CameraClearFlags::Skybox && !rs.skybox.empty()) {
        auto it = skyboxes_.find(rs.skybox);
        if (it != skyboxes_.end()) {
            sky = it->second.get();
        } else if (warnedSkies_.insert(rs.skybox).second) {
            log_.warning("skybox '" + rs.skybox +
                         "' is not known to the renderer; the camera's background colour shows instead");
        }
    }
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }

    const float n = std::max(cam.nearClipPlane, 1e-4f), f = std::max(cam.farClipPlane, n * 1.001f);
    const Mat4 proj = cam.orthographic ? Mat4::ortho(cam.orthographicSize, aspect, n, f)
                                       : Mat4::perspective(std::clamp(cam.fieldOfView, 1e-3f, 179.9f), aspect, n, f);
    const Mat4 viewProj = proj * Mat4::view(camPos, camRot);
    Plane planes[6];
    frustumPlanes(viewProj, planes);

    opaque_.clear();
    transparent_.clear();
    lines_.clear();
    for (Draw& d : draws_) {
        bool inside = true;
        for (const Plane& p : planes)
            if (p.a * d.worldCenter.x + p.b * d.worldCenter.y + p.c * d.worldCenter.z + p.d < -d.worldRadius) {
                inside = false;
                break;
            }
        const bool left = (d.renderer->blobShadow && shadowMap_) || (d.renderer->softLines && smoothed_) ||
                          (d.renderer->replacedBySoftLines && !smoothed_);
        if (!inside || left) {
            if (!inside) ++stats_.culled;
            continue;
        }
        d.depth = Vec3::dot(d.worldCenter - camPos, fwd);
        d.surrounds = (d.worldCenter - camPos).sqrMagnitude() < d.worldRadius * d.worldRadius;
        (d.renderer->softLines ? lines_ : d.renderer->transparent ? transparent_ : opaque_).push_back(&d);
    }
    // Near first lets the depth test skip hidden pixels; blended ones need far first. What surrounds the
    // camera has no meaningful middle (the land's lies behind it, kilometres away) and is mostly hidden by
    // what stands on it, so it comes last, the smallest (the ground along the track before the land) first:
    // the land is then shaded on a seventh of the pixels it covers.
    std::sort(opaque_.begin(), opaque_.end(), [](const Draw* a, const Draw* b) {
        if (a->surrounds != b->surrounds) return b->surrounds;
        return a->surrounds ? a->worldRadius < b->worldRadius : a->depth < b->depth;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Draw* a, const Draw* b) { return a->depth > b->depth; });
    std::sort(lines_.begin(), lines_.end(), [](const Draw* a, const Draw* b) { return a->depth > b->depth; });

    const bool fog = rs.fog && (rs.fogDensity > 0.f || rs.hazeDensity > 0.f);
    baseVariant_ = (fog ? kFogVariant : 0) | (shadows ? kShadowVariant : 0);
    lampsLit_ = rs.lampsLit;
    const Mat4 shadowMatrix = shadows ? shadowMap_->textureMatrix() : Mat4{};
    if (shadows) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
    }
    shadowEye_ = camPos;
    const CameraLight light{viewProj, camPos, fwd, sunDir, sunColor, &rs};
    // Both texturings of the camera's variant, and the same without the shadow lookups for what lies past
    // the shadows' reach.
    for (int k = 0; k < (shadows ? 4 : 2); ++k) {
        const int v = ((k & 2) ? baseVariant_ & ~kShadowVariant : baseVariant_) | ((k & 1) ? kTexturedVariant : 0);
        const MeshVariant& mv = variants_[v];
        const MeshUniforms& u = mv.u;
        mv.program->use();
        setCameraUniforms(u, light);
        glUniform1i(u.tex, 0);
        if ((v & kShadowVariant) != 0) {
            setMatrix(u.shadowMatrix, shadowMatrix);
            glUniform4f(u.shadowFade, camPos.x, camPos.y, camPos.z, kShadowFade);
            glUniform1i(u.shadowMap, 1);
            glUniform1f(u.shadowTexel, 1.f / float(shadowMap_->size()));
            glUniform1f(u.shadowLift, 3.f * shadowMap_->radius() / float(shadowMap_->size()));
        }
    }
    glActiveTexture(GL_TEXTURE0);

    // Where the scene's ground covers all the sky cannot show, the sky goes first, untested, over its own rows
    // alone; otherwise after the opaque meshes over the whole view, filling only what they left uncovered
    // (a software renderer spends nearly as long on a pixel the depth test turns away as on one it draws).
    SkyCover::Rows skyRows;
    if (sky) {
        const SkyCover::View view{camPos, camRot * Vec3::right(), camRot * Vec3::up(), fwd, tanY * aspect, tanY, f, ph};
        skyRows = SkyCover::visibleRows(rs.ground, view, kSkyRows);
        if (!skyRows.all && skyRows.count > 0) {
            drawSky(cam, *sky, aspect, skyRows.first, skyRows.count, false);
            stats_.skyRowsFirst += skyRows.count;
            // A software renderer sets up every triangle on this thread and only then rasterises them on its
            // own: sent off now, the clear and the sky are drawn while the meshes are still being set up.
            // Only here: a flush costs the rasteriser a second pass over the picture, which a later one (or one
            // before the sky) does not win back.
            if (software_) glFlush();
        }
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind their front faces counter-clockwise in the game's left-handed axes, which is clockwise
    // once projected to the screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawList(opaque_);
    if (sky && skyRows.all) {
        drawSky(cam, *sky, aspect, 0, kSkyRows, true);
        glEnable(GL_CULL_FACE);
    }

    if (!lines_.empty()) drawLines(light, proj, fog, pw, ph);

    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawList(transparent_);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

void SceneRenderer::drawList(std::vector<Draw*>& list) {
    GLuint boundTex = ~0u;
    int current = -1;
    const MeshUniforms* u = nullptr;
    for (const Draw* d : list) {
        const Material& m = *d->material;
        const GLuint tex = textures_.find(m.mainTexture);
        int variant = baseVariant_ | (tex != textures_.white() ? kTexturedVariant : 0);
        // Wholly past where the shadows have faded out: the lookups would change nothing.
        if ((variant & kShadowVariant) != 0 && (d->worldCenter - shadowEye_).magnitude() - d->worldRadius > kShadowFade)
            variant &= ~kShadowVariant;
        if (variant != current) {
            variants_[variant].program->use();
            u = &variants_[variant].u;
            current = variant;
        }
        if (tex != boundTex) {
            glBindTexture(GL_TEXTURE_2D, tex);
            boundTex = tex;
        }
        drawOne(*u, *d);
    }
}

void SceneRenderer::drawLines(const CameraLight& light, const Mat4& proj, bool fog, int widthPx, int heightPx) {
    const LineVariant& lv = lineVariants_[fog ? 1 : 0];
    lv.program->use();
    setCameraUniforms(lv.u, light);
    glUniform2f(lv.halfViewport, 0.5f * static_cast<float>(widthPx), 0.5f * static_cast<float>(heightPx));
    glUniform1f(lv.focal, proj.at(1, 1) * 0.5f * static_cast<float>(heightPx));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Laid on the surfaces they trace: pulled a little towards the camera so those never hide them.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -2.f);
    for (const Draw* d : lines_)
        drawOne(lv.u, *d);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::drawSky(const Camera& cam, const Material& sky, float aspect, int firstRow, int rowCount,
                            bool tested) {
    const Quat r = cam.transform().rotation();
    const Vec3 right = r * Vec3::right(), up = r * Vec3::up(), fwd = r * Vec3::forward();
    const float ty = cam.orthographic ? 0.f : std::tan(std::clamp(cam.fieldOfView, 1e-3f, 179.9f) * 0.5f * kDeg2Rad);
    // The corners' view directions are linear across the screen, and how high each points is smooth across a
    // cell. An unknown texture is logged once and reads as white, as it would on a mesh.
    const std::vector<Color>* gradient = &kNoGradient;
    if (!sky.mainTexture.empty()) {
        gradient = &textures_.middleColumn(sky.mainTexture);
        if (gradient->empty()) {
            textures_.find(sky.mainTexture);
            gradient = &kWhiteGradient;
        }
    }
    skyCorners_.clear();
    for (int row = 0; row <= kSkyRows; ++row)
        for (int col = 0; col <= kSkyColumns; ++col) {
            const float px = float(col) / float(kSkyColumns) * 2.f - 1.f, py = float(row) / float(kSkyRows) * 2.f - 1.f;
            const Vec3 dir = (fwd + right * (px * ty * aspect) + up * (py * ty)).normalized();
            skyCorners_.push_back(skyColor(dir.y, *gradient, sky.color));
        }
    skyProgram_->use();
    if (tested) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(skyVao_);
    // Fresh storage each time, so a draw still in flight with the last colours never holds this one up.
    glBindBuffer(GL_ARRAY_BUFFER, skyColors_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyCorners_.size() * sizeof(Vec3)), skyCorners_.data(),
                 GL_STREAM_DRAW);
    // The grid's cells are listed row by row from the bottom.
    const std::size_t perRow = std::size_t(kSkyColumns) * 6;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(perRow * std::size_t(rowCount)), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(perRow * std::size_t(firstRow) * sizeof(GLuint)));
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    stats_.skyRows += rowCount;
}

} // namespace ns
