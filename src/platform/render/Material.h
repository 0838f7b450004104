// A surface look shared by every renderer that uses it: a name, a main colour, and a main texture with its
// offset. Shared by MaterialRef, so setting the colour once tints every renderer of that material.
// Data only; the renderer reads it.
#pragma once

#include "platform/render/Color.h"
#include "platform/render/Vec2.h"

#include <memory>
#include <string>

namespace ns {

class Material {
public:
    explicit Material(std::string name, Color color = Color::white()) : name(std::move(name)), color(color) {}

    std::string name;
    Color color;
    // The texture's name in the game's texture set; empty: none.
    std::string mainTexture;
    Vec2 mainTextureOffset{};
    // Light the surface gives off once the scene's lamps are lit (RenderSettings::lampsLit): added unlit,
    // so lit windows and lamps glow at dusk. Black: none.
    Color glow{0.f, 0.f, 0.f, 1.f};
    // Light it gives off always (snowflakes bright in a grey sky). Black: none.
    Color emission{0.f, 0.f, 0.f, 1.f};
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef makeMaterial(std::string name, Color color = Color::white()) {
    return std::make_shared<Material>(std::move(name), color);
}

} // namespace ns
