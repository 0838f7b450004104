// Buffer stops at the end of every line of a level (the journey's end and every other branch's): a striped
// beam on two posts across the rails, with the trigger (BufferStop) that stops or crashes a train running
// into them. The loader keeps room for them past every station.
#pragma once

#include <vector>

namespace ns {

class Engine;
class GameObject;
struct LevelData;

class BufferStopBuilder {
public:
    // The trigger's depth before the end of the rails, metres; the beam stands at its far side.
    static constexpr float kDepth = 5.f;
    static constexpr float kBeamBeforeEnd = 1.f;

    static std::vector<GameObject*> build(Engine& engine, const LevelData& level);
};

} // namespace ns
