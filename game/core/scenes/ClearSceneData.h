#pragma once
// The clearing scene's component. LoadLevel(index) goes to a scene through
// the clearing scene: that scene starts, releases the assets nothing holds
// any more, and loads the target in the background; the target then
// replaces it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/SceneManager.h"

namespace rg::game {

class ClearSceneData : public Component {
  public:
    // Remembers `_nextSceneName` (a scene index) and loads the clearing scene.
    static void LoadLevel(int _nextSceneName);

    void Start() override;
    void OnDestroy() override { async.reset(); }

    Coroutine AsyncLoadScene(int _scene);
    // Drops cached assets that nothing references. (There is no garbage
    // collector to run: freed objects are released at once.)
    static void ClearData();

    static inline int nextScene = 0;
    std::shared_ptr<AsyncOperation> async;
};

}  // namespace rg::game
