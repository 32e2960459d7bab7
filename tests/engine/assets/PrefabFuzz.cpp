// Fuzz target for the template loader: any bytes are refused with a content
// error, or parse, check, instantiate, write back, load again and are freed
// without leaving an object behind. Nested templates resolve among the fuzz
// content's own small tree (fuzz-content/).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/ContentError.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectWriter.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "tests/engine/assets/SampleTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        rg::test::RegisterSampleTypes(rg::TypeRegistry::Global());
        rg::Resources::SetContentRoots({RG_FUZZ_CONTENT_DIR});
        return true;
    }();
    (void)ready;
    rg::Engine engine;
    try {
        auto t = rg::Template::FromText(std::string_view(reinterpret_cast<const char*>(data), size),
                                        "Fuzz.prefab.json", "Fuzz");
        std::string error;
        if (rg::GameObject* g = rg::Instantiate(*t, nullptr, &error)) {
            try {
                auto again = rg::Template::FromJson(rg::ObjectWriter::Write(*g),
                                                    "Again.prefab.json", "Again");
                if (rg::GameObject* copy = rg::Instantiate(*again, nullptr, &error))
                    engine.DestroyImmediate(copy);
            } catch (const rg::ContentError&) {
                // Writing refuses assets made at run time; not a loader fault.
            }
            engine.DestroyImmediate(g);
        }
    } catch (const rg::ContentError&) {
    }
    if (!engine.AllObjects(true).empty()) __builtin_trap();  // the loader left objects behind
    return 0;
}
