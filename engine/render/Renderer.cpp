/*
 * Serves the first entry of the material list as the default one and hands out a private clone of
 * it on demand; setting a shared material ends that ownership, so the next material() call clones
 * again.
 */
#include "engine/render/Renderer.h"

namespace rg {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(m));
    } else {
        sharedMaterials.front() = std::move(m);
    }
    ownsMaterial_ = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::make_shared<Material>("lit"));
    if (!ownsMaterial_) {
        sharedMaterials.front() = sharedMaterials.front()->Clone();
        ownsMaterial_ = true;
    }
    return sharedMaterials.front();
}

Color Renderer::EffectiveColor() const {
    if (auto c = block_.GetColor("_Color")) return *c;
    const auto m = sharedMaterial();
    // A null first entry also gives white.
    return m ? m->color() : Color::White();
}

}  // namespace rg
