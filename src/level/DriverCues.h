// The driver's cues on the HUD (on "GameManager", next to the level controller): while a station is ahead, its
// name and the metres to its stopping point; the next lower speed limit and the metres to it, from the point
// on where the train would need its brakes to make it; "Missed NAME" once a stop has been run past beyond
// reach (with the save-point restart offered, SaveOffer); and at the start, a hint beside the door button
// until the player first presses it. The cues only show what the level holds: they change no rule.
//
// Each cue is a named UI Text (the names below), so a player, a test or the autopilot reads the same screen.
// Where the train is along the line comes from `locate`, which the level builder sets from the level's track.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ns {

class TrainController;

class DriverCues : public Component {
    NS_COMPONENT(DriverCues)
    NS_REFS(DriverCues, NS_REF(StationCue), NS_REF(LimitCue), NS_REF(StationName), NS_REF(StationDistance),
            NS_REF(LimitValue), NS_REF(LimitDistance), NS_REF(MissedText), NS_REF(DoorHint),
            NS_REF_IN(stops, &Stop::spot))
public:
    // Object names of the cue texts.
    static constexpr const char* kStationName = "NextStationName";
    static constexpr const char* kStationDistance = "NextStationDistance";
    static constexpr const char* kLimitValue = "NextLimitValue";
    static constexpr const char* kLimitDistance = "NextLimitDistance";
    static constexpr const char* kMissed = "MissedStopText";
    static constexpr const char* kDoorHint = "DoorHint";
    static constexpr const char* kDoorHintText = "Open the doors to let the passengers board";

    // Half the length of a station's front trigger: a front this far past the stopping point, outside the
    // trigger, can no longer stop there (a train does not reverse).
    static constexpr float kStopReach = 5.f;
    // The braking a driver can count on (m/s^2), and the reaction time allowed on top, for when the next
    // lower limit shows.
    static constexpr float kServiceBrake = 0.3f;
    static constexpr float kLeadSeconds = 6.f;
    static constexpr float kLeadMetres = 60.f;

    struct Stop {
        std::string name;
        int route = 0;        // index for `locate`
        float at = 0.f;       // the stopping point, metres along the route
        Ref<GameObject> spot; // the ParkingSpot's object: switched off once the stop has registered
        bool seenAhead = false;
        bool missed = false;
    };
    struct Limit {
        int route = 0;
        float at = 0.f;
        int limit = 0;
    };
    // Metres along route `route` of a point on the line, or nothing when the point is not on that route.
    std::function<std::optional<float>(int route, const Vec3& point)> locate;
    std::vector<Stop> stops;   // the stations that count (not the wrong ones)
    std::vector<Limit> limits; // in order of distance along each route

    // The panels (shown while their cue has something to say) and the texts.
    Ref<GameObject> StationCue, LimitCue;
    Ref<GameObject> StationName, StationDistance, LimitValue, LimitDistance, MissedText, DoorHint;

    DriverCues() = default;
    DriverCues(const DriverCues&) = default;

    void lateUpdate() override;

    // Whether a train set down at `point` could still make every stop missed so far (a restart there that
    // leaves a missed stop behind it cannot win the level).
    bool restartCanWin(const Vec3& point) const;

    // Metres shown to the driver: whole tens beyond 100 m, whole metres nearer.
    static std::string metresText(float metres);
    // Metres needed to slow from `speed` to `limit` (m/s both) at kServiceBrake, plus the driver's lead.
    static float showFrom(float speed, float limit);

private:
    void setShown(GameObject* o, bool shown) const;
    void setText(GameObject* o, const std::string& text) const;
    // The front of the controller's locomotive, or nothing without a train.
    std::optional<Vec3> front(const TrainController& c) const;
    void stationCue(TrainController& c, const Vec3& front);
    void limitCue(const TrainController& c, const Vec3& front);
    void doorHint(const TrainController& c);

    // Where the train is along a route, asked once per route and frame.
    std::optional<float> where(int route, const Vec3& front);

    std::vector<std::pair<int, std::optional<float>>> located_;
    bool doorSeen_ = false;
    bool doorDone_ = false;
};

} // namespace ns
