/*
 * Queues pictures by name until a consumer takes them, and remembers the names after the queue is
 * emptied.
 */
#include "platform/render/RuntimeImages.h"

#include "platform/core/Engine.h"

#include <stdexcept>

namespace ns {

RuntimeImages& RuntimeImages::of(Engine& engine) {
    return engine.installed<RuntimeImages>("RuntimeImages");
}

void RuntimeImages::add(std::string name, int width, int height, std::vector<std::uint8_t> rgba, bool tiles) {
    // Four bytes per pixel, so 2 x 3 needs 24; widening before multiplying keeps large sizes from
    // overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("RuntimeImages: picture \"" + name + "\" of " + std::to_string(width) + " x " +
                                    std::to_string(height) + " has " + std::to_string(rgba.size()) + " bytes");
    // The name is copied here first, because the next line moves it away.
    names_.insert(name);
    pending_.push_back({std::move(name), width, height, std::move(rgba), tiles});
}

std::vector<RuntimeImages::Picture> RuntimeImages::takeNew() {
    return std::exchange(pending_, {});
}

} // namespace ns
