/*
 * Ties registered guides to the rails under them. beforeStep() runs update(), which attaches a
 * guide that has no rail, finds its place with locate(), and derails it when it runs off or goes
 * too fast. The RailConstraint made by attach() holds a reference to the guide's state and reads
 * rail, sample and direction from it during the solve; afterStep() then locates again from the
 * solved pose. release() is the common way out, used by derailing and by removal of a rail, guide
 * or body. holdLockedTrains() stops whole groups of jointed bodies when one guided wheel set
 * cannot turn.
 */
#include "platform/physics/RailGuidance.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/Rail.h"
#include "platform/physics/RailConstraint.h"
#include "platform/physics/RailGuide.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace ns {

using physics::bt;
using physics::quoted;
using physics::vec;

namespace {

constexpr float kAttachDistance = 1.f;
constexpr float kJoinDistance = 0.02f;

std::string fmt2(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    return buf;
}

// Level axis across the track: a tangent of (0, 0, 1) gives (1, 0, 0), and trackUp() then gives
// (0, 1, 0). It must match the frame RailConstraint builds, vertical-track fallback included, or
// the direction sign and height would refer to different axes.
btVector3 trackAcross(const Vec3& tangent) {
    btVector3 across = btVector3(0, 1, 0).cross(bt(tangent));
    if (across.length2() < 1e-8f) return btVector3(1, 0, 0);
    return across.normalized();
}

btVector3 trackUp(const Vec3& tangent) {
    const btVector3 t = bt(tangent);
    btVector3 across = btVector3(0, 1, 0).cross(t);
    if (across.length2() < 1e-8f) across = btVector3(1, 0, 0);
    across.normalize();
    return t.cross(across);
}

} // namespace

bool RailGuidance::locked(const RailGuideState& g) {
    // With no free axis the wheel set cannot spin, and the constraint's rolling row ties travel to
    // spin, so it cannot move along the track.
    return g.rail && g.body && g.body->state_->body->getAngularFactor().isZero();
}

RailGuidance::RailGuidance(btDiscreteDynamicsWorld& world, const System& owner) : world_(world), owner_(owner) {}

void RailGuidance::addRail(Rail& r) {
    if (std::find(rails_.begin(), rails_.end(), &r) == rails_.end()) rails_.push_back(&r);
}

void RailGuidance::removeRail(Rail& r) {
    std::erase(rails_, &r);
    // (When a whole scene goes, no step comes and nothing is logged.)
    for (RailGuideState* g : guides_)
        if (g->rail == &r) {
            release(*g);
            // Allows one new search in the next update(); lostRail makes a failed one a derailment
            // instead of a plain warning.
            g->searched = false;
            g->lostRail = r.gameObject().name();
        }
}

void RailGuidance::addGuide(RailGuideState& g) {
    g.registered = true;
    g.searched = false;
    guides_.push_back(&g);
}

void RailGuidance::removeGuide(RailGuideState& g) {
    g.registered = false;
    release(g);
    std::erase(guides_, &g);
}

void RailGuidance::dropBody(const Rigidbody& body) {
    for (RailGuideState* g : guides_)
        if (g->body == &body) {
            release(*g);
            g->searched = false; // attaches again when the body is back
        }
}

void RailGuidance::detachAll() {
    // Takes the constraints out of the Bullet world only; unlike after release(), the guides keep
    // their rail, body and constraint object.
    for (RailGuideState* g : guides_)
        if (g->constraint) world_.removeConstraint(g->constraint.get());
}

float RailGuidance::guideHeight(const RailGuideState& g, const Rail& r) const {
    return r.railHeight + g.component->wheelRadius;
}

btVector3 RailGuidance::guidedCentre(const RailGuideState& g, const Rail& r, const Rail::Sample& s) const {
    return bt(s.point) + trackUp(s.tangent) * guideHeight(g, r);
}

void RailGuidance::release(RailGuideState& g) {
    // The world holds a bare pointer, so the constraint must leave it before being destroyed.
    if (g.constraint) world_.removeConstraint(g.constraint.get());
    g.constraint.reset();
    g.rail = nullptr;
    g.segment = -1;
    g.body = nullptr;
}

void RailGuidance::derail(RailGuideState& g, const std::string& why) {
    owner_.engine().log().warning("RailGuide on " + quoted(g.component->gameObject()) + ": derailed " + why);
    release(g);
    g.derailed = true;
}

