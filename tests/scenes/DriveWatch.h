// What a drive check watches on every frame: rails, offsets from the centre line, ground contacts, speed.
#pragma once

#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rail.h"
#include "platform/physics/RailGuide.h"
#include "scenes/trains/DriveScene.h"
#include "train/TrainSelfControll.h"

#include <algorithm>
#include <cmath>

namespace ns::test {

// Counts the collisions of its object with anything tagged "Ground".
class GroundContacts : public Component {
    NS_COMPONENT(GroundContacts)
public:
    int count = 0;
    void onCollisionEnter(const Collision& c) override {
        if (c.collider && c.gameObject().compareTag("Ground")) ++count;
    }
};

class DriveWatch {
public:
    explicit DriveWatch(DriveScene& s) : scene(s) {
        for (auto& v : s.train.vehicles) {
            recorders.push_back(&v.body->addComponent<GroundContacts>());
            for (GameObject* w : v.wheelSets)
                recorders.push_back(&w->addComponent<GroundContacts>());
        }
    }

    // One frame of 1/60 s, then the checks.
    void frame() {
        scene.engine.frame(1.f / 60.f);
        ++frames;
        const float speed = scene.train.control->CurSpeed;
        if (frames > 1) maxJump = std::max(maxJump, std::fabs(speed - lastSpeed));
        lastSpeed = speed;
        maxSpeed = std::max(maxSpeed, speed);
        const float radius = scene.train.guides.front()->wheelRadius;
        attached.resize(scene.train.guides.size(), false);
        for (std::size_t i = 0; i < scene.train.guides.size(); ++i) {
            RailGuide* g = scene.train.guides[i];
            // A guide attaches on the first physics step after it is enabled; from then on it must hold.
            if (!g->isGuided()) {
                if (attached[i] || g->derailed()) ++unguidedFrames;
                continue;
            }
            attached[i] = true;
            if (g->lateralOffset() > maxGuideOffset) {
                maxGuideOffset = g->lateralOffset();
                worstGuide = int(i);
                worstAt = g->distanceAlong();
                worstRail = g->currentRail();
            }
            Vec3 foot = g->transform().position() - Vec3::up() * radius;
            auto o = scene.geometry.offset(scene.route, foot);
            maxLateral = std::max(maxLateral, std::fabs(o.lateral));
            maxVertical = std::max(maxVertical, std::fabs(o.vertical));
        }
    }

    // Distance along the route of the locomotive's front wheel set.
    float frontDistance() const {
        RailGuide* g = scene.train.guides.front();
        return scene.geometry.offset(scene.route, g->transform().position()).distance;
    }
    float speed() const { return scene.train.control->CurSpeed; }
    float seconds() const { return float(frames) / 60.f; }
    int groundContacts() const {
        int n = 0;
        for (auto* r : recorders)
            n += r->count;
        return n;
    }
    bool anyDerailed() const {
        return std::any_of(scene.train.guides.begin(), scene.train.guides.end(),
                           [](RailGuide* g) { return g->derailed(); });
    }

    DriveScene& scene;
    std::vector<GroundContacts*> recorders;
    std::vector<bool> attached;
    int worstGuide = -1;
    float worstAt = 0.f;
    const Rail* worstRail = nullptr;
    int frames = 0;
    int unguidedFrames = 0;
    float lastSpeed = 0.f;
    float maxJump = 0.f;
    float maxSpeed = 0.f;
    float maxGuideOffset = 0.f;
    float maxLateral = 0.f;
    float maxVertical = 0.f;
};

} // namespace ns::test
