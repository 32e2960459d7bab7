#pragma once
// Reading drawn frames in render tests: colours averaged over a few pixels
// (so one stray edge pixel does not decide a check) and how much of the
// frame something covers. Coordinates are pixels from the bottom-left, as
// Camera::WorldToScreenPoint gives them.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace rg {
class Engine;
class RenderSystem;
}  // namespace rg

namespace rg::testsupport {

// Average colour of the square of (2 * radius + 1)^2 pixels around `screen`.
Color Sample(const Texture& img, Vec3 screen, int radius = 2);

// Rows of the image in which some pixel of the columns [x0, x1) differs from
// `clear`: the height of what stands in that band.
int CoveredRows(const Texture& img, int x0, int x1, Color32 clear);

// Runs `frames` engine ticks of 1/60 s and reads back the last drawn frame
// (null when the render system has no frame to read).
std::shared_ptr<Texture> DrawFrames(Engine& engine, RenderSystem& rs, int frames = 1);

}  // namespace rg::testsupport
