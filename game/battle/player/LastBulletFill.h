#pragma once
// A fill light for the boss's last shot. The bullet camera looks up at the
// boss from beside the bullet, onto faces the sun does not reach, so a dark
// boss reads as a black shape against the sky. When the last bullet
// announces itself, over `fadeSeconds` of real time (the shot runs in slow
// motion), the scene's sun swings round to shine along this camera's view
// at `fillIntensity` and the ambient light rises to `fillAmbient`, so what
// the camera looks at is lit from the camera's side. It stays so for the
// rest of the battle; the scene's own light comes back if this component
// goes first.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::game {

class LastBulletFill : public Component {
  public:
    // Authored.
    Color fillAmbient{0.85f, 0.85f, 0.9f, 1};
    float fillIntensity = 1.2f;
    float fadeSeconds = 0.4f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool isFilling() const { return filling_; }

  private:
    void BeginFill();

    bool filling_ = false;
    float elapsed_ = 0;  // real seconds since the fill began
    Color sceneAmbient_{0, 0, 0, 1};
    Quat sceneSun_{1, 0, 0, 0};
    float sceneIntensity_ = 1;
};

}  // namespace rg::game
