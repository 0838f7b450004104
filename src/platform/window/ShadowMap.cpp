#include "platform/window/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ns {

namespace {

const char* kDepthVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (uModel * vec4(aPos, 1.0));
}
)";

const char* kDepthFs = R"(#version 330 core
void main() {}
)";

// How far behind the fitted volume, towards the sun, casters still throw shadows into it.
constexpr float kCasterReach = 120.f;

} // namespace

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear comparison: the sampler averages four texels' tests, a soft edge for one fetch.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Outside the map nothing is in shadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1.f, 1.f, 1.f, 1.f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glGenFramebuffers(1, &fbo_);
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &texture_);
        throw std::runtime_error("shadow map: the depth framebuffer is incomplete (status " + std::to_string(status) +
                                 ")");
    }
    program_ = std::make_unique<GlProgram>("shadow depth", kDepthVs, kDepthFs);
    uModel_ = program_->uniform("uModel");
    uViewProj_ = program_->uniform("uViewProj");
}

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

void ShadowMap::fit(const Vec3& camPos, const Vec3& forward, float tanHalfX, float tanHalfY, float distance,
                    const Vec3& towardSun) {
    // The sphere round the view's slice out to `distance`: centred along the view where its far corners and
    // the eye are equally far.
    const float farHalf2 = (tanHalfX * tanHalfX + tanHalfY * tanHalfY) * distance * distance;
    const float along = std::clamp((distance * distance + farHalf2) / (2.f * distance), 0.f, distance);
    radius_ = std::sqrt(along * along);
    radius_ = std::max(radius_, std::sqrt((distance - along) * (distance - along) + farHalf2));
    Vec3 centre = camPos + forward * along;

    const Vec3 down = -towardSun.normalized();
    const Vec3 up = std::fabs(down.y) > 0.99f ? Vec3::forward() : Vec3::up();
    const Quat rot = Quat::lookRotation(down, up);
    // Whole texels of the sun's view: the same ground point stays on the same texel from frame to frame.
    const Vec3 right = rot * Vec3::right(), upv = rot * Vec3::up();
    const float texel = 2.f * radius_ / float(size_);
    const float x = std::floor(Vec3::dot(centre, right) / texel) * texel;
    const float y = std::floor(Vec3::dot(centre, upv) / texel) * texel;
    const float z = Vec3::dot(centre, down);
    centre = right * x + upv * y + down * z;

    const Vec3 eye = centre - down * (radius_ + kCasterReach);
    viewProj_ = Mat4::ortho(radius_, 1.f, 0.f, 2.f * radius_ + kCasterReach) * Mat4::view(eye, rot);
}

Mat4 ShadowMap::textureMatrix() const {
    Mat4 bias;
    for (int i = 0; i < 3; ++i) {
        bias.at(i, i) = 0.5f;
        bias.at(i, 3) = 0.5f;
    }
    return bias * viewProj_;
}

void ShadowMap::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The casters' faces away from the sun go into the map, and a slope-scaled offset keeps a lit face
    // from shadowing itself; a ground that only faces the sky casts nothing.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.f);
    program_->use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj_.m);
}

void ShadowMap::draw(const Mat4& model, GLuint vao, GLsizei indexCount) {
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, model.m);
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

} // namespace ns
