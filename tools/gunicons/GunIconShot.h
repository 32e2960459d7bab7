#pragma once
// Pictures of the guns for the screens that show a gun (gift days, the
// unlock tip, the prize wheel, the shop): each gun template is posed side-on
// in front of a camera that frames its model, drawn twice through the real
// renderer, once on black and once on white, and the two frames give each
// pixel's colour and coverage, so the picture has a clean transparent
// background with soft edges.
#include <memory>
#include <string>

namespace rg {
class Engine;
class RenderSystem;
class Template;
class Texture;
}  // namespace rg

namespace rg::tools {

class GunIconShot {
  public:
    // Draws through `rs`, whose frames are `size` pixels square.
    GunIconShot(Engine& engine, RenderSystem& rs, int size)
        : engine_(engine), rs_(rs), size_(size) {}

    // The picture of one gun template; null (and `error` set) if nothing of
    // it could be drawn.
    std::shared_ptr<Texture> Shoot(const Template& gun, std::string* error);

  private:
    std::shared_ptr<Texture> Frame(bool whiteBackground);

    Engine& engine_;
    RenderSystem& rs_;
    int size_;
};

}  // namespace rg::tools
