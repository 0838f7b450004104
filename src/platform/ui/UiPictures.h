// The pictures the UI renderer can draw by sprite name, as the game hands them over: painters that make
// them (premultiplied RGBA, top row first; border texels stay unstretched when an image is sliced). A
// painter runs only when a renderer first wants the pictures, on its worker thread, so a headless run never
// pays for them.
#pragma once

#include "platform/core/System.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ns {

class Engine;

class UiPictures : public System {
public:
    struct Picture {
        std::string name;
        int width = 0, height = 0;
        // Sliced images keep this many texels of every edge unstretched.
        int border = 0;
        // Premultiplied RGBA, 8 bits a channel, the top row first.
        std::vector<std::uint8_t> rgba;
    };
    // Makes its pictures from nothing but its own code (it may run on another thread).
    using Painter = std::vector<Picture> (*)();

    // The engine's registry, made on first use.
    static UiPictures& of(Engine& engine);
    // nullptr while nothing has been handed over.
    static const UiPictures* find(const Engine& engine);

    // Adding the same painter again changes nothing.
    void add(Painter painter);
    const std::vector<Painter>& painters() const { return painters_; }

private:
    std::vector<Painter> painters_;
};

} // namespace ns
