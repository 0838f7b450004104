// A locomotive's headlight, the object tagged "Light" that the light button switches: two bright lenses over
// the locomotive's lamps and a pale pool of light on the track ahead. It starts off (the level controller
// hides the first one it finds), so a player sees it come on and go off.
#pragma once

namespace ns {

class Engine;
class GameObject;

class HeadlightArt {
public:
    static constexpr const char* kName = "Headlight";
    static constexpr const char* kTag = "Light";
    // How far ahead of the locomotive the pool of light reaches, metres.
    static constexpr float kReach = 24.f;

    // On the locomotive body, whose solid box collider gives its front and its height.
    static GameObject& fit(Engine& engine, GameObject& body);
};

} // namespace ns
