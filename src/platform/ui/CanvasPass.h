#pragma once
// CanvasPass: draws every root canvas over the world, in drawing order: for each element its
// graphics (images, texts), cut to the scroll views around it. Add it to the RenderSystem once;
// it owns nothing but its scratch lists. Render phase only.

#include <vector>

#include "platform/render/RenderPass.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class CanvasPass : public RenderPass {
public:
    void Draw(SpriteBatch& batch) override;

private:
    std::vector<UiNode> nodes_;
};

}  // namespace engine
