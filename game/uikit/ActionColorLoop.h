#pragma once
// Pulses a colour back and forth between colorFrom and colorTo, one sweep
// every `time` seconds of game time, on the object's UI image (isImage) or on
// its renderer's "_Color" (the sprite-renderer case of 3D objects).
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {
class Renderer;
namespace ui {
class Image;
}
}  // namespace rg

namespace rg::game {

class ActionColorLoop : public Component {
  public:
    void Start() override;
    void Update() override;

    // The colour for `elapsed` seconds into the loop.
    Color ColorAt(float elapsed) const;

    // Authored.
    bool isImage = true;
    Color colorFrom = Color::White();
    Color colorTo = Color::White();
    float time = 1;

    // Run-time state.
    float cur_Time = 0;
    Ref<ui::Image> imgSp;
    Ref<Renderer> _render;
};

}  // namespace rg::game
