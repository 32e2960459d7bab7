#pragma once
// The tracer in front of the muzzle: on each resolved hit it stretches along
// its z axis to reach the hit point and shows for 0.04 seconds.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::game {

class BulletLine : public Component {
  public:
    std::string TypeName() const override { return "BulletLine"; }

    // The tracer starts in front of the muzzle, so it is this much shorter
    // than the distance from the aim origin to the hit.
    static constexpr float kLengthTrim = 0.8f;
    static constexpr float kShowSeconds = 0.04f;

    Vec3 localScale{1, 1, 1};  // scale at start; z replaced per hit
    float hideTime = 0;        // seconds until it hides

    void Start() override;
    void Update() override;

  private:
    void ShowLine(const std::any& data);
};

}  // namespace rg::game
