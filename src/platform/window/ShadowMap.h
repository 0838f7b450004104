// The sun's shadow map: a depth picture of the casters seen from the sun, over a square volume fitted round
// the near part of the camera's view (where shadows read), its position snapped to whole texels so the
// edges hold still while the camera moves. Needs a current GL context.
#pragma once

#include "platform/core/Vec3.h"
#include "platform/window/GlProgram.h"
#include "platform/window/Mat4.h"

#include <epoxy/gl.h>

#include <memory>

namespace ns {

class ShadowMap {
public:
    // A size x size depth map.
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Covers the view from `camPos` along `forward` out to `distance` metres (tanHalfX, tanHalfY: the view's
    // half angles), lit from `towardSun`.
    void fit(const Vec3& camPos, const Vec3& forward, float tanHalfX, float tanHalfY, float distance,
             const Vec3& towardSun);
    // Binds the map for drawing casters into it (depth only) and clears it.
    void begin();
    // Draws one caster: `model` its world matrix.
    void draw(const Mat4& model, GLuint vao, GLsizei indexCount);

    // World to clip space of the sun's view, and world to the map's texture space (x, y, depth in 0..1).
    const Mat4& viewProj() const { return viewProj_; }
    Mat4 textureMatrix() const;
    GLuint texture() const { return texture_; }
    int size() const { return size_; }
    float radius() const { return radius_; }

private:
    int size_;
    GLuint texture_ = 0, fbo_ = 0;
    std::unique_ptr<GlProgram> program_;
    GLint uModel_ = -1, uViewProj_ = -1;
    Mat4 viewProj_;
    float radius_ = 1.f;
};

} // namespace ns
