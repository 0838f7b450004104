/*
 * Works out the driver's cues anew each frame, after the updates. lateUpdate finds the front of
 * the train, and where() turns it into metres along a route, kept in located_ for that frame so
 * that stationCue and limitCue share one answer per route. What lasts between frames is small:
 * seenAhead and missed on each stop, and the two door flags. Nothing is shown until locate is set
 * and a controller lives.
 */
#include "level/DriverCues.h"

#include "level/SaveOffer.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "trackside/ParkingSpot.h"
#include "train/TrainSelfControll.h"

#include <algorithm>
#include <cmath>

namespace ns {

// Rounds to whole metres first, then to the nearest ten from 100 up: 104 gives "100 m", 105 gives
// "110 m". Negative distances read "0 m".
std::string DriverCues::metresText(float metres) {
    const int m = std::max(0, static_cast<int>(std::lround(metres)));
    return std::to_string(m >= 100 ? (m + 5) / 10 * 10 : m) + " m";
}

float DriverCues::showFrom(float speed, float limit) {
    // Braking distance from v squared over twice the deceleration. From 20 to 10 m/s it is (400 -
    // 100) / 0.6 = 500 m, and the lead adds 120 + 60, so the cue starts at 680 m.
    const float brake = speed > limit ? (speed * speed - limit * limit) / (2.f * kServiceBrake) : 0.f;
    return brake + speed * kLeadSeconds + kLeadMetres;
}

void DriverCues::setShown(GameObject* o, bool shown) const {
    if (o && o->activeSelf() != shown) o->setActive(shown);
}

void DriverCues::setText(GameObject* o, const std::string& text) const {
    if (o)
        if (auto* t = o->getComponent<Text>(); t && t->text != text) t->text = text;
}

std::optional<Vec3> DriverCues::front(const TrainController& c) const {
    if (!c.Scon || !c.Scon->engineRb) return std::nullopt;
    const GameObject& body = c.Scon->engineRb->gameObject();
    // The first solid box gives the nose, half its length ahead of its centre along local z.
    // Without such a box the body's own position stands in.
    for (BoxCollider* box : body.getComponents<BoxCollider>())
        if (!box->isTrigger())
            return body.transform().transformPoint(box->center() + Vec3{0.f, 0.f, box->size().z * 0.5f});
    return body.transform().position();
}

void DriverCues::lateUpdate() {
    TrainController* c = TrainController::instance;
    if (!c || !locate) return;
    // Comes before the search for the front, so the door hint works even when there is no train to
    // measure.
    doorHint(*c);
    const std::optional<Vec3> f = front(*c);
    if (!f) return;
    located_.clear();
    stationCue(*c, *f);
    limitCue(*c, *f);
}

std::optional<float> DriverCues::where(int route, const Vec3& f) {
    for (const auto& [r, along] : located_)
        if (r == route) return along;
    // An empty answer is stored too, so a route the train is not on is also asked only once a
    // frame.
    located_.emplace_back(route, locate(route, f));
    return located_.back().second;
}

void DriverCues::stationCue(TrainController& c, const Vec3& f) {
    const Stop* next = nullptr;
    float nextLeft = 0.f;
    for (Stop& s : stops) {
        GameObject* spot = s.spot.get();
        if (!spot || !spot->activeSelf()) continue; // made
        const std::optional<float> along = where(s.route, f);
        if (!along) continue; // not on this stop's way
        const float left = s.at - *along;
        // For a stopping point at 500 m, a front at 504 m gives -4 and can still stop; at 506 m it
        // gives -6 and the stop is behind.
        if (left >= -kStopReach) {
            s.seenAhead = true;
            s.missed = false; // back before it (a restart from a save point)
            if (!next || left < nextLeft) {
                next = &s;
                nextLeft = left;
            }
            continue;
        }
        auto* ps = spot->getComponent<ParkingSpot>();
        // Only a stop once seen ahead can be missed, so one that lies behind the train from the
        // start does not count. The missed flag keeps the log line and the restart offer to one
        // per miss. While FrontActive or inAction holds, the decision waits for a later frame.
        if (s.missed || !s.seenAhead || (ps && ps->FrontActive) || c.inAction) continue;
        if (c.State == Gamestate::LevelFailed || c.State == Gamestate::LevelCompleted) continue;
        s.missed = true;
        engine().log().info("Missed " + s.name);
        setText(MissedText, "Missed " + s.name);
        setShown(MissedText, true);
        if (auto* offer = getComponent<SaveOffer>()) offer->offer(false);
    }
    bool anyMissed = std::any_of(stops.begin(), stops.end(), [](const Stop& s) { return s.missed; });
    if (!anyMissed) setShown(MissedText, false);
    setShown(StationCue, next != nullptr);
    if (!next) return;
    setText(StationName, next->name);
    setText(StationDistance, metresText(std::max(0.f, nextLeft)));
}

void DriverCues::limitCue(const TrainController& c, const Vec3& f) {
    const float speed = c.Scon && c.Scon->engineRb ? c.Scon->engineRb->velocity().magnitude() : 0.f;
    // Limits are in the unit of CurSpeed, showFrom wants m/s, and this is the ratio between them.
    // At 10 m/s with CurSpeed 50 it is 5, so a limit of 40 becomes 8 m/s. Near standstill the
    // ratio is unusable and 5 is taken.
    const float factor = c.Scon && speed > 0.1f ? std::max(1.f, c.Scon->CurSpeed / speed) : 5.f;
    const Limit* next = nullptr;
    float nextLeft = 0.f;
    // Per route, the zones ahead in order: the first that lowers the limit in force before it.
    for (std::size_t i = 0; i < limits.size();) {
        const int route = limits[i].route;
        const std::optional<float> along = where(route, f);
        int inForce = c.curSpeedLimit;
        bool found = false;
        // Runs to the end of the route even after a hit, so that i lands on the next route; this
        // needs the zones of one route to stand together.
        for (; i < limits.size() && limits[i].route == route; ++i) {
            const Limit& z = limits[i];
            if (!along || found || z.at <= *along) continue;
            if (z.limit < inForce) {
                found = true;
                if (!next || z.at - *along < nextLeft) {
                    next = &z;
                    nextLeft = z.at - *along;
                }
            }
            // A higher zone ahead also counts as in force: with 60 now and 80 then 70 ahead, the
            // cue names 70, because it lowers the 80 before it.
            inForce = z.limit;
        }
    }
    const bool show = next && nextLeft <= showFrom(speed, float(next->limit) / factor);
    setShown(LimitCue, show);
    if (!show) return;
    setText(LimitValue, std::to_string(next->limit));
    setText(LimitDistance, metresText(nextLeft));
}

bool DriverCues::restartCanWin(const Vec3& point) const {
    for (const Stop& s : stops) {
        if (!s.missed) continue;
        const std::optional<float> along = locate ? locate(s.route, point) : std::nullopt;
        // A stop at 500 m needs a restart point short of 495 m. If the point cannot be placed on
        // the stop's route, the answer is no.
        if (!along || *along >= s.at - kStopReach) return false;
    }
    return true;
}

void DriverCues::doorHint(const TrainController& c) {
    GameObject* door = c.DoorButton.get();
    const bool doorUp = door && door->activeInHierarchy();
    // Remembering that the button was up tells a pressed button from one that has not appeared
    // yet.
    if (doorUp) doorSeen_ = true;
    // Pressed once (the button goes when it is pressed): the player has found it.
    if ((doorSeen_ && !doorUp) || c.DoorCanbeClosed) doorDone_ = true;
    // The tutorial teaches the door with its own prompt; the pause screen covers the door button, so the
    // hint beside it goes while the game is paused.
    setShown(DoorHint, doorUp && !doorDone_ && c.CurLevel != 0 && c.State != Gamestate::Paused);
}

} // namespace ns
