// The driving views, in the order the camera button cycles them; also the index of each rig's view cameras.
#pragma once

namespace ns {

enum class CamView { EndCam = 0, cabinView = 1, TrackView = 2, DriveView = 3, FreeOrbit = 4 };

} // namespace ns
