/*
 * Queues scene loads and carries them out in ProcessPending, which runs the pending load first and
 * then the background loads that have counted down. These and LoadSceneNow end in DoLoad, which
 * swaps the scene, runs the builder and tells the listeners. Queued loads point into the list of
 * registered entries, so registering a scene drops them.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace rg {

namespace {
constexpr int kBackgroundLoadFrames = 3;
}

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    // A new entry replaces those sharing either its index or its name.
    std::erase_if(entries_,
                  [&](const Entry& e) { return e.index == buildIndex || e.name == name; });
    entries_.push_back({buildIndex, std::move(name), std::move(builder)});
    pending_ = nullptr;  // entries may have moved
    // Operations dropped here never report isDone.
    background_.clear();
}

const SceneManager::Entry* SceneManager::Find(int index) const {
    for (const auto& e : entries_) {
        if (e.index == index) return &e;
    }
    return nullptr;
}

bool SceneManager::Has(std::string_view name) const { return IndexOf(name) >= 0; }

int SceneManager::IndexOf(std::string_view name) const {
    for (const auto& e : entries_) {
        if (e.name == name) return e.index;
    }
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    // One request is held, so the last call wins; an unknown index also cancels an earlier
    // request, while an unknown name returns before reaching this.
    pending_ = Find(buildIndex);
    if (!pending_) log::Error("scene {} is not registered", buildIndex);
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        log::Error("scene '{}' is not registered", name);
        return;
    }
    LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    const Entry* e = Find(buildIndex);
    if (!e) {
        log::Error("scene {} is not registered", buildIndex);
        return op;  // never completes, like a load that cannot start
    }
    background_.push_back({e, op, kBackgroundLoadFrames});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    // An unknown name arrives as -1, so the error names scene -1.
    return LoadSceneAsync(IndexOf(name));
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    const Entry* e = Find(buildIndex);
    if (!e) {
        log::Error("scene {} is not registered", buildIndex);
        lastLoadFailed_ = true;
        return false;
    }
    return DoLoad(*e);
}

const std::string& SceneManager::activeSceneName() const { return engine_.activeScene().name(); }
int SceneManager::activeSceneIndex() const { return engine_.activeScene().buildIndex(); }

void SceneManager::AddLoadedListener(std::function<void(Scene&)> listener) {
    loadedListeners_.push_back(std::move(listener));
}

void SceneManager::ProcessPending() {
    // Cleared before the load, so a LoadScene call made by the builder or a listener is kept for
    // the next ProcessPending.
    if (const Entry* e = std::exchange(pending_, nullptr)) DoLoad(*e);
    if (background_.empty()) return;
    // Due loads are copied out first, because a builder or listener may call LoadSceneAsync and
    // grow background_ during the loop.
    std::vector<Background> due;
    for (auto& b : background_) {
        --b.framesLeft;
        // Over 3 frames progress reads 0.3, 0.6, 0.9; it becomes 1 only after DoLoad returns.
        b.op->progress = std::min(0.9f, 0.9f * float(kBackgroundLoadFrames - b.framesLeft) /
                                            float(kBackgroundLoadFrames));
        if (b.framesLeft <= 0) due.push_back(b);
    }
    std::erase_if(background_, [](const Background& b) { return b.framesLeft <= 0; });
    for (auto& b : due) {
        DoLoad(*b.entry);
        b.op->progress = 1.0f;
        // Set after a failed load too; lastLoadFailed() tells the difference.
        b.op->isDone = true;
    }
}

bool SceneManager::DoLoad(const Entry& e) {
    // The old scene goes before the builder runs, so a failed load leaves the new scene active and
    // emptied of its objects.
    engine_.UnloadActiveScene(std::make_unique<Scene>(e.name, e.index));
    Scene& scene = engine_.activeScene();
    engine_.BeginCreationBatch();
    const bool ok = !e.builder || e.builder(scene);
    if (!ok) {
        // Nothing half-built stays: free what the builder made before anything
        // of it has been created.
        for (GameObject* root : scene.GetRootGameObjects()) engine_.DestroyImmediate(root);
        log::Error("scene '{}' could not be loaded", e.name);
    } else {
        log::Info("scene '{}' loaded", e.name);
    }
    engine_.EndCreationBatch();
    lastLoadFailed_ = !ok;
    // Listeners also run after a failed load.
    for (auto& l : loadedListeners_) l(scene);
    return ok;
}

}  // namespace rg
