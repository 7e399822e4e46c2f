// The main menu's panels: the drag model, a pooled list and one whole frame
// of the menu (three panels with views and cameras, the tab bar, the swipe).
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/VirtualInputDevice.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Features/Ui/Panels/Scroller.h"
#include "Sources/Features/Ui/Panels/Systems/PanelVariableStepSystem.h"
#include "Sources/Features/Ui/Panels/Views/Panel.h"
#include "Sources/Features/Ui/Panels/Views/PanelViews.h"
#include "Sources/Features/Ui/ScrollLists/ScrollListPooled.h"
#include "Sources/Features/Ui/Widgets/ScalableContainer.h"
#include "Sources/Features/_Common/Views/AddComponents/AddIndexComponent.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Ostrel::Scroller;

// Every clock here advances by this fixed amount, about 16.7 ms, so the work of a frame does not
// depend on how fast the machine runs.
constexpr float kFrame = 1.0f / 60.0f;

// The time of one Update while a finger is held and moving. The clock is begun once and then
// stands still, so only the pointer changes between iterations.
void BM_ScrollerUpdateDuringDrag(benchmark::State& state) {
    engine::Time time;
    time.BeginFrame(kFrame);
    Scroller scroller({2.0f, 1.0f}, 0.2f, -0.005f, 20.0f);
    scroller.possibleOvershoot = 0.33f;
    scroller.SetClock(time);
    // The press comes before the loop and is not released, so each update belongs to the same
    // drag.
    scroller.OnPointerDown({540.0f, 900.0f});
    float x = 540.0f;
    float step = -1.0f;
    for (auto _ : state) {
        x += step;
        // Turns the finger round one step past either bound: from 540 it falls to 299, the step
        // becomes +1, and the next x is 300, inside again, so the sign does not flip twice. The
        // sweep runs between 299 and 781.
        if (x < 300.0f || x > 780.0f)
            step = -step;
        scroller.Update({x, 900.0f});
        benchmark::DoNotOptimize(scroller.Position());
    }
}
BENCHMARK(BM_ScrollerUpdateDuringDrag);

// Both hand their own type to the base (the CRTP form), so that the base can name the concrete
// class; the behaviour is that of the int element and the int list.
class IntRow final : public engine::Cloneable<IntRow, Ostrel::ScrolledListElement<int>> {};
class PooledIntList final : public engine::Cloneable<PooledIntList, Ostrel::ScrollListPooled<int>> {};

// A pooled list of 1,000 rows 100 high in a 450-high viewport.
struct PooledListWorld {
    // Builds List > Viewport > Content > Row, with one row made by hand. The content starts with
    // no height of its own. The item factory is set and a frame has run before LoadView hands over
    // the data.
    PooledListWorld() {
        engine::GameObject& listObject = runtime.CreateGameObject("List");
        listObject.AddComponent<engine::RectTransform>().SetSizeDelta({300.0f, 450.0f});
        engine::GameObject& viewport = runtime.CreateGameObject("Viewport");
        viewport.transform().SetParent(&listObject.transform(), false);
        viewport.AddComponent<engine::RectTransform>().SetSizeDelta({300.0f, 450.0f});
        engine::GameObject& content = runtime.CreateGameObject("Content");
        content.transform().SetParent(&viewport.transform(), false);
        content.AddComponent<engine::RectTransform>().SetSizeDelta({300.0f, 0.0f});
        content.AddComponent<Ostrel::ScrolledPanel>();
        engine::GameObject& row = runtime.CreateGameObject("Row");
        row.transform().SetParent(&content.transform(), false);
        row.AddComponent<engine::RectTransform>().SetSizeDelta({300.0f, 100.0f});
        row.AddComponent<IntRow>();
        // The object made by the runtime holds the component; this pointer is good only as long as
        // the runtime lives.
        list = &listObject.AddComponent<PooledIntList>();
        list->SetItemFactory(std::make_shared<Ostrel::ScrolledListItemFactory>(container));
        runtime.Step(kFrame);
        // The values 0 to 999 equal their indices. At 100 a row they come to 100,000 in height,
        // which the scroll offsets of the benchmarks below stay within.
        std::vector<int> rows(1000);
        std::iota(rows.begin(), rows.end(), 0);
        list->LoadView(rows);
    }

