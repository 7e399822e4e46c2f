// The user-interface toolkit's hot paths: a hit test among 500 graphics in 5
// canvases (with the canvases already resolved in the frame, and with the
// resolve the first query of a frame pays), a layout rebuild of a 200-row
// panel, and an idle frame with a mouse over the interface. Every heap
// allocation is counted, to show that a steady frame allocates nothing.
#include "Benchmarks/Support/AllocationCounter.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/VirtualInputDevice.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/GraphicRaycaster.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiModule.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

RectTransform& MakeRect(Runtime& runtime, const std::string& name, Transform& parent, glm::vec2 position,
                        glm::vec2 size) {
    GameObject& object = runtime.CreateGameObject(name);
    object.transform().SetParent(&parent, false);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Canvas& MakeCanvas(Runtime& runtime, const std::string& name, int order) {
    GameObject& object = runtime.CreateGameObject(name);
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(order);
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0.5f;
    object.AddComponent<GraphicRaycaster>();
    return canvas;
}

// 5 canvases, each with 10 panels of 1 + 9 images: 500 graphics over a
// 1080 x 1920 screen, panels of neighbouring canvases overlapping.
class HitScene {
public:
    HitScene() {
        ui.SetScreenSource([] { return glm::vec2(1080, 1920); });
        for (int c = 0; c < 5; ++c) {
            Canvas& canvas = MakeCanvas(runtime, "Canvas" + std::to_string(c), c);
            for (int p = 0; p < 10; ++p) {
                const int column = p % 5;
                const int row = p / 5;
                const glm::vec2 at(
                    -300.0f + 150.0f * static_cast<float>(column) + 30.0f * static_cast<float>(c),
                    -600.0f + 300.0f * static_cast<float>(row) + 40.0f * static_cast<float>(c));
                RectTransform& panel = MakeRect(runtime, "Panel", canvas.transform(), at, {300, 400});
                panel.gameObject().AddComponent<Image>();
                for (int i = 0; i < 9; ++i) {
                    const int cellColumn = i % 3;
                    const int cellRow = i / 3;
                    const glm::vec2 cell(-100.0f + 100.0f * static_cast<float>(cellColumn),
                                         -120.0f + 120.0f * static_cast<float>(cellRow));
                    MakeRect(runtime, "Item", panel.transform(), cell, {90, 110})
                        .gameObject()
                        .AddComponent<Image>();
                }
            }
        }
        runtime.Step(kFrame);
        for (int i = 0; i < 16; ++i)
            points.emplace_back(200.0f + 45.0f * static_cast<float>(i),
                                500.0f + 60.0f * static_cast<float>(i));
    }

    Runtime runtime;
    UiModule& ui = UiModule::Of(runtime);
    std::vector<glm::vec2> points;
    std::vector<RaycastResult> hits;
};

void RunHitTest(benchmark::State& state, bool resolveEachTime) {
    HitScene scene;
    std::size_t next = 0;
    std::size_t found = 0;
    scene.ui.RaycastAll(scene.points[0], scene.hits);
    const long long before = benchmark_support::AllocationCount();
    for (auto _ : state) {
        if (resolveEachTime)
            scene.ui.MarkGeometryChanged();
        scene.ui.RaycastAll(scene.points[next], scene.hits);
        found += scene.hits.size();
        next = (next + 1) % scene.points.size();
        benchmark::DoNotOptimize(scene.hits.data());
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["hits_per_test"] = benchmark::Counter(static_cast<double>(found) / iterations);
    state.counters["allocations_per_test"] =
        benchmark::Counter(static_cast<double>(benchmark_support::AllocationCount() - before) / iterations);
}

// A hit test once the canvases are resolved for the frame (every later query of a frame).
void BM_HitTest500GraphicsIn5Canvases(benchmark::State& state) {
    RunHitTest(state, false);
}
BENCHMARK(BM_HitTest500GraphicsIn5Canvases)->Unit(benchmark::kMicrosecond);

// The same with the resolve of all 5 canvases before it (the first query of a frame).
void BM_ResolveAndHitTest500GraphicsIn5Canvases(benchmark::State& state) {
    RunHitTest(state, true);
}
BENCHMARK(BM_ResolveAndHitTest500GraphicsIn5Canvases)->Unit(benchmark::kMicrosecond);

// A scrolling list's content: a vertical group with a fitter, 200 rows of a
// horizontal group holding an icon image and a label.
class RowPanel {
public:
    RowPanel() {
        ui.SetScreenSource([] { return glm::vec2(1080, 1920); });
        Canvas& canvas = MakeCanvas(runtime, "Canvas", 0);
        panel = &MakeRect(runtime, "Panel", canvas.transform(), {0, 0}, {800, 0});
        auto& column = panel->gameObject().AddComponent<VerticalLayoutGroup>();
        column.SetSpacing(8);
        column.SetPadding({16, 16, 16, 16});
        column.SetChildControlSize(true, true);
        column.SetChildForceExpand(true, false);
        panel->gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        for (int r = 0; r < 200; ++r) {
            RectTransform& row = MakeRect(runtime, "Row", panel->transform(), {0, 0}, {0, 0});
            auto& line = row.gameObject().AddComponent<HorizontalLayoutGroup>();
            line.SetSpacing(12);
            line.SetChildControlSize(true, true);
            line.SetChildForceExpand(false, false);
            RectTransform& icon = MakeRect(runtime, "Icon", row.transform(), {0, 0}, {64, 64});
            icon.gameObject().AddComponent<Image>();
            auto& size = icon.gameObject().AddComponent<LayoutElement>();
            size.SetPreferredWidth(64);
            size.SetPreferredHeight(64);
            RectTransform& text = MakeRect(runtime, "Label", row.transform(), {0, 0}, {0, 0});
            auto& label = text.gameObject().AddComponent<TextLabel>();
            label.SetText("Crew member " + std::to_string(r));
            labels.push_back(&label);
            label.SetFontSize(32);
            text.gameObject().AddComponent<LayoutElement>().SetFlexibleWidth(1);
        }
        runtime.Step(kFrame);
    }

    Runtime runtime;
    UiModule& ui = UiModule::Of(runtime);
    RectTransform* panel = nullptr;
    std::vector<TextLabel*> labels;
};

// A rebuild with every label as it was: labels answer from their measured sizes.
void BM_LayoutRebuild200RowPanel(benchmark::State& state) {
    RowPanel scene;
    if (scene.panel->rect().height <= 0.0f) {
        state.SkipWithError("the panel was not laid out");
        return;
    }
    const long long before = benchmark_support::AllocationCount();
    for (auto _ : state)
        scene.ui.ForceRebuildLayoutImmediate(*scene.panel);
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["panel_height"] = scene.panel->rect().height;
    state.counters["allocations_per_rebuild"] =
        benchmark::Counter(static_cast<double>(benchmark_support::AllocationCount() - before) / iterations);
}
BENCHMARK(BM_LayoutRebuild200RowPanel)->Unit(benchmark::kMicrosecond);

// The worst case: every label's text changed since the last pass, so every
// one is measured again (the text changes are part of the time).
void BM_LayoutRebuild200RowPanelAllTextsChanged(benchmark::State& state) {
    RowPanel scene;
    const std::string texts[2] = {"Crew member 000", "Captain 0000000"};
    int round = 0;
    for (auto _ : state) {
        round ^= 1;
        for (TextLabel* label : scene.labels)
            label->SetText(texts[round]);
        scene.ui.ForceRebuildLayoutImmediate(*scene.panel);
    }
}
BENCHMARK(BM_LayoutRebuild200RowPanelAllTextsChanged)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the 500-graphic interface, an event system and
// the mouse resting over it: input point, layout check, resolve, hover.
void BM_IdleFrameWithMouseOverTheInterface(benchmark::State& state) {
    HitScene scene;
    auto device = std::make_shared<VirtualInputDevice>();
    Input input(scene.runtime, device);
    scene.runtime.CreateGameObject("EventSystem").AddComponent<EventSystem>().SetInput(&input);
    device->MouseMove({540, 960});
    for (int i = 0; i < 10; ++i)
        scene.runtime.Step(kFrame);
    const long long before = benchmark_support::AllocationCount();
    for (auto _ : state)
        scene.runtime.Step(kFrame);
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(benchmark_support::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IdleFrameWithMouseOverTheInterface)->Unit(benchmark::kMicrosecond);

} // namespace
