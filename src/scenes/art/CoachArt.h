// A coach body in its locomotive's colours: windows along both sides, two doorways a side (the left ones
// dark behind the sliding leaves the door objects carry), a rounded roof, gangways at the ends and a bogie
// bolsters for the bogies TrainArt draws. In the body's frame, like LocomotiveArt.
#pragma once

#include "scenes/trains/LocomotiveModel.h"

namespace ns {

class MeshBuilder;

class CoachArt {
public:
    // With `glass`, the window panes go there instead of into `b` (their own renderer lights up at dusk).
    static void build(MeshBuilder& b, const LocomotiveModel& model, float floor, MeshBuilder* glass = nullptr);
    // The leaf of one sliding door, centred on its door object (which stands on the coach's left side at
    // floor height + `doorY`, see LevelBuilder), in the coach's colours.
    static void doorLeaf(MeshBuilder& b, const LocomotiveModel& model, float floor, float doorY);
    // Where the doorways are: z of each door's centre, and the door's width.
    static constexpr float kDoorWidth = 1.1f;
    static float doorZ(const LocomotiveModel& model, int door) {
        return door == 0 ? model.coachSize.z * 0.25f : -model.coachSize.z * 0.25f;
    }
};

} // namespace ns
