// A self-contained follow camera, on the object it moves (the rig): follows the body tagged "Playerbody" in
// four views, 1 orbit (Camera1 with its MouseorbitImproved), 2 near chase, 3 driver's seat with a full-screen
// overlay, 4 far chase (all three through Camera2), switched by its own overlay camera button ("cam").
// It opens on a fixed intro view (0) with a fade to 70 % black and back: at 4 s the orbit view, the driving
// buttons and the camera button come up. It reads nothing of the level controller or the camera rig.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Vec2.h"
#include "platform/tween/Easing.h"

namespace ns {

class OverlayImage;

class CamFollow : public Component {
    NS_MESSAGES(CamFollow, NS_MSG(MakeBlackImageTrue), NS_MSG(MakeBlackImageFalse), NS_MSG(MakeFirstCameraFalse))
    NS_REFS(CamFollow, NS_REF(Player1), NS_REF(cam1), NS_REF(Camera1), NS_REF(Camera2), NS_REF(StartPos),
            NS_REF(Driver), NS_REF(BlackImage), NS_REF(DriverView), NS_REF(Buttons))
public:
    // The followed body (tag "Playerbody"), looked up on the first frame.
    Ref<GameObject> Player1;
    float distance = 10.f;
    // Height above the body and yaw offset (degrees) of the chase views; the current view.
    static float height;
    float heightDamping = 2.f;
    float rotationDamping = 3.f;
    static float angle;
    static int camview;
    static int previouscam;
    // The camera button: the overlay image of the object named "cam".
    Ref<GameObject> cam1;
    // The orbit camera (a Camera and a MouseorbitImproved) and the camera of the other views.
    Ref<GameObject> Camera1;
    Ref<GameObject> Camera2;
    // Poses of the intro view ("StartPos") and of the driver view ("Driverposition").
    Ref<GameObject> StartPos;
    Ref<GameObject> Driver;
    bool StartCamera = false;
    // Full-screen overlay images: the intro fade, and the driver view's picture.
    Ref<GameObject> BlackImage;
    Ref<GameObject> DriverView;
    // The driving buttons, hidden during the intro.
    Ref<GameObject> Buttons;
    float buildTexPageWidth = 1280.f;
    float buildTexPageHeight = 800.f;

    enum View { kIntro = 0, kOrbit = 1, kNearChase = 2, kDriver = 3, kFarChase = 4 };
    static constexpr float kIntroSeconds = 4.f;
    static constexpr float kFadeStart = 2.f;
    static constexpr float kFadeSeconds = 2.f;
    static constexpr float kFadeAlpha = 0.7f;
    static constexpr float kButtonSize = 88.f;
    static constexpr Vec2 kButtonPlace{0.893f, 0.7025f};

    CamFollow() = default;
    CamFollow(const CamFollow&) = default;

    void start() override;
    void update() override;

    // A press at a screen point: on the camera button it moves to the next view (1 to 4, then 1 again).
    void clickcontrol(Vec2 pos);
    // Sizes an overlay image to w x h reference pixels of the current screen, origin at its place.
    void GuiTextureSizer(OverlayImage& image, float w, float h) const;
    void MakeBlackImageTrue();
    void MakeBlackImageFalse();
    void MakeFirstCameraFalse();
    // The follow step: eases the rig towards distance behind and height above the body, facing it.
    void Cam();

private:
    OverlayImage* overlay(GameObject* o) const;
    void setOverlayEnabled(GameObject* o, bool on) const;
    // The orbit controller on or off, and with it the orbit camera when alsoCamera is set.
    void setOrbit(bool on, bool alsoCamera) const;
    void setCamera2(bool on) const;
    void copyPose(GameObject* pose) const;
    void approach(float d, float h, float a);
    void fadeBlack(float alpha, Ease curve);
    void sendToPickupChars(const char* message) const;
};

} // namespace ns
