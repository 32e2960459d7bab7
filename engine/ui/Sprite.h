#pragma once
// A picture for images: a region of a texture plus a nine-slice border (in
// texture pixels: left, bottom, right, top). Sprites come from PNG files or
// are generated (rounded rectangles, circles) so screens can be built
// without art files; generated ones are white, to be tinted by the image.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UITexture.h"

namespace rg::ui {

class Sprite {
  public:
    std::shared_ptr<UITexture> texture;
    Rect rect;                // region of the texture, in pixels
    Vec4 border{0, 0, 0, 0};  // left, bottom, right, top, in pixels
    std::string name;

    Vec2 size() const { return {rect.width, rect.height}; }
    // Texture coordinates of the region: (uMin, vMin, uMax, vMax).
    Vec4 uvRect() const;

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<UITexture> texture,
                                               Vec4 border = {0, 0, 0, 0});
    // Loads a PNG file: its size at once, its pixels when first asked for
    // (decoded meanwhile on another thread, see SetDecodeOnFirstUse); null
    // (with a log line) when its header cannot be read. A picture that then
    // fails to decode logs why and stays transparent.
    static std::shared_ptr<Sprite> LoadPng(const std::string& path, Vec4 border = {0, 0, 0, 0});
    // Process-wide: whether LoadPng leaves the decoding until the pixels are
    // first asked for, for runs where nothing draws (no renderer), instead
    // of starting it in the background at once.
    static void SetDecodeOnFirstUse(bool lazy);
    static bool decodesOnFirstUse();
    // A white rounded rectangle whose corners are the nine-slice border, so a
    // sliced image keeps round corners at any size.
    static std::shared_ptr<Sprite> RoundedRect(int width, int height, int radius);
    // A white disc of the given diameter.
    static std::shared_ptr<Sprite> Circle(int diameter);
    // A white ring (circle outline) of the given diameter and thickness.
    static std::shared_ptr<Sprite> Ring(int diameter, int thickness);

    // Generated sprites by name: "UI/RoundedRect", "UI/Circle", "UI/Ring", "UI/White";
    // null for other names. Shared: the same name gives the same sprite.
    static std::shared_ptr<Sprite> Builtin(const std::string& name);
};

}  // namespace rg::ui
