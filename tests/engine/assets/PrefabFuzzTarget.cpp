/*
 * Takes the bytes through load, instantiation and a second load of what was written back, inside
 * an engine local to the call whose remaining objects are counted at the end.
 */
#include "tests/engine/assets/PrefabFuzzTarget.h"

#include <string>
#include <string_view>

#include "engine/assets/ContentError.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectWriter.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "tests/engine/assets/SampleTypes.h"

namespace rg::test {

size_t RunPrefabInput(const uint8_t* data, size_t size) {
    // A static initialiser runs once per process, however many inputs follow.
    static const bool registered = (RegisterSampleTypes(TypeRegistry::Global()), true);
    (void)registered;
    Engine engine;
    try {
        auto t = Template::FromText(std::string_view(reinterpret_cast<const char*>(data), size),
                                    "Fuzz.prefab.json", "Fuzz");
        std::string error;
        if (GameObject* g = Instantiate(*t, nullptr, &error)) {
            try {
                auto again = Template::FromJson(ObjectWriter::Write(*g), "Again.prefab.json", "Again");
                if (GameObject* copy = Instantiate(*again, nullptr, &error)) engine.DestroyImmediate(copy);
            } catch (const ContentError&) {
                // Writing refuses assets made at run time; not a loader fault.
            }
            // Stands after the inner try, so the first tree is destroyed even when writing or
            // reloading it throws a content error.
            engine.DestroyImmediate(g);
        }
    } catch (const ContentError&) {
    }
    return engine.AllObjects(true).size();
}

}  // namespace rg::test
