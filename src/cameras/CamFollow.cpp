/*
 * Drives the rig as a small state machine around the static camview. start() looks up the scene
 * objects and arms the intro; each update() first handles a press, then applies the current view's
 * pose, cameras and overlay again, so a switch shows in the same frame. Intro and driver views
 * copy a fixed object's pose outright, while the chase views go through approach() and Cam(),
 * which ease from wherever the rig stands. Delayed messages run the black fade and end the intro.
 */
#include "cameras/CamFollow.h"

#include "cameras/MouseorbitImproved.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tween.h"
#include "platform/ui/OverlayImage.h"
#include "platform/ui/PointerInput.h"

#include <algorithm>
#include <cmath>

namespace ns {

float CamFollow::height = 6.f;
float CamFollow::angle = 0.f;
int CamFollow::camview = CamFollow::kIntro;
int CamFollow::previouscam = 0;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered = NamedStatics::add("CamFollow", [] {
    // These repeat the initialisers above, so a changed start value has to be changed in both
    // places.
    CamFollow::height = 6.f;
    CamFollow::angle = 0.f;
    CamFollow::camview = CamFollow::kIntro;
    CamFollow::previouscam = 0;
});

namespace {

// The clamp keeps a long frame from overshooting: a damping times dt above 1 lands exactly on b.
float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

// Along the shorter arc, in degrees.
float lerpAngle(float a, float b, float t) {
    // From 350 to 10, fmod gives -340, which becomes +20, so halfway is 360 rather than 180. The
    // result is not wrapped back into 0 to 360.
    float delta = std::fmod(b - a, 360.f);
    if (delta < 0.f) delta += 360.f;
    if (delta > 180.f) delta -= 360.f;
    return a + delta * std::clamp(t, 0.f, 1.f);
}

} // namespace

OverlayImage* CamFollow::overlay(GameObject* o) const {
    return o ? o->getComponent<OverlayImage>() : nullptr;
}

void CamFollow::setOverlayEnabled(GameObject* o, bool on) const {
    if (OverlayImage* img = overlay(o)) img->setEnabled(on);
}

// With alsoCamera false, Camera1's Camera keeps whatever state it had.
void CamFollow::setOrbit(bool on, bool alsoCamera) const {
    GameObject* cam = Camera1.get();
    if (!cam) return;
    if (auto* orbit = cam->getComponent<MouseorbitImproved>()) orbit->setEnabled(on);
    if (alsoCamera)
        if (auto* c = cam->getComponent<Camera>()) c->setEnabled(on);
}

void CamFollow::setCamera2(bool on) const {
    if (GameObject* cam = Camera2.get())
        if (auto* c = cam->getComponent<Camera>()) c->setEnabled(on);
}

void CamFollow::copyPose(GameObject* pose) const {
    if (pose) {
        transform().setPosition(pose->transform().position());
        transform().setRotation(pose->transform().rotation());
    }
}

void CamFollow::GuiTextureSizer(OverlayImage& image, float w, float h) const {
    const Screen& screen = Screen::of(engine());
    // Each axis scales on its own: 88 reference pixels of 1280 x 800 become 132 x 118.8 on a 1920
    // x 1080 screen.
    image.pixelInset = {0.f, 0.f, w / buildTexPageWidth * static_cast<float>(screen.width()),
                        h / buildTexPageHeight * static_cast<float>(screen.height())};
}

void CamFollow::start() {
    GameObject* button = engine().find("cam");
    cam1 = button;
    if (OverlayImage* img = overlay(cam1)) {
        GuiTextureSizer(*img, kButtonSize, kButtonSize);
        const Vec3 at = button->transform().position();
        button->transform().setPosition({kButtonPlace.x, kButtonPlace.y, at.z});
        // Alpha 0 hides the button through the intro; MakeFirstCameraFalse() brings it up to 0.5.
        img->color = {0.5f, 0.5f, 0.5f, 0.f};
    } else {
        engine().log().error("CamFollow: no overlay image named \"cam\"; the views cannot be switched");
    }
    // Statics outlive the component, so a scene loaded again would otherwise open in the last view
    // used.
    angle = 0.f;
    camview = kIntro;
    Player1 = engine().findWithTag("Playerbody");
    Driver = engine().find("Driverposition");
    StartPos = engine().find("StartPos");
    StartCamera = true;
    for (GameObject* full : {BlackImage, DriverView})
        if (OverlayImage* img = overlay(full)) {
            GuiTextureSizer(*img, buildTexPageWidth, buildTexPageHeight);
            img->setEnabled(false);
        }
    if (GameObject* buttons = Buttons.get()) buttons->setActive(false);
}

void CamFollow::update() {
    if (const PointerInput* in = engine().system<PointerInput>())
        if (in->mouseButtonDown(PointerInput::kPrimary)) clickcontrol(in->mousePosition());

    switch (camview) {
    case kIntro:
        setOverlayEnabled(DriverView, false);
        angle = 0.f;
        copyPose(StartPos);
        setOrbit(false, true);
        setCamera2(true);
        // Runs once per start(). The fade to black starts at 2 s and ends at 4 s, just as the view
        // changes to orbit; the fade back then lasts until 6 s.
        if (StartCamera) {
            invoke(Name("MakeFirstCameraFalse"), kIntroSeconds);
            invoke(Name("MakeBlackImageTrue"), kFadeStart);
            StartCamera = false;
            sendToPickupChars("StartMove");
        }
        break;
    case kOrbit:
        setOrbit(true, true);
        setCamera2(false);
        setOverlayEnabled(DriverView, false);
        break;
    case kNearChase:
        approach(13.f, 4.f, 0.f);
        setOrbit(false, true);
        setCamera2(true);
        setOverlayEnabled(DriverView, false);
        break;
    case kDriver:
        setOverlayEnabled(DriverView, true);
        angle = 0.f;
        copyPose(Driver);
        setOrbit(false, true);
        setCamera2(true);
        break;
    case kFarChase:
        setOverlayEnabled(DriverView, false);
        approach(40.f, 5.f, 2.f);
        // Camera1's Camera can stay untouched: a press reaches this view only from the driver
        // view, which has already switched it off.
        setOrbit(false, false);
        setCamera2(true);
        break;
    default:
        break;
    }
}

void CamFollow::approach(float d, float h, float a) {
    // A share of the remaining gap is closed per frame: at 1/60 s it is about 0.083, so a distance
    // of 10 heading for 13 becomes 10.25.
    const float t = 5.f * engine().time().deltaTime();
    distance = lerp(distance, d, t);
    height = lerp(height, h, t);
    angle = lerp(angle, a, t);
    Cam();
}

void CamFollow::Cam() {
    GameObject* player = Player1.get();
    if (!player) return;
    const Transform& body = player->transform();
    const float dt = engine().time().deltaTime();
    // Only yaw and height lag behind the body. The horizontal distance is exact each frame, and
    // the eased height replaces the body's own y before the rig turns to face it.
    const float wantedYaw = body.eulerAngles().y - angle;
    const float wantedHeight = body.position().y + height;
    const float yaw = lerpAngle(transform().eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float y = lerp(transform().position().y, wantedHeight, heightDamping * dt);
    Vec3 at = body.position() - Quat::euler(0.f, yaw, 0.f) * Vec3::forward() * distance;
    at.y = y;
    transform().setPosition(at);
    transform().lookAt(body.position());
}

void CamFollow::clickcontrol(Vec2 pos) {
    OverlayImage* button = overlay(cam1);
    if (!button || !button->screenRect().contains(pos)) return;
    engine().log().info(" The Camera Button");
    // After 4 it wraps to 1, not 0, so presses never lead back to the intro.
    camview = camview < kFarChase ? camview + 1 : kOrbit;
    angle = 0.f;
}

void CamFollow::fadeBlack(float alpha, Ease curve) {
    if (!overlay(BlackImage)) return;
    // The tween's callbacks hold a Ref and look the image up at each step, so a missing one reads
    // as alpha 0 and writes nothing.
    const Ref<GameObject> image = BlackImage;
    auto get = [image] {
        GameObject* o = image.get();
        OverlayImage* img = o ? o->getComponent<OverlayImage>() : nullptr;
        return img ? img->color.a : 0.f;
    };
    auto set = [image](float a) {
        GameObject* o = image.get();
        if (OverlayImage* img = o ? o->getComponent<OverlayImage>() : nullptr) img->color.a = a;
    };
    tween::alphaTo(gameObject(), alpha, get, set).time(kFadeSeconds).ease(curve);
}

void CamFollow::MakeBlackImageTrue() {
    setOverlayEnabled(BlackImage, true);
    fadeBlack(kFadeAlpha, Ease::InQuart);
    // Due when the fade in ends, so the two fades do not overlap on the same alpha.
    invoke(Name("MakeBlackImageFalse"), kFadeSeconds);
}

void CamFollow::MakeBlackImageFalse() {
    fadeBlack(0.f, Ease::OutQuart);
}

void CamFollow::MakeFirstCameraFalse() {
    camview = kOrbit;
    if (GameObject* buttons = Buttons.get()) buttons->setActive(true);
    if (OverlayImage* img = overlay(cam1)) img->color = {0.5f, 0.5f, 0.5f, 0.5f};
    sendToPickupChars("HideThem");
}

void CamFollow::sendToPickupChars(const char* message) const {
    if (GameObject* chars = engine().find("PickupChars")) chars->sendMessage(Name(message));
}

} // namespace ns
