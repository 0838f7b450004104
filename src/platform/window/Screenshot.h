// A picture of what was drawn: RGBA8 pixels read back from the framebuffer, top row first (as an image file
// stores them), and written out as a PNG.
#pragma once

#include "platform/render/Color.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace ns {

class Screenshot {
public:
    Screenshot() = default;
    // Throws std::invalid_argument for a size that is not positive or pixels of the wrong length.
    Screenshot(int width, int height, std::vector<std::uint8_t> rgba);

    // Reads the bound framebuffer's colour buffer (before the swap: the frame just drawn).
    static Screenshot capture(int width, int height);
    // Reads a PNG file. Throws std::runtime_error naming the file and the reason.
    static Screenshot load(const std::filesystem::path& file);

    // Throws std::runtime_error naming the file when it cannot be written.
    void savePng(const std::filesystem::path& file) const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }
    // x from the left, y from the top. Throws std::out_of_range outside the picture.
    Color pixel(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

} // namespace ns
