// The two mix groups a source plays through: music and everything else. Each has a volume of its own (the
// player's settings), applied on top of the source's own volume.
#pragma once

namespace ns {

enum class AudioBus { Effects = 0, Music = 1 };

} // namespace ns
