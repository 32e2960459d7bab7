#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace rg {

RenderSettings* RenderSettings::Current() {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    for (RenderSettings* s : e->FindObjectsOfType<RenderSettings>()) {
        if (s->enabled()) return s;
    }
    return nullptr;
}

}  // namespace rg
