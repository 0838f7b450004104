#include "platform/render/RenderRegistry.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace ns {

RenderRegistry& RenderRegistry::of(Engine& engine) {
    return engine.installed<RenderRegistry>("RenderRegistry");
}

const RenderRegistry* RenderRegistry::find(const Engine& engine) {
    return engine.system<RenderRegistry>();
}

const std::vector<Camera*>& RenderRegistry::camerasByDepth() const {
    const auto& live = cameras.items();
    bool stale = byDepthVersion_ != cameras.version() || depths_.size() != live.size();
    for (std::size_t i = 0; !stale && i < byDepth_.size(); ++i)
        stale = byDepth_[i]->depth != depths_[i];
    if (!stale) return byDepth_;
    byDepth_.assign(live.begin(), live.end());
    // Few cameras: an insertion sort keeps creation order among equal depths without a buffer.
    for (std::size_t i = 1; i < byDepth_.size(); ++i)
        for (std::size_t j = i; j > 0 && byDepth_[j - 1]->depth > byDepth_[j]->depth; --j)
            std::swap(byDepth_[j - 1], byDepth_[j]);
    depths_.clear();
    for (const Camera* c : byDepth_)
        depths_.push_back(c->depth);
    byDepthVersion_ = cameras.version();
    return byDepth_;
}

Camera* RenderRegistry::mainCamera() const {
    const std::int64_t frame = engine().time().frameCount();
    // Without a main camera the few live ones are looked at again: a tag may be set at any moment.
    if (main_ && frame == mainFrame_ && cameras.version() == mainVersion_ &&
        main_->gameObject().compareTag("MainCamera"))
        return main_;
    main_ = nullptr;
    for (Camera* c : cameras.items())
        if (c->gameObject().compareTag("MainCamera")) {
            main_ = c;
            break;
        }
    mainFrame_ = frame;
    mainVersion_ = cameras.version();
    return main_;
}

} // namespace ns