    // The members are initialised before the constructor body runs, which is why it can already
    // create objects and pass the container to the factory.
    engine::Runtime runtime;
    std::shared_ptr<engine::DiContainer> container = engine::DiContainer::Create("lists");
    PooledIntList* list = nullptr;
};

// The smallest scroll that changes the rows: 50,000 and 50,100 lie exactly one 100-high row apart,
// in the middle of the list. The direction alternates, so the position does not drift towards an
// end however many iterations run.
void BM_PooledListScrollByOneRow(benchmark::State& state) {
    PooledListWorld world;
    bool down = false;
    for (auto _ : state) {
        down = !down;
        world.list->UpdateChildren(down ? 50100.0f : 50000.0f);
        benchmark::DoNotOptimize(world.list->first());
    }
}
BENCHMARK(BM_PooledListScrollByOneRow);

// The opposite case to the one-row scroll: 1,000 and 90,000 are 890 rows apart, far more than the
// 450-high viewport, so no row is visible at both places and nothing on show can stay.
void BM_PooledListJump(benchmark::State& state) {
    PooledListWorld world;
    bool far = false;
    for (auto _ : state) {
        far = !far;
        world.list->UpdateChildren(far ? 90000.0f : 1000.0f);
        benchmark::DoNotOptimize(world.list->first());
    }
}
BENCHMARK(BM_PooledListJump);

// The main menu: three panels with their views and cameras, a tab bar of
// three tabs with its highlight, the swipe fed by a finger dragging to and fro
// across a panel either way, so the current panel changes now and then.
struct MainMenuWorld {
    // The order counts: panels and cameras first, then the bar, a frame, the tab bar's Init, the
    // lookup of panel entities by index, and last the swipe, which needs the finished container.
    // It ends with the middle panel requested and the finger down.
    MainMenuWorld() {
        world.gameState.SetState(Ostrel::GameState::MainMenu);
        for (int i = 0; i < 3; ++i) {
            // One reference is shared by a camera and its panel: the camera gets it here, and the
            // panel's entity gets the same object further down, found by the index i that the
            // panel carries.
            references[i] = std::make_shared<Ostrel::SmartReference>();
            engine::GameObject& panel = world.runtime.CreateGameObject("Panel" + std::to_string(i));
            panel.AddComponent<engine::RectTransform>();
            panel.AddComponent<Ostrel::Panel>();
            panel.AddComponent<Ostrel::AddIndexComponent>().value = i;
            panel.AddComponent<Ostrel::PanelView>().Init(config, screen);
            panel.AddComponent<Ostrel::UiObjectEntity>().Init(world.contexts);
            engine::GameObject& camera = world.runtime.CreateGameObject("Camera" + std::to_string(i));
            camera.AddComponent<engine::Camera>();
            auto& panelCamera = camera.AddComponent<Ostrel::PanelCamera>();
            panelCamera.panelRef = references[i];
            panelCamera.Init(world.contexts, config, screen);
        }
        engine::GameObject& bar = world.runtime.CreateGameObject("Tabs");
        tabBarObject = &bar;
        bar.AddComponent<engine::RectTransform>().SetSizeDelta({600.0f, 200.0f});
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& tab = world.runtime.CreateGameObject("Tab" + std::to_string(i));
            tab.transform().SetParent(&bar.transform());
            tab.AddComponent<engine::RectTransform>().SetSizeDelta({200.0f, 180.0f});
        }
        engine::GameObject& highlight = world.runtime.CreateGameObject("Highlight");
        highlight.transform().SetParent(&bar.transform());
        auto& highlightRect = highlight.AddComponent<engine::RectTransform>();
        auto& scalable = bar.AddComponent<Ostrel::ScalableContainer>();
        // Equal limits pin the bar to 600, which three tabs of 200 fill exactly.
        scalable.minWidth = 600.0f;
        scalable.maxWidth = 600.0f;
        scalable.Init(screen);
        auto& tabBar = bar.AddComponent<Ostrel::PanelButtonsContainer>();
        tabBar.activeButtonBg = highlightRect;
        world.runtime.Step(kFrame);
        tabBar.Init(world.contexts, config, world.tweens.manager());
        for (int i = 0; i < 3; ++i)
            ContextsExtensions::GetPanelEntityWithIndex(world.contexts.ui(), i)
                ->AddSmartReference(references[i]);

