/*
 * Draws the scene into a texture, then runs a full-screen shader that reads it and writes the
 * smoothed result to another framebuffer. bind() must succeed before the scene is drawn and
 * resolveTo() follows it, using the size and texture that bind() left. The program and vertex
 * array last as long as the object, while the picture's buffers are replaced at each new size.
 */
#include "platform/window/PostAntialias.h"

namespace ns {

namespace {

// One triangle covers the screen without any vertex buffer: vertices 0, 1 and 2 give p = (0,0),
// (2,0) and (0,2), so corners at (-1,-1), (3,-1) and (-1,3). What sticks out is clipped.
const char* kVs = R"(#version 330 core
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The pixel and its four nearest neighbours, read without filtering: their brightness gives the edge's
// direction, and the pixel is blended with the neighbours along it, so a stair step fades across the pixels
// beside it; flat areas (low contrast) keep their own colour. Only unfiltered reads and no branch: on a
// software renderer a filtered read at a computed place costs several plain ones, and both sides of a
// branch are paid for anyway (blocks of pixels are shaded together).
const char* kFs = R"(#version 330 core
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uScene, 0) - 1;
    vec3 m = texelFetch(uScene, p, 0).rgb;
    vec3 n = texelFetch(uScene, min(p + ivec2(0, 1), last), 0).rgb;
    vec3 s = texelFetch(uScene, max(p - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 e = texelFetch(uScene, min(p + ivec2(1, 0), last), 0).rgb;
    vec3 w = texelFetch(uScene, max(p - ivec2(1, 0), ivec2(0)), 0).rgb;
    const vec3 k = vec3(0.299, 0.587, 0.114);
    float lM = dot(m, k), lN = dot(n, k), lS = dot(s, k), lE = dot(e, k), lW = dot(w, k);
    float lo = min(lM, min(min(lN, lS), min(lE, lW)));
    float hi = max(lM, max(max(lN, lS), max(lE, lW)));
    // Along the edge, across the brightness gradient: a mostly level edge blends with the pixels left and
    // right, a mostly upright one with those above and below.
    vec2 dir = vec2(lN - lS, lW - lE);
    float reduce = max((lN + lS + lE + lW) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0));
    vec2 wt = min(abs(dir) * (1.0 / 6.0), vec2(1.0)) * float(hi - lo >= max(0.04, hi * 0.12));
    // At most two thirds from the neighbours: the pixel's own colour always shows.
    wt *= (2.0 / 3.0) / max(2.0 / 3.0, wt.x + wt.y);
    fragColor = vec4(m * (1.0 - wt.x - wt.y) + (e + w) * (0.5 * wt.x) + (n + s) * (0.5 * wt.y), 1.0);
}
)";

} // namespace

PostAntialias::PostAntialias() {
    program_ = std::make_unique<GlProgram>("post antialias", kVs, kFs);
    uScene_ = program_->uniform("uScene");
    // Holds no attributes, but the core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &vao_);
}

PostAntialias::~PostAntialias() {
    release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Frees only what depends on the size; the zeroed width and height make the next bind() build
// again.
void PostAntialias::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

// Leaves the viewport to the caller, and a remade picture has undefined contents until it is
// cleared.
bool PostAntialias::bind(int width, int height) {
    if (broken_ || width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) {
        release();
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The picture has a single level, and the default minifying filter expects mipmaps. The
        // shader fetches whole texels by integer position, so no filtering is lost.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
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
            // Never reset, so a failed setup is not repeated every frame; later calls return false
            // at once.
            broken_ = true;
            return false;
        }
        width_ = width, height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

void PostAntialias::resolveTo(GLuint target) {
    // Binding the target first also ends drawing into the picture, which must not be read while it
    // is being written.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    // Depth test, blending and culling are left off afterwards, so whoever draws next must enable
    // what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    program_->use();
    // Uniforms go to the program in use, hence after use(); 0 is the texture unit made active
    // next.
    glUniform1i(uScene_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindVertexArray(vao_);
    // Example for a pixel of brightness 0.5 with 1 above, 0 below and 0.5 on both sides: dir is
    // (1, 0) and reduce 0.0625, so dir.x becomes 16, clamped to 8. Its weight is capped at 1, then
    // scaled to two thirds, so the pixel and its left and right neighbours count a third each.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

} // namespace ns
