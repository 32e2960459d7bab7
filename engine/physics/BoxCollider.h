#pragma once
// A box of `size` around `center`, both in the object's local space.
#include "engine/physics/Collider.h"

namespace rg {

class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size_, Vec3 center_ = {0, 0, 0}) : center(center_), size(size_) {}

    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

  protected:
    Shape BuildShape(Vec3 scale) const override;
    bool ShapeSettingsChanged() const override;
    void RememberShapeSettings() override;

  private:
    Vec3 builtCenter_{0, 0, 0};
    Vec3 builtSize_{0, 0, 0};
};

}  // namespace rg
