// What the UI costs per frame on a HUD-sized screen: layout and batching of
// every canvas, text rebuilds, and pointer routing.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBatch.h"

namespace rg::ui {
namespace {

// Each panel carries three graphics: a sprite image behind a Button, a half-filled bar and a
// label. The raw pointers lead to objects made through `engine`, so use them only while this Hud
// is alive.
struct Hud {
    Engine engine;
    GameObject* canvas;
    EventSystem* events;
    std::vector<Text*> texts;
    explicit Hud(int panels) {
        Screen::SetSize(1080, 1920);
        engine.scenes().Register(0, "bench", nullptr);
        engine.scenes().LoadSceneNow(0);
        events = engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        for (int i = 0; i < panels; ++i) {
            GameObject* p = engine.CreateObject("panel", &canvas->transform());
            auto* rt = p->AddComponent<RectTransform>();
            // Lays panels in rows of four, stepping 250 across and 150 down the rows. Panel 47 has
            // i % 4 = 3 and i / 4 = 11, so it sits at (375, 850). At 240 x 140 each, neighbours
            // keep a gap of 10 and do not overlap.
            rt->anchoredPosition = {float(i % 4) * 250 - 375, float(i / 4) * 150 - 800};
            rt->sizeDelta = {240, 140};
            p->AddComponent<Image>()->sprite = Sprite::Builtin("UI/RoundedRect");
            p->AddComponent<Button>();
            GameObject* bar = engine.CreateObject("bar", &p->transform());
            auto* brt = bar->AddComponent<RectTransform>();
            brt->sizeDelta = {200, 20};
            auto* fill = bar->AddComponent<Image>();
            fill->type = ImageType::Filled;
            fill->fillMethod = FillMethod::Horizontal;
            fill->fillAmount = 0.5f;
            GameObject* label = engine.CreateObject("label", &p->transform());
            label->AddComponent<RectTransform>()->sizeDelta = {220, 60};
            auto* t = label->AddComponent<Text>();
            t->text = "LV." + std::to_string(i);
            t->fontSize = 36;
            texts.push_back(t);
        }
    }
};

void BM_LayoutAndBatch(benchmark::State& state) {
    Hud hud(int(state.range(0)));
    UIBatch batch;
    for (auto _ : state) {
        UIBatcher::Build(batch);
        benchmark::DoNotOptimize(batch.vertices.data());
    }
    // Read once after the loop, so the counters describe the batch as the last Build left it.
    state.counters["graphics"] = double(batch.graphicCount);
    state.counters["drawCommands"] = double(batch.commands.size());
}
BENCHMARK(BM_LayoutAndBatch)->Arg(12)->Arg(48);

void BM_TextRebuild(benchmark::State& state) {
    Hud hud(1);
    Text* t = hud.texts[0];
    int n = 0;
    for (auto _ : state) {
        // The two strings differ by the final "!", so the text changes on each pass and a mesh
        // made for the previous string cannot be reused.
        t->text = (n++ & 1) ? "Drag to aim 拖动屏幕瞄准" : "Drag to aim 拖动屏幕瞄准!";
        benchmark::DoNotOptimize(t->mesh().currentVertCount());
    }
}
BENCHMARK(BM_TextRebuild);

// One iteration is a whole gesture: press, a move of 20 in x and y, then release where the move
// ended. Ending on Up means the next iteration does not begin with the pointer still held.
void BM_PointerRouting(benchmark::State& state) {
    Hud hud(48);
    for (auto _ : state) {
        hud.events->Process({PointerEvent::Kind::Down, 0, {540, 400}});
        hud.events->Process({PointerEvent::Kind::Move, 0, {560, 420}});
        hud.events->Process({PointerEvent::Kind::Up, 0, {560, 420}});
    }
}
BENCHMARK(BM_PointerRouting);

}  // namespace
}  // namespace rg::ui
