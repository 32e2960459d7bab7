#include "game/core/scenes/ClearSceneData.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/config/GameConfig.h"

namespace rg::game {

void ClearSceneData::LoadLevel(int _nextSceneName) {
    nextScene = _nextSceneName;
    Engine::Current().scenes().LoadScene(GameConfig::S_Clear);
}

void ClearSceneData::Start() { StartCoroutine(AsyncLoadScene(nextScene)); }

Coroutine ClearSceneData::AsyncLoadScene(int _scene) {
    ClearData();
    async = Engine::Current().scenes().LoadSceneAsync(_scene);
    // The load replaces this scene and so ends this sequence with it. The
    // wait reads the member rather than a lambda holding a copy of the
    // operation: GCC 12 releases such a capture twice when a suspended
    // coroutine is destroyed, freeing the operation under the engine's feet.
    while (!async->isDone) co_await Wait::NextFrame();
}

void ClearSceneData::ClearData() {
    const size_t dropped = Resources::UnloadUnusedAssets();
    log::Info("clearing scene: released {} unused assets", dropped);
}

}  // namespace rg::game
