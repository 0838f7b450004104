// The camera rig of one player train, on the train's root object: the five driving views (AllCams, indexed by
// CamView), the action camera that takes over for scripted shots, and the two camera paths it flies along
// (0: intro and pick-up, 1: drop). The level controller picks the view (CurCamView) and asks for the shots;
// the crash shots place the action camera by formula and slow the game down.
//
// Everything the rig holds is a handle into the scene, so a view or path missing from the level data, or
// gone with its scene, only skips the step that needs it.
//
// The end of path 0 brings up the controller's door button: after the intro and at each pick-up stop the
// player opens the doors once the shot has been seen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec3.h"

#include <array>
#include <cstddef>
#include <vector>

namespace ns {

class Camera;
class CameraPathAnimator;
class TrainController;
class Transform;

class CamManager : public Component {
    NS_MESSAGES(CamManager, NS_MSG(SetCam), NS_MSG(FinishAction), NS_MSG(PickupAction), NS_MSG(DropAction),
                NS_MSG(TriggerSpotCam), NS_MSG(slowMotion), NS_MSG(ActionPathEnded))
    NS_REFS(CamManager, NS_REF(AllCams), NS_REF(ActionCamAnim), NS_REF(ActionCam), NS_REF(ActionCamPos), NS_REF(Engine),
            NS_REF(Driver))
public:
    // The rig that started last; nullptr once it is gone.
    static CamManager* instance;

    // The view cameras' objects, indexed by CamView value.
    std::vector<Ref<GameObject>> AllCams;
    bool inAction = false;
    // The action camera's object (it carries the Camera); a crash shot detaches it from the train.
    Ref<GameObject> ActionCam;
    Ref<GameObject> ActionCamPos;
    // The objects of the two camera-path animators: 0 pick-up (and intro), 1 drop. Each is active only while
    // its path is in use.
    std::array<Ref<GameObject>, 2> ActionCamAnim{};
    // The locomotive body; the barricade shot looks at it.
    Ref<GameObject> Engine;
    // The driver figure in the cab; may be left empty.
    Ref<GameObject> Driver;

    CamManager() = default;
    CamManager(const CamManager&) = default;

    void start() override;
    void onDestroy() override;

    // The current view's camera on, the action camera off, HUD and camera button shown.
    void SetCam();
    // Both paths off.
    void FinishAction();
    // The station shots. The controller rewinds and plays path 0 before either call.
    void PickupAction();
    void DropAction();
    // True: all views off while the spot camera films; false: back to the current view.
    void TriggerSpotCam(bool activate);
    // Crash shots: the action camera, detached from the train, watching the crash in slow motion.
    void LevelFailAction(Vec3 pos);
    void BarricadeAction(Transform& pos);
    void slowMotion(float value);
    // End notice of path 0: the door button comes up.
    void ActionPathEnded();

    // The animator of path i (0 or 1), or nullptr when the level data has none.
    CameraPathAnimator* actionPath(std::size_t i) const;
    // The action camera's Camera, or nullptr.
    Camera* actionCamera() const;

    // Game time scale of the crash shots.
    static constexpr float kCrashSlowMotion = 0.5f;
    static constexpr float kBarricadeSlowMotion = 0.2f;
    // Seconds into the drop shot when the passengers step out.
    static constexpr float kDropDelay = 3.f;

private:
    void StartAction();
    Routine DelayedDrop(float sec);

    void setShown(GameObject* o, bool shown) const;
    void hideAllViews() const;
    void showActionCam() const;
    void broadcast(const char* message);
    void setPathShown(std::size_t i, bool shown) const;
    void playPath(std::size_t i) const;
    // The moving sound of this train (or the last loaded train sound) off.
    void stopMovingSound() const;
    // Crash shots: the camera off the train, and the train's drag raised.
    void detachAndSlowTrain(GameObject& cam);
    void startSlowMotion(float timeScale);
};

} // namespace ns
