/*
 * Registers the types and loaders of the engine's libraries, then those of the game, through one
 * function. It has to run before content that names these types is loaded, and it hands back no
 * result.
 */
#include "app/ContentTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/ParticleDrawing.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/anim/AnimationTypes.h"
#include "engine/render/anim/RendererProperties.h"
#include "engine/render/particles/ParticleTypes.h"
#include "engine/ui/UITypes.h"
#include "game/core/CoreTypes.h"
#include "game/menu/MenuTypes.h"
#include "game/screens/ScreenTypes.h"
#include "game/uikit/UikitTypes.h"

namespace rg::app {

void RegisterContentTypes() {
    // The one global registry goes to each function that takes it. The calls without an argument
    // are not given it, but belong to the list just the same.
    TypeRegistry& types = TypeRegistry::Global();
    RegisterRenderTypes(types);
    RegisterRenderAssets();
    EnableParticleDrawing();
    RegisterParticleTypes(types);
    RegisterAnimationTypes(types);
    RegisterAnimationLoaders();
    RegisterRendererAnimatedProperties();
    RegisterPhysicsTypes(types);
    RegisterAudioTypes(types);
    RegisterAudioLoaders();
    ui::RegisterUITypes(types);
    ui::RegisterUILoaders();
    game::RegisterGameCoreTypes(types);
    game::RegisterGameUikitTypes(types);
    game::RegisterBattleSceneTypes(types);  // enemies, player side, screens
    game::RegisterMenuTypes(types);         // the garage and its panels
}

}  // namespace rg::app
