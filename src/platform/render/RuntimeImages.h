// Pictures the game makes or downloads while it runs (a promotion button's picture), by name: the window
// takes the new ones each frame and from then on a material or a UI image can use the name.
#pragma once

#include "platform/core/System.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace ns {

class Engine;

class RuntimeImages : public System {
public:
    struct Picture {
        std::string name;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba; // top row first
        bool tiles = false;             // repeats across a surface (else clamped at its edges, as pictures are)
    };

    // This engine's RuntimeImages; a std::logic_error naming it when the game set-up did not install one.
    static RuntimeImages& of(Engine& engine);

    void add(std::string name, int width, int height, std::vector<std::uint8_t> rgba, bool tiles = false);
    bool has(const std::string& name) const { return names_.count(name) > 0; }
    // The pictures added since the last call, for the window to upload.
    std::vector<Picture> takeNew();

private:
    std::vector<Picture> pending_;
    std::unordered_set<std::string> names_;
};

} // namespace ns
