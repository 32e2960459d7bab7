/*
 * Joins UIBatcher and UIGLRenderer in one overlay pass made of two callbacks: the second argument
 * fills the batch, the first draws it. Both work on one State, so the batch built beside the
 * scene's draw is the one the GL callback reads afterwards.
 */
#include "engine/ui/gl/UIOverlay.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIBatch.h"
#include "engine/ui/gl/UIGLRenderer.h"

namespace rg::ui::gl {

int InstallUIOverlay(RenderSystem& renderSystem) {
    struct State {
        std::unique_ptr<UIGLRenderer> renderer;
        bool failed = false;
        UIBatch batch;
    };
    // Both lambdas own the State, so it lives as long as either is held. The render system is
    // captured by reference and must outlive the pass.
    auto state = std::make_shared<State>();
    return renderSystem.AddOverlayPass(
        [state, &renderSystem](int fbWidth, int fbHeight) {
            if (state->failed) return;
            if (!state->renderer) {
                std::string error;
                // Created on the first draw because Create needs the GL context current. A failure
                // is remembered: it is logged once, and later frames neither batch nor draw.
                state->renderer = UIGLRenderer::Create(&error);
                if (!state->renderer) {
                    log::Error("the UI cannot draw: {}", error);
                    state->failed = true;
                    return;
                }
            }
            const RenderFrame& frame = renderSystem.lastFrame();
            state->renderer->Draw(state->batch, Screen::width(), Screen::height(), fbWidth,
                                  fbHeight, frame.originX, frame.originY);
        },
        // Laying out and batching the canvases needs no GL: done beside the
        // scene's draw.
        [state] {
            if (!state->failed) UIBatcher::Build(state->batch);
        });
}

}  // namespace rg::ui::gl
