// The renderer's own CPU work per frame before its GL calls: turning a
// screenful of user interface into one vertex batch.
#include "Engine/Render/Internal/CanvasBatch.h"
#include "Engine/Text/TextStyle.h"

#include <benchmark/benchmark.h>

namespace engine::detail {
namespace {

// Hands every label the same image, as a cache that already holds it would.
class CachedTextImages final : public ITextImages {
public:
    const TextImage* ImageFor(const DrawItem& /*item*/, float /*pixelSize*/) override { return &image_; }

private:
    TextImage image_{1, {120, 40}};
};

// A grid of panels, each with an image, a filled bar, a clipped icon and a label.
DrawList MakeScreen(int panels, const TextStyle& style) {
    DrawList list;
    for (int i = 0; i < panels; ++i) {
        const float x = static_cast<float>(i % 8) * 130.0f;
        const int row = i / 8;
        const float y = static_cast<float>(row) * 90.0f;
        DrawItem item;
        item.kind = DrawKind::Image;
        item.corners = {glm::vec3(x, y, 0), glm::vec3(x, y + 80, 0), glm::vec3(x + 120, y + 80, 0),
                        glm::vec3(x + 120, y, 0)};
        item.color = {0.2f, 0.4f, 0.8f, 1.0f};
        list.items.push_back(item);
        DrawItem bar = item;
        bar.imageType = ImageType::Filled;
        bar.fillAmount = 0.6f;
        list.items.push_back(bar);
        DrawItem icon = item;
        icon.clipped = true;
        icon.clip = {x, y, 60, 40};
        list.items.push_back(icon);
        DrawItem label = item;
        label.kind = DrawKind::Text;
        label.text = "Crew";
        label.textStyle = &style;
        list.items.push_back(label);
    }
    return list;
}

void BM_BuildCanvasBatch(benchmark::State& state) {
    TextStyle style;
    style.alignment = TextAlignment::Center;
    const DrawList list = MakeScreen(static_cast<int>(state.range(0)), style);
    CachedTextImages text;
    CanvasBatch batch;
    for (auto _ : state) {
        batch.Clear();
        BuildCanvasBatch(list, {1080.0f, 1920.0f}, {540, 960}, &text, batch);
        benchmark::DoNotOptimize(batch.vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.items.size()));
}
BENCHMARK(BM_BuildCanvasBatch)->Arg(16)->Arg(64)->Arg(256);

} // namespace
} // namespace engine::detail
