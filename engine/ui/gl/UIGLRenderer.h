#pragma once
// Draws a UIBatch with OpenGL 3.3 core or GLES 3.0 (libepoxy) into the
// current framebuffer: one vertex buffer per frame, one draw call per
// command, stencil state from each command's material. Create it with the
// context current, destroy it before the context.
#include <memory>
#include <string>

#include "engine/ui/UIBatch.h"

namespace rg::ui::gl {

class UIGLRenderer {
  public:
    static std::unique_ptr<UIGLRenderer> Create(std::string* error = nullptr);
    ~UIGLRenderer();

    // `screenWidth/Height` is the UI's pixel space (Screen::width/height);
    // it is stretched over the framebuffer's viewport.
    // The picture lies at (originX, originY) of the framebuffer.
    void Draw(const UIBatch& batch, int screenWidth, int screenHeight, int framebufferWidth,
              int framebufferHeight, int originX = 0, int originY = 0);
    int drawCallsLastFrame() const { return drawCalls_; }

  private:
    UIGLRenderer() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int drawCalls_ = 0;
};

}  // namespace rg::ui::gl