void RailGuidance::attach(RailGuideState& g) {
    RailGuide& comp = *g.component;
    Rigidbody* body = comp.gameObject().getComponent<Rigidbody>();
    if (!body || !body->isInWorld()) {
        if (!g.searched)
            owner_.engine().log().error("RailGuide on " + quoted(comp.gameObject()) +
                                        ": no Rigidbody on its object to guide");
        g.searched = true;
        return;
    }
    const btVector3 x = body->state_->body->getCenterOfMassPosition();
    Rail* best = nullptr;
    Rail::Sample bestSample;
    int bestSegment = -1;
    float bestDistance = kAttachDistance;
    for (Rail* r : rails_) {
        // The wheel centre rides guideHeight() above the rail's points, so the box margin grows by
        // that: a height of 0.5 gives 1.5 m. The box test comes first to spare the subtree walk in
        // isGuiding() and the full segment search.
        if (!r->isNear(vec(x), kAttachDistance + guideHeight(g, *r)) || !r->isGuiding()) continue;
        int seg = -1;
        const Rail::Sample smp = r->closest(vec(x), -1, &seg);
        const float d = (x - guidedCentre(g, *r, smp)).length();
        if (d < bestDistance) best = r, bestSample = smp, bestSegment = seg, bestDistance = d;
    }
    if (!best) {
        if (!g.lostRail.empty())
            derail(g, "when rail \"" + g.lostRail + "\" was taken from under it");
        else if (!g.searched)
            owner_.engine().log().warning("RailGuide on " + quoted(comp.gameObject()) + ": no guiding rail within 1 m");
        g.searched = true;
        g.lostRail.clear();
        return;
    }
    g.lostRail.clear();
    g.searched = true;
    g.rail = best;
    g.segment = bestSegment;
    g.sample = bestSample;
    g.body = body;
    const btVector3 axle = body->state_->body->getCenterOfMassTransform().getBasis().getColumn(0);
    // The sign records which way round the wheel set sits: an axle opposite to the cross direction
    // gives -1, and the constraint then aims for the reversed direction rather than turning the
    // body round.
    g.direction = axle.dot(trackAcross(bestSample.tangent)) >= 0 ? 1 : -1;
    g.constraint = std::make_unique<RailConstraint>(*body->state_->body, g, comp.wheelRadius);
    world_.addConstraint(g.constraint.get(), true);
}

// The rail that carries on from `from`'s end (atEnd) or start: guiding, joined within 2 cm, and running on
// rather than turning back.
Rail* RailGuidance::continuation(const Rail& from, bool atEnd, bool& entersAtStart) const {
    const Vec3 p = atEnd ? from.endPoint() : from.startPoint();
    // Points out of `from` at the chosen end; at the start the tangent leads inward, hence the
    // sign change.
    const Vec3 out = atEnd ? from.at(from.length()).tangent : from.at(0.f).tangent * -1.f;
    Rail* best = nullptr;
    // Starting at 0 shuts out turns of 90 degrees or more, and the best aligned candidate wins.
    float bestAlign = 0.f;
    for (Rail* r : rails_) {
        if (r == &from || r->points().size() < 2) continue;
        const bool nearStart = Vec3::distance(r->startPoint(), p) <= kJoinDistance;
        const bool nearEnd = Vec3::distance(r->endPoint(), p) <= kJoinDistance;
        if (!nearStart && !nearEnd) continue;
        if (!r->isGuiding()) continue;
        if (nearStart) {
            const float a = Vec3::dot(out, r->at(0.f).tangent);
            if (a > bestAlign) best = r, bestAlign = a, entersAtStart = true;
        }
        if (nearEnd) {
            // Entering at the end means running against r's tangent: out = (1, 0, 0) and an end
            // tangent of (-1, 0, 0) align fully, a = 1.
            const float a = -Vec3::dot(out, r->at(r->length()).tangent);
            if (a > bestAlign) best = r, bestAlign = a, entersAtStart = false;
        }
    }
    return best;
}

