// Fuzz target for the scene loader: any bytes are refused with a content
// error, or check, build into the active scene and are freed without leaving
// an object behind. Nested templates resolve among the fuzz content's own
// small tree (fuzz-content/), so that nesting is fuzzed too.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "tests/engine/assets/SampleTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        rg::test::RegisterSampleTypes(rg::TypeRegistry::Global());
        rg::Resources::SetContentRoots({RG_FUZZ_CONTENT_DIR});
        return true;
    }();
    (void)ready;
    static rg::Engine engine;
    try {
        auto scene = rg::SceneFile::FromText(
            std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz.scene.json");
        std::string error;
        if (rg::SceneLoader::Check(*scene, &error)) {
            if (!rg::SceneLoader::Build(*scene, &error)) __builtin_trap();  // checked, then failed
        }
    } catch (const rg::ContentError&) {
    }
    std::vector<rg::GameObject*> roots;
    for (rg::GameObject* g : engine.AllObjects(true)) {
        if (!g->transform().parent()) roots.push_back(g);
    }
    for (rg::GameObject* g : roots) engine.DestroyImmediate(g);  // with their children
    if (!engine.AllObjects(true).empty()) __builtin_trap();      // something survived its destroy
    return 0;
}
