// Draws a track piece's sleepers as solid blocks only near the camera that draws the scene; farther out the
// bed's sleeper texture, filtered with its smaller copies, stands in for them, where blocks a pixel or less
// apart would shimmer into moire as the camera moves. Art only: it switches its chunks' renderers, nothing
// else. Chunks are looked at again only once the camera has moved far enough for one of them to change sides.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

#include <vector>

namespace ns {

class SleeperLod : public Component {
    NS_COMPONENT(SleeperLod)
public:
    struct Chunk {
        Ref<GameObject> object; // with the MeshRenderer of its sleepers
        Vec3 centre;     // world
        float radius = 0.f;
    };
    std::vector<Chunk> chunks;
    NS_REFS(SleeperLod, NS_REF_IN(chunks, &Chunk::object))

    // Blocks are drawn while the camera is within this far of a chunk's nearest point, metres.
    static constexpr float kNear = 30.f;

    SleeperLod() = default;
    SleeperLod(const SleeperLod&) = default;

    void start() override;
    void lateUpdate() override;

private:
    bool drawn_ = true;  // nothing draws the chunks in a headless run: they are left as they are
    Vec3 lastAt_;        // where the camera was when the chunks were last switched
    float slack_ = -1.f; // how far it may go from there before one can change sides; < 0: look now
};

} // namespace ns
