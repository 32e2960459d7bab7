#pragma once
// Hooks the UI into the render system: an overlay pass that lays out and
// batches every canvas while the 3D scene of each frame is drawn (on the
// render system's side thread), then draws the batch with GL after it.
// Nothing is drawn with the null backend (overlay passes do not run), but
// layout and events work without it.
namespace rg {
class RenderSystem;
}

namespace rg::ui::gl {

// Returns the overlay pass id (for RenderSystem::RemoveOverlayPass).
int InstallUIOverlay(RenderSystem& renderSystem);

}  // namespace rg::ui::gl
