// A small window shared by the window tests (one per test binary: SDL's video part is per process), with a
// scene renderer drawing a fresh engine's scene into it and reading the picture back.
#pragma once

#include "platform/Registries.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/Screenshot.h"
#include "platform/window/TextureSet.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace nstest {

class WindowTest : public ::testing::Test {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 100;

    static void SetUpTestSuite() {
        try {
            ns::Window::Options o;
            o.width = kWidth;
            o.height = kHeight;
            o.vsync = false;
            o.title = "window test";
            window_ = new ns::Window(o);
        } catch (const std::exception& e) {
            openError_ = e.what();
        }
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
        openError_.clear();
    }

protected:
    void SetUp() override {
        // No silent skip: a machine without a display fails here and says why.
        ASSERT_TRUE(window_) << "cannot open a test window (" << openError_
                             << "); run under an X display, e.g. tools/test.sh starts Xvfb";
        textures_ = std::make_unique<ns::TextureSet>(engine.log());
        renderer_ = std::make_unique<ns::SceneRenderer>(*textures_, engine.log());
        auto& rs = ns::RenderSettings::of(engine);
        // Unlit colours come out exactly: full ambient light, no sun.
        rs.ambientLight = ns::Color::white();
    }
    void TearDown() override {
        renderer_.reset();
        textures_.reset();
    }

    // A camera at `position` looking along +Z (or turned by `rotation`), clearing to `background`.
    ns::Camera& addCamera(const ns::Vec3& position, ns::Color background = {0.f, 0.f, 1.f, 1.f},
                          ns::Quat rotation = ns::Quat::identity()) {
        ns::GameObject& o = engine.createObject("Camera " + std::to_string(++cameras_));
        o.transform().setPosition(position);
        o.transform().setRotation(rotation);
        auto& cam = o.addComponent<ns::Camera>();
        cam.clearFlags = ns::CameraClearFlags::SolidColor;
        cam.backgroundColor = background;
        return cam;
    }

    ns::MeshRenderer& addBox(const std::string& name, const ns::Vec3& position, ns::Color color,
                             ns::Vec3 size = {1.f, 1.f, 1.f}) {
        ns::GameObject& o = engine.createObject(name);
        o.transform().setPosition(position);
        auto mesh = ns::MeshBuilder(name).box({}, size, ns::Color::white()).build();
        return o.addComponent<ns::MeshRenderer>(mesh, ns::makeMaterial(name, color));
    }

    ns::Screenshot draw() {
        renderer_->render(engine, kWidth, kHeight);
        ns::Screenshot shot = ns::Screenshot::capture(kWidth, kHeight);
        window_->swap();
        return shot;
    }

    static bool near(ns::Color a, ns::Color b, float tolerance = 0.02f) {
        return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
               std::fabs(a.b - b.b) <= tolerance;
    }

    ns::Engine engine;
    [[maybe_unused]] const bool registries = nstest::installRegistries(engine);
    ns::RenderSettings& renderSettings = engine.addSystem<ns::RenderSettings>();
    std::unique_ptr<ns::TextureSet> textures_;
    std::unique_ptr<ns::SceneRenderer> renderer_;

    // Not a static owner: when the display goes away Xlib exits the process, and a window destroyed by the
    // exit handlers would wait on the dead connection for ever.
    static inline ns::Window* window_ = nullptr;
    static inline std::string openError_;

private:
    int cameras_ = 0;
};

} // namespace nstest

namespace ns {
// Found by argument lookup, so assertions on colours print them.
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
} // namespace ns
