#include "platform/window/PostAntialias.h"

namespace ns {

namespace {

const char* kVs = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Luma of the four nearest neighbours, read without filtering, gives the edge's direction; four bilinear
// taps along it blend the step away, and flat areas (low contrast) keep their own colour. Written without an
// early return: a software renderer shades blocks of pixels together and would pay for both paths anyway.
const char* kFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uScene, 0) - 1;
    vec3 m = texelFetch(uScene, p, 0).rgb;
    float lN = luma(texelFetch(uScene, min(p + ivec2(0, 1), last), 0).rgb);
    float lS = luma(texelFetch(uScene, max(p - ivec2(0, 1), ivec2(0)), 0).rgb);
    float lE = luma(texelFetch(uScene, min(p + ivec2(1, 0), last), 0).rgb);
    float lW = luma(texelFetch(uScene, max(p - ivec2(1, 0), ivec2(0)), 0).rgb);
    float lM = luma(m);
    float lo = min(lM, min(min(lN, lS), min(lE, lW)));
    float hi = max(lM, max(max(lN, lS), max(lE, lW)));
    vec2 dir = vec2(lN - lS, lW - lE);
    float reduce = max((lN + lS + lE + lW) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (textureLod(uScene, vUv + dir * (1.0 / 3.0 - 0.5), 0.0).rgb +
                    textureLod(uScene, vUv + dir * (2.0 / 3.0 - 0.5), 0.0).rgb);
    vec3 b = a * 0.5 + 0.25 * (textureLod(uScene, vUv - dir * 0.5, 0.0).rgb +
                               textureLod(uScene, vUv + dir * 0.5, 0.0).rgb);
    float lb = luma(b);
    vec3 edge = (lb < lo || lb > hi) ? a : b;
    fragColor = vec4(hi - lo < max(0.04, hi * 0.12) ? m : edge, 1.0);
}
)";

} // namespace

PostAntialias::PostAntialias() {
    program_ = std::make_unique<GlProgram>("post antialias", kVs, kFs);
    uTexel_ = program_->uniform("uTexel");
    uScene_ = program_->uniform("uScene");
    glGenVertexArrays(1, &vao_);
}

PostAntialias::~PostAntialias() {
    release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void PostAntialias::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool PostAntialias::bind(int width, int height) {
    if (broken_ || width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) {
        release();
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            broken_ = true;
            return false;
        }
        width_ = width, height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

void PostAntialias::resolveTo(GLuint target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    program_->use();
    glUniform2f(uTexel_, 1.f / float(width_), 1.f / float(height_));
    glUniform1i(uScene_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

} // namespace ns
