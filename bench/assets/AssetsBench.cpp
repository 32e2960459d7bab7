// Loading and instantiating a 200-object template: 20 cars of 10 objects,
// each object with a transform and a component holding numbers, a vector, a
// record list and references to other objects of the file.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"

namespace {

// Turns one generated JSON text into objects and times three ways of getting them: parsing the
// text into a template, instantiating that template, and copying an instance that is already live.
// PartNode writes the text with the field names that Register binds to Part and Wheel, so the two
// must change together. Each benchmark creates its engine, registers the types and builds its
// input before its loop, which keeps that setup out of the timings.
struct Wheel {
    float radius = 0;
    rg::Ref<rg::GameObject> hub;
};

class Part : public rg::Component {
  public:
    int id = 0;
    float speed = 0;
    rg::Vec3 offset{0};
    std::vector<int> slots;
    std::vector<Wheel> wheels;
    rg::Ref<rg::GameObject> root;
    rg::Ref<Part> next;
};

// Each benchmark calls this on the one global registry, so both names are registered again within
// a single process.
void Register() {
    auto& reg = rg::TypeRegistry::Global();
    rg::RegisterRecord<Wheel>(reg, "Wheel")
        .Field("radius", &Wheel::radius)
        .Field("hub", &Wheel::hub);
    rg::RegisterComponent<Part>(reg, "Part")
        .Field("id", &Part::id)
        .Field("speed", &Part::speed)
        .Field("offset", &Part::offset)
        .Field("slots", &Part::slots)
        .Field("wheels", &Part::wheels)
        .Field("root", &Part::root)
        .Field("next", &Part::next);
}

// The id also drives the numbers: id 12 gives position (12, 0.5, -12), a y rotation of 36 and
// speed 6. The second wheel has no hub entry, so only the first carries a reference.
rg::Json PartNode(const std::string& name, int id, const std::string& nextPath) {
    return {{"name", name},
            {"transform", {{"position", {id, 0.5, -id}}, {"rotation", {0, id * 3, 0}}}},
            {"components",
             {{{"type", "Part"},
               {"id", id},
               {"speed", id * 0.5},
               {"offset", {1, 2, 3}},
               {"slots", {1, 2, 3, 4}},
               {"wheels", {{{"radius", 0.4}, {"hub", "Fleet"}}, {{"radius", 0.4}}}},
               {"root", "Fleet"},
               {"next", nextPath}}}}};
}

// 1 root + 20 cars x (1 body + 9 parts) = 201 objects.
rg::Json FleetJson() {
    rg::Json cars = rg::Json::array();
    for (int c = 0; c < 20; ++c) {
        const std::string car = "Car" + std::to_string(c);
        rg::Json parts = rg::Json::array();
        for (int p = 0; p < 9; ++p) {
            std::string next = "Fleet/";
            next += car;
            next += "/P";
            // The parts of a car form a ring: P0 names P1, which comes later in the text, and P8
            // wraps round to P0.
            next += std::to_string((p + 1) % 9);
            std::string name = "P";
            name += std::to_string(p);
            parts.push_back(PartNode(name, c * 10 + p, next));
        }
        std::string first = "Fleet/";
        first += car;
        first += "/P0";
        rg::Json body = PartNode(car, c * 10, first);
        body["children"] = parts;
        cars.push_back(body);
    }
    return {{"name", "Fleet"}, {"children", cars}};
}

void BM_LoadPrefab200(benchmark::State& state) {
    rg::Engine engine;
    Register();
    const std::string text = FleetJson().dump();
    for (auto _ : state) {
        auto t = rg::Template::FromText(text, "Fleet.prefab.json", "Fleet");
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_LoadPrefab200)->Unit(benchmark::kMillisecond);

void BM_InstantiatePrefab200(benchmark::State& state) {
    rg::Engine engine;
    Register();
    auto t = rg::Template::FromText(FleetJson().dump(), "Fleet.prefab.json", "Fleet");
    for (auto _ : state) {
        rg::GameObject* root = rg::Instantiate(*t);
        // Destroying the new objects keeps them from piling up between iterations, and the pause
        // keeps that cost out of the result.
        state.PauseTiming();
        engine.DestroyImmediate(root);
        state.ResumeTiming();
    }
    state.counters["objects"] = 201;
}
BENCHMARK(BM_InstantiatePrefab200)->Unit(benchmark::kMillisecond);

void BM_CopyLiveObject200(benchmark::State& state) {
    rg::Engine engine;
    Register();
    auto t = rg::Template::FromText(FleetJson().dump(), "Fleet.prefab.json", "Fleet");
    // This instance stays alive for the whole loop, as it is the source of every copy.
    rg::GameObject* original = rg::Instantiate(*t);
    for (auto _ : state) {
        rg::GameObject* copy = rg::Instantiate(*original);
        state.PauseTiming();
        engine.DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyLiveObject200)->Unit(benchmark::kMillisecond);

}  // namespace
