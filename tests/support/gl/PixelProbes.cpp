/*
 * Reduces captured frames to numbers that a render test can compare, and ticks the engine to
 * produce such frames.
 */
#include "tests/support/gl/PixelProbes.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace rg::testsupport {

// The position is truncated to a whole pixel and the square is not clamped to the image here;
// radius 1 averages 9 pixels.
Color Sample(const Texture& img, Vec3 screen, int radius) {
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const Color c = img.GetPixel(int(screen.x) + dx, int(screen.y) + dy).ToColor();
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    }
    return {r / float(n), g / float(n), b / float(n)};
}

int CoveredRows(const Texture& img, int x0, int x1, Color32 clear) {
    int rows = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = x0; x < x1; ++x) {
            if (img.GetPixel(x, y) != clear) {
                ++rows;
                // One differing pixel settles the row; without the break it would count once per
                // differing pixel.
                break;
            }
        }
    }
    return rows;
}

std::shared_ptr<Texture> DrawFrames(Engine& engine, RenderSystem& rs, int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick(1.0f / 60);
    return rs.CaptureFrame();
}

}  // namespace rg::testsupport
