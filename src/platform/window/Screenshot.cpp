/*
 * Moves RGBA8 pictures between the framebuffer, memory and image files. capture and load both
 * gather a tightly packed buffer and hand it to the public constructor, which checks that the byte
 * count fits the size, so pixel and savePng can rely on that match. The one picture without pixels
 * is a default-constructed one, 0 x 0.
 */
#include "platform/window/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ns {

Screenshot::Screenshot(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    // Tested before the product below: a negative side cast to size_t would turn into a huge
    // number.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("screenshot: size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is not positive");
    // Reads rgba_ and not the parameter, which has been moved from by now. A 2 x 3 picture needs 2
    // * 3 * 4 = 24 bytes.
    if (rgba_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("screenshot: " + std::to_string(rgba_.size()) + " bytes for " +
                                    std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels");
}

Screenshot Screenshot::capture(int width, int height) {
    // The constructor's own check would come too late, because the buffer below is sized from
    // these values first.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("screenshot: size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is not positive");
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> gl(row * static_cast<std::size_t>(height));
    // Rows arrive without padding, as the row size above assumes. This is context state and stays
    // set after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
    // GL's rows run bottom to top; image rows top to bottom.
    std::vector<std::uint8_t> out(gl.size());
    // With height 3, output row 0 takes GL row 2, row 1 takes row 1 and row 2 takes row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(gl.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row), row,
                    out.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    // The default framebuffer's alpha is not a picture's opacity.
    for (std::size_t i = 3; i < out.size(); i += 4)
        out[i] = 255;
    return Screenshot(width, height, std::move(out));
}

Screenshot Screenshot::load(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb deliver four channels whatever the file holds; channels receives
    // the file's own count and is not used.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        throw std::runtime_error("screenshot: cannot read '" + file.string() + "': " + (why ? why : "unknown reason"));
    }
    std::vector<std::uint8_t> px(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return Screenshot(w, h, std::move(px));
}

void Screenshot::savePng(const std::filesystem::path& file) const {
    if (rgba_.empty()) throw std::runtime_error("screenshot: nothing to write to '" + file.string() + "'");
    // Fast deflate: a screenshot is written while the player (or a test) waits; size matters less.
    stbi_write_png_compression_level = 2;
    // The last argument is the distance in bytes from one row to the next.
    if (!stbi_write_png(file.c_str(), width_, height_, 4, rgba_.data(), width_ * 4))
        throw std::runtime_error("screenshot: cannot write '" + file.string() + "'");
}

Color Screenshot::pixel(int x, int y) const {
    // A default-constructed picture has width and height 0, so it rejects every coordinate here.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("screenshot: pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside " +
                                std::to_string(width_) + " x " + std::to_string(height_));
    const std::uint8_t* p =
        &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

} // namespace ns