        // All bindings come before Build, and the injection before Initialize.
        container->Bind<Ostrel::UiConfig>().FromInstance(config);
        container->Bind<Ostrel::FrameTimer>().FromInstance(timer);
        container->Bind<engine::Runtime>().FromInstance(world.runtime);
        container->Bind<engine::Input>().FromInstance(input);
        container->Bind<engine::Screen>().FromInstance(screen);
        container->Build();
        swipe.InjectSelfAndChildren(*container);
        swipe.Initialize();
        timer.Start();
        // Starts on the middle of the three panels, so a swipe has a neighbour on either side.
        world.contexts.input().CreateEntity()->AddPanelOpenRequest(
            ContextsExtensions::GetPanelEntityWithIndex(world.contexts.ui(), 1));
        // Lets the open request be handled before the finger touches down.
        Frame();
        finger->TouchDown(0, {540.0f, 900.0f});
        Frame();
    }

    // The tab bar stops its tweens as it goes: it must go while they still exist.
    ~MainMenuWorld() { world.runtime.DestroyImmediate(*tabBarObject); }
    // Members are built from references to one another and tabBarObject points into this world, so
    // a copy would still lean on the first one.
    MainMenuWorld(const MainMenuWorld&) = delete;
    MainMenuWorld& operator=(const MainMenuWorld&) = delete;

    // One frame in order: the finger moves, the fixed step runs, events are delivered, the runtime
    // steps, the timer takes the same time, and the swipe comes last, with the frame's input and
    // time in place.
    void Frame() {
        x += step;
        // From 540 in steps of 4 the finger passes 740 at 744, after 51 frames, and turns; it
        // turns again at 336. One sweep is 408 of the screen's 1080 units and takes 102 frames.
        if (x < 340.0f || x > 740.0f)
            step = -step;
        finger->TouchMove(0, {x, 900.0f});
        world.FixedStep();
        world.DeliverEvents();
        world.runtime.Step(kFrame);
        timer.Update(kFrame);
        swipe.Execute();
        swipe.Cleanup();
    }

    // Stands first because the input, the timer and the swipe are initialised from it; members are
    // destroyed in reverse, so it also outlives them. For the same reason the finger stands before
    // the input.
    Ostrel::Testing::UiWorld world;
    engine::Screen screen{1080, 1920, 420.0f};
    Ostrel::UiConfig config;
    std::array<std::shared_ptr<Ostrel::SmartReference>, 3> references;
    std::shared_ptr<engine::VirtualInputDevice> finger = std::make_shared<engine::VirtualInputDevice>();
    engine::Input input{world.runtime, finger};
    Ostrel::FrameTimer timer{world.runtime.time()};
    std::shared_ptr<engine::DiContainer> container = engine::DiContainer::Create("menu");
    Ostrel::PanelVariableStepSystem swipe{world.contexts};
    engine::GameObject* tabBarObject = nullptr;
    float x = 540.0f;
    float step = 4.0f;
};

// The setup lies outside the loop, so every timed frame falls within a drag already under way.
void BM_MainMenuFrame(benchmark::State& state) {
    MainMenuWorld menu;
    for (auto _ : state)
        menu.Frame();
}
BENCHMARK(BM_MainMenuFrame);

} // namespace

// Defines main, so only one source file of the program may hold it; it runs the benchmarks
// registered in all files linked in.
BENCHMARK_MAIN();
