// Draws a mesh at its object's world transform with one material. Vertex colours are multiplied by the
// material's colour (and texture), so one material can tint a whole multi-coloured model. Data only here;
// the windowed renderer reads it, headless runs ignore it.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace ns {

class MeshRenderer : public Component {
    NS_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(MeshRef mesh, MaterialRef material) : mesh(std::move(mesh)), material(std::move(material)) {}
    MeshRenderer(const MeshRenderer&) = default;

    // Shared, not copied, by clones: a prefab's copies all draw the same geometry.
    MeshRef mesh;
    MaterialRef material;
    // Drawn after every opaque renderer, back to front, blended by alpha.
    bool transparent = false;
    // Casts a shadow from the sun where the renderer draws shadows (the ground and the track leave it off).
    bool castShadows = true;
    // A soft dark patch on the ground standing in for the shadow of the model beside it: drawn only where
    // the renderer draws no shadows of its own (the low graphics quality).
    bool blobShadow = false;
    // The mesh holds soft lines (SoftLines) laid over thin long shapes: blended over them only where the
    // renderer smooths no edges of its own (the low graphics quality).
    bool softLines = false;
    // Left out where soft lines are drawn: a shape too thin to draw plainly (a wire), which a softLines
    // renderer stands in for there.
    bool replacedBySoftLines = false;

    // Joins and leaves the engine's RenderRegistry.
    void onEnable() override;
    void onDisable() override;
};

} // namespace ns