// Finds where the wheel set is on its rail; past an end it moves onto the joined rail. Returns false when it
// is past an end with nothing joined there (runs off), naming which end in *pastEndOut.
bool RailGuidance::locate(RailGuideState& g, const btVector3& x, bool* pastEndOut) {
    g.sample = g.rail->closest(vec(x), g.segment, &g.segment);
    for (int hop = 0; hop < 2; ++hop) {
        const float len = g.rail->length();
        const btVector3 t = bt(g.sample.tangent);
        // The sample's distance is clamped to the rail, so it cannot tell standing at the end from
        // being past it; the sign along the tangent decides.
        const bool pastEnd = g.sample.distance >= len - 1e-5f && (x - bt(g.rail->endPoint())).dot(t) > 0;
        const bool pastStart = g.sample.distance <= 1e-5f && (x - bt(g.rail->startPoint())).dot(t) < 0;
        if (!pastEnd && !pastStart) return true;
        bool entersAtStart = true;
        Rail* next = continuation(*g.rail, pastEnd, entersAtStart);
        if (!next) {
            if (pastEndOut) *pastEndOut = pastEnd;
            return false;
        }
        g.rail = next;
        // The search starts at the segment just entered: 0, or the last one, which is 8 for 10
        // points.
        g.sample = next->closest(vec(x), entersAtStart ? 0 : int(next->points().size()) - 2, &g.segment);
    }
    return true;
}

void RailGuidance::update(RailGuideState& g) {
    if (g.derailed || !g.component->isActiveAndEnabled()) return;
    if (!g.rail) {
        if (!g.searched) attach(g);
        if (!g.rail) return;
    }
    btRigidBody& b = *g.body->state_->body;
    const btVector3 x = b.getCenterOfMassPosition();
    bool pastEnd = true;
    if (!locate(g, x, &pastEnd)) {
        derail(g, "running off the " + std::string(pastEnd ? "end" : "start") + " of rail " +
                      quoted(g.rail->gameObject()));
        return;
    }
    const btVector3 across = trackAcross(g.sample.tangent);
    const btVector3 axle = b.getCenterOfMassTransform().getBasis().getColumn(0);
    // Worked out afresh each step, since entering a rail at its end flips the tangent and with it
    // the sign.
    g.direction = axle.dot(across) >= 0 ? 1 : -1;
    const float vt = float(b.getLinearVelocity().dot(bt(g.sample.tangent)));
    static_cast<RailConstraint&>(*g.constraint).setWheelRadius(g.component->wheelRadius);
    if (g.rail->derailSpeed > 0.f && std::fabs(vt) > g.rail->derailSpeed)
        derail(g, "at " + fmt2(std::fabs(vt)) + " m/s on rail " + quoted(g.rail->gameObject()) + " (limit " +
                      fmt2(g.rail->derailSpeed) + " m/s)");
}

void RailGuidance::beforeStep() {
    for (RailGuideState* g : guides_)
        update(*g);
}

void RailGuidance::afterStep() {
    // A false result is ignored here; the next update() locates again and derails the guide if it
    // is still past the end.
    for (RailGuideState* g : guides_)
        if (g->rail) locate(*g, g->body->state_->body->getCenterOfMassPosition());
}

// (The solver alone would let a heavy body run on through its light wheel sets for several steps, rebounding
// on the joints.)
void RailGuidance::holdLockedTrains(const std::vector<RigidbodyState*>& bodies,
                                    const std::vector<JointState*>& joints) {
    if (std::none_of(guides_.begin(), guides_.end(), [](const RailGuideState* g) { return RailGuidance::locked(*g); }))
        return;
    std::unordered_map<const RigidbodyState*, std::size_t> index;
    for (std::size_t i = 0; i < bodies.size(); ++i)
        index.emplace(bodies[i], i);
    std::vector<std::size_t> parent(bodies.size());
    for (std::size_t i = 0; i < parent.size(); ++i)
        parent[i] = i;
    // Finds a group's representative and shortens the path on the way, so later lookups take fewer
    // steps.
    auto root = [&](std::size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    for (const JointState* j : joints) {
        if (!j->constraint || !j->a || !j->b) continue;
        auto ia = index.find(j->a->state_.get()), ib = index.find(j->b->state_.get());
        // Merges the two groups. Joints 0-1 and 0-2 give parent[0] = 1, then parent[1] = 2, so all
        // three share root 2, and one locked wheel set among them marks held[2].
        if (ia != index.end() && ib != index.end()) parent[root(ia->second)] = root(ib->second);
    }
    std::vector<char> held(bodies.size(), 0);
    for (const RailGuideState* g : guides_)
        if (locked(*g))
            if (auto it = index.find(g->body->state_.get()); it != index.end()) held[root(it->second)] = 1;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        RigidbodyState& b = *bodies[i];
        // Kinematic bodies and bodies out of the world keep their velocity, though they still link
        // their neighbours into one group.
        if (!held[root(i)] || !b.inWorld || b.component->isKinematic()) continue;
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

} // namespace ns
