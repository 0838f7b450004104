// The shared side of the game's procedural art: materials and meshes made once per engine and shared by
// every object that draws them, and the small models that other builders place for their own objects (a
// signal mast with its lamps, a road car, a person with limbs a walk cycle swings).
//
// Art never carries a collider or a rule: each model is its own child object with a MeshRenderer only, so
// switching it off or dressing an object changes nothing in physics or play.
#pragma once

#include "platform/core/Quat.h"
#include "platform/core/System.h"
#include "platform/core/Vec3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <functional>
#include <map>
#include <string>

namespace ns {

class AnimationClip;
class GameObject;
class MeshBuilder;

class ArtKit : public System {
public:
    // This engine's ArtKit; a std::logic_error naming it when the game set-up did not install one.
    static ArtKit& of(Engine& engine);

    // A shared material, made on first use with `color` (white by default: the vertex colours carry the
    // look, so setting the material's colour tints everything drawn with it).
    MaterialRef material(const std::string& name, Color color = Color::white());
    // A mesh made once per key by `build` and shared by every renderer that draws it.
    MeshRef mesh(const std::string& key, const std::function<void(MeshBuilder&)>& build);
    std::size_t cachedMeshes() const { return meshes_.size(); }

    // The scene being built lies under snow: the land is drawn white. Set by the level builder before it
    // lays the track; back to false when a scene is left.
    bool snowCover = false;
    void onSceneUnloaded() override { snowCover = false; }

    // Whether anything draws this engine's frames. In a headless run nothing does, and art that only moves
    // or switches what is drawn (wheels turning, sleeper blocks near the camera) leaves its work undone.
    bool drawn = true;
    // The same for an engine that may have no ArtKit (then it is drawn, as far as art can tell).
    static bool drawnIn(const Engine& engine);

    // A new child of `parent` that draws `mesh` with `material`, and nothing else.
    static GameObject& attach(Engine& engine, GameObject& parent, const std::string& name, MeshRef mesh,
                              MaterialRef material, const Vec3& localPosition = {},
                              const Quat& localRotation = Quat::identity());

    // A soft dark patch on the ground under a model, `length` along the parent's Z by `width`, centred at
    // `centre` (its height: the ground's, in the parent's frame). It stands in for the model's shadow where
    // the renderer draws none (MeshRenderer::blobShadow). A child named kBlobName.
    GameObject& blobShadow(GameObject& parent, float length, float width, const Vec3& centre);
    static constexpr const char* kBlobName = "BlobShadow";

    // A signal mast standing at the parent's origin, its lamps facing the parent's -Z (toward a train that
    // comes on along the parent's +Z), placed `side` metres along the parent's X. Both lamps start dark;
    // setAspect lights one. The lamps are plain objects: a rule may also switch them with setActive.
    struct Signal {
        GameObject* root = nullptr;
        GameObject* redLamp = nullptr;
        GameObject* greenLamp = nullptr;
    };
    Signal signalMast(GameObject& parent, float side = 0.f);
    static void setAspect(const Signal& signal, bool green);

    // A road car, wheels on the parent's origin plane, centred on it and facing its +Z; `variant` picks the
    // paint (any integer). About 4.2 m long, 1.8 m wide, 1.5 m high.
    GameObject& car(GameObject& parent, int variant);
    static constexpr float kCarLength = 4.2f;
    static constexpr float kCarWidth = 1.8f;

    // A person, feet on the parent's origin, facing its +Z, 1.75 m tall; `variant` picks skin, clothes and
    // hair. The model is a child named kPersonName with limbs "LegL", "LegR", "ArmL", "ArmR" pivoting at
    // hip and shoulder, so an animator on the parent can swing them (addWalkCycle, addStandingPose).
    GameObject& person(GameObject& parent, int variant);
    static constexpr const char* kPersonName = "Person";
    static constexpr float kPersonHeight = 1.75f;

    // Tracks that swing the legs and arms of a person under the animated object once per `seconds`
    // (for a looping walk state), and that put them back straight (for an idle state).
    static void addWalkCycle(AnimationClip& clip, float seconds, const std::string& personPath = kPersonName);
    static void addStandingPose(AnimationClip& clip, const std::string& personPath = kPersonName);

private:
    std::map<std::string, MaterialRef> materials_;
    std::map<std::string, MeshRef> meshes_;
};

} // namespace ns
