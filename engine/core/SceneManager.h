#pragma once
// Scenes registered by build index and name, loaded at once (at the start of
// the next frame) or in the background (over a few frames, with progress).
// Loading destroys the objects of the old scene; persistent ones stay.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rg {

class Engine;
class Scene;

// Builds the objects of a scene into the (new, already active) scene.
// Returns false when the scene cannot be built; the failure is logged.
using SceneBuilder = std::function<bool(Scene&)>;

struct AsyncOperation {
    float progress = 0;  // 0 .. 1
    bool isDone = false;
};

class SceneManager {
  public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void Register(int buildIndex, std::string name, SceneBuilder builder);
    bool Has(std::string_view name) const;
    int IndexOf(std::string_view name) const;  // -1 when unknown
    int sceneCountInBuildSettings() const { return int(entries_.size()); }

    // The load happens at the start of the next frame. Unknown scenes are
    // logged and ignored.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Loads now, outside the frame loop (start-up, tests). False on failure.
    bool LoadSceneNow(int buildIndex);

    const std::string& activeSceneName() const;
    int activeSceneIndex() const;

    // Called after each load with the new scene.
    void AddLoadedListener(std::function<void(Scene&)> listener);

    // Frame hook: runs the pending load, advances background loads.
    void ProcessPending();
    bool lastLoadFailed() const { return lastLoadFailed_; }

  private:
    struct Entry {
        int index;
        std::string name;
        SceneBuilder builder;
    };
    const Entry* Find(int index) const;
    bool DoLoad(const Entry& e);

    Engine& engine_;
    std::vector<Entry> entries_;
    const Entry* pending_ = nullptr;
    struct Background {
        const Entry* entry;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft;
    };
    std::vector<Background> background_;
    std::vector<std::function<void(Scene&)>> loadedListeners_;
    bool lastLoadFailed_ = false;
};

}  // namespace rg
