/*
 * Hands out shared, immutable UI materials: one default that lives as long as the process, and
 * stencil variants copied from a base and found again through a static cache.
 */
#include "engine/ui/Material.h"

#include <map>
#include <tuple>

namespace rg::ui {

const MaterialPtr& Material::Default() {
    static const MaterialPtr m = std::make_shared<const Material>();
    return m;
}

MaterialPtr StencilMaterial::Add(const MaterialPtr& base, int stencilRef, StencilOp op,
                                 CompareFunction compare, uint8_t colorWriteMask, int readMask,
                                 int writeMask) {
    using Key = std::tuple<const Material*, int, int, int, int, int, int>;
    static std::map<Key, std::weak_ptr<const Material>> cache;
    // A null base means the default material, so null and Default() share one cache entry.
    const Material* b = base ? base.get() : Material::Default().get();
    const Key key{b, stencilRef, int(op), int(compare), int(colorWriteMask), readMask, writeMask};
    auto it = cache.find(key);
    if (it != cache.end()) {
        // An expired entry fails to lock and falls through; the new variant then overwrites it
        // under the same key.
        if (auto live = it->second.lock()) return live;
    }
    auto m = std::make_shared<Material>(*b);
    m->name = b->name + " (stencil)";
    m->stencilRef = stencilRef;
    m->stencilOp = op;
    m->stencilComp = compare;
    m->colorMask = colorWriteMask;
    m->stencilReadMask = readMask;
    m->stencilWriteMask = writeMask;
    MaterialPtr out = m;
    cache[key] = out;
    return out;
}

}  // namespace rg::ui
