/*
 * Queries the engine on every call and caches nothing; null without an engine or settings.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace rg {

RenderSettings* RenderSettings::Current() {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    auto list = e->Enabled<RenderSettings>();
    return list.empty() ? nullptr : list[0];
}

}  // namespace rg
