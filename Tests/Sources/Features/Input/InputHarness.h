// A game frame loop around the touch detection: the engine's input module fed
// by a virtual device, the pointer relay to a CoreInputDetector, and a
// GameController running an input list (initialise + detection), a fixed list
// (a probe, then the reset) and a variable list (the camera helpers).
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Ecs/Systems.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/PointerEventRelay.h"
#include "Engine/Input/VirtualInputDevice.h"
#include "Engine/Render/DebugDraw.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Core/UpdateLoops/GameController.h"
#include "Sources/Core/UpdateLoops/UpdateService.h"
#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/Camera/Systems/CameraSystem.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Features/Input/Configs/InputConfig.h"
#include "Sources/Features/Input/Systems/InputDetectionSystem.h"
#include "Sources/Features/Input/Systems/InputInitializeSystem.h"
#include "Sources/Features/Input/Systems/InputResetSystem.h"
#include "Sources/Features/Input/Views/CoreInputDetector.h"
#include "Sources/Generated/ContextsExtensions.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel::test {

// What one fixed step saw on one touch entity.
struct StepView {
    // The frame timer's count at the moment the step ran.
    int frame = 0;
    bool pressed = false;
    // Can be true only together with pressed.
    bool thisFrame = false;
    bool released = false;
    bool tap = false;
    bool slowTap = false;
    // Read from the input context and not from the touch, so touches watched in the same step show
    // the same count.
    int multiTap = 0; // 0: none
    // A copy of the component, so it still holds the step's value after the reset has run.
    std::optional<SwipeComponent> swipe;
    std::optional<glm::vec2> drag;

    // 'N' pressed this frame, 'P' pressed earlier, 'R' released, 'T' tap,
    // 'S' slow tap, then the multi-tap count.
    std::string Letters() const {
        // The order of the letters is fixed, so a test can compare whole strings: a touch pressed
        // and released within one frame gives "NRT", and the second of two quick taps gives "RT2"
        // at its release. An idle touch gives an empty string. Swipe and drag are not part of it.
        std::string letters;
        if (pressed)
            letters += thisFrame ? "N" : "P";
        if (released)
            letters += "R";
        if (tap)
            letters += "T";
        if (slowTap)
            letters += "S";
        if (multiTap > 0)
            letters += std::to_string(multiTap);
        return letters;
    }
};

// Runs first in every fixed step and notes what each touch shows.
class FixedStepProbe final : public ecs::IExecuteSystem {
public:
    // Keeps references, so the contexts and the timer have to outlive the probe.
    FixedStepProbe(Contexts& contexts, FrameTimer& frameTimer)
        : contexts_(contexts)
        , frameTimer_(frameTimer) {}

    void Execute() override {
        InputContext& input = contexts_.input();
        // Adds one view per watched id in each step, even when the id has no entity yet, so lists
        // of ids watched from the start stay aligned by index.
        for (int id : watched) {
            InputEntity* touch = ContextsExtensions::GetEntityWithTouchId(input, id);
            StepView view;
            view.frame = frameTimer_.FrameCount();
            // Without an entity the touch's own marks keep their defaults, which reads the same as
            // an idle touch.
            if (touch != nullptr) {
                view.pressed = touch->hasPressed();
                // The check of view.pressed comes first because the component may be read only
                // when the touch has one.
                view.thisFrame = view.pressed && touch->pressed().value.thisFrame;
                view.released = touch->hasReleased();
                view.tap = touch->isTap();
                view.slowTap = touch->isSlowTap();
                if (touch->hasSwipe())
                    view.swipe = touch->swipe();
                if (touch->hasDrag())
                    view.drag = touch->drag().value;
            }
            view.multiTap = input.hasMultiTap() ? input.multiTap().value : 0;
            views[id].push_back(view);
        }
    }

    // Finger 0 unless a test replaces the list, which it should do before its first frame. Mouse
    // buttons have negative ids, the left one being -1.
    std::vector<int> watched{0};
    // Grows for as long as the harness lives. To find the first step of a frame, a test notes the
    // list's size beforehand and uses it as the index afterwards.
    std::map<int, std::vector<StepView>> views;

private:
    Contexts& contexts_;
    FrameTimer& frameTimer_;
};

class InputHarness {
public:
    static constexpr float kDpi = 100.0f; // one inch is 100 pixels

    // The configuration of the content: areas Default then Secondary over the
    // whole screen, both unique; taps 0.5 / 0.8 / 0.4 s; ten samples of history.
    static void ContentConfig(InputConfig& config) {
        // Repeats by hand values that InputConfigAsset expects from the content, so a change to
        // one of them belongs in both places. The three tap times and the joystick's visibility
        // mode are not assigned here and keep the defaults of InputConfig.
        config.isMultiTouchEnabled = true;
        config.inputQueueSize = 10;
        // The order counts, because areas are tried from the front and a unique one is skipped
        // while held: the first finger down becomes Default, the second Secondary.
        config.touchAreas = {{TouchType::Default, {0.0f, 0.0f, 1.0f, 1.0f}, true},
                             {TouchType::Secondary, {0.0f, 0.0f, 1.0f, 1.0f}, true}};
        config.swipe.detectionMode = Swipe::DetectionMode::PerRelease;
        config.swipe.time = 0.3f;
        config.swipe.fullSwipeTime = 0.15f;
        config.swipe.minDistance = 0.2f;
        config.swipe.maxDistance = 1.0f;
        config.swipe.maxSpeed = 10.0f;
        config.swipe.scalingCurve = engine::tween::EaseCurve::Straight();
        config.joystick.inputRestriction = Joystick::InputRestriction::TouchType;
        config.joystick.inputTouchType = TouchType::Default;
        config.joystick.detectionBounds = {0.0f, 0.0f, 1.0f, 1.0f};
        config.joystick.detectionMode = Joystick::DetectionMode::Free;
        config.joystick.size = 0.5f;
        config.joystick.dragSize = 0.4f;
        config.joystick.joystickSensitivityCurve = engine::tween::EaseCurve::Straight();
        config.useCameraManualOrbitalRotation = true;
        config.cameraManualOrbitalRotationSensitivity = 2.0f;
    }

    explicit InputHarness(const std::function<void(InputConfig&)>& configure = {}) {
        // The content's values go in first and the test's changes on top, so a test names only the
        // fields it cares about. Both happen before the config is bound and before a system is
        // made.
        ContentConfig(config);
        if (configure)
            configure(config);
        runtime.log().AddSink(log);
        // A frame of 0.02 s runs one fixed step. Of two frames of 0.01 s the first runs none and
        // the second runs one, which is how tests get frames without a fixed step.
        runtime.time().SetFixedDeltaTime(0.02f);
        // The bound instances are members of the harness. The bindings have to be in place before
        // Build, and Build before the injection of the detector below.
        container->Bind<engine::Runtime>().FromInstance(runtime);
        container->Bind<Contexts>().FromInstance(contexts);
        container->Bind<InputConfig>().FromInstance(config);
        container->Bind<FrameTimer>().FromInstance(frameTimer);
        container->Bind<UpdateService>().FromInstance(updateService);
        container->Bind<engine::Screen>().FromInstance(screen);
        container->Bind<engine::Input>().FromInstance(input);
        container->Bind<engine::DebugDraw>().FromInstance(debugDraw);
        container->Build();

        inputList.Add(std::make_unique<InputInitializeSystem>(contexts));
        inputList.Add(std::make_unique<InputDetectionSystem>(contexts));
        // Passed by reference, since the harness owns the probe and tests read its views; the
        // systems around it are handed over to their lists.
        fixedList.Add(probe);
        // Has to follow the probe: placed before it, the reset would clear the marks of the step
        // before they were noted.
        fixedList.Add(std::make_unique<InputResetSystem>(contexts));
        variableList.Add(std::make_unique<CameraSystem>(contexts));

        detector = &runtime.CreateGameObject("CoreInputDetector").AddComponent<CoreInputDetector>();
        // Injected before it becomes the relay's target, so no pointer event reaches a detector
        // without its services.
        container->Inject(*detector);
        relay.SetTarget(detector);
        controllerObject = &runtime.CreateGameObject("GameController");
        auto& controller = controllerObject->AddComponent<GameController>();
        // Comes last, when the three lists are filled and the container is built.
        controller.Init(inputList, fixedList, variableList, frameTimer, *container, contextService,
                        updateService);
    }

    ~InputHarness() {
        // The controller tears the lists down, and every object leaves the
        // services it listens to: both go before those.
        runtime.DestroyImmediate(*controllerObject);
        // Goes in order of creation. The check skips an entry whose object is already gone.
        for (const engine::Ref<engine::GameObject>& object : objects) {
            if (object)
                runtime.DestroyImmediate(*object);
        }
        runtime.DestroyImmediate(detector->gameObject());
    }
    // Members such as the probe refer to other members of this same harness, and a copy would
    // still point into the original.
    InputHarness(const InputHarness&) = delete;
    InputHarness& operator=(const InputHarness&) = delete;

    // One frame of `delta` seconds; returns how many fixed steps it ran.
    int Frame(float delta) {
        // The step counter runs on across frames, so the difference is the number of steps this
        // frame added.
        const int before = frameTimer.SimulationStepCount();
        runtime.Step(delta);
        return frameTimer.SimulationStepCount() - before;
    }

    // Null until the id has an entity; a mouse button that was never pressed has none.
    InputEntity* Touch(int id) { return ContextsExtensions::GetEntityWithTouchId(contexts.input(), id); }
    // Dereferences without a check, so the touch must have been seen before.
    TouchInternalData& Data(int id) { return *Touch(id)->touchInternalData().value; }

    // The order of the members matters: they are built from top to bottom and several take earlier
    // ones, such as input (runtime, device), relay (runtime, input) and probe (contexts,
    // frameTimer). Destruction runs the other way, so the runtime goes last.
    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingLogSink> log = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts;
    InputConfig config;
    // At 100 pixels to the inch the screen measures 10.8 by 19.2 inches.
    engine::Screen screen{1080, 1920, kDpi};
    // Tests report presses, moves and releases here before calling Frame, which then processes
    // them.
    std::shared_ptr<engine::VirtualInputDevice> device = std::make_shared<engine::VirtualInputDevice>();
    engine::Input input{runtime, device};
    engine::DebugDraw debugDraw{runtime};
    engine::PointerEventRelay relay{runtime, input};
    FrameTimer frameTimer{runtime.time()};
    UpdateService updateService;
    ContextService contextService{runtime.log()};
    std::shared_ptr<engine::DiContainer> container = engine::DiContainer::Create("InputTest");
    FixedStepProbe probe{contexts, frameTimer};
    InjectableFeature inputList{"InputStepSystems"};
    InjectableFeature fixedList{"FixedStepSystems"};
    InjectableFeature variableList{"VariableStepSystems"};
    // Belongs to the runtime; the destructor removes its object.
    CoreInputDetector* detector = nullptr;
    engine::GameObject* controllerObject = nullptr;
    // Objects a test makes; destroyed with the harness, before its services.
    std::vector<engine::Ref<engine::GameObject>> objects;

    // The runtime owns the object. It is listed for destruction with the harness, so the caller
    // must not delete it.
    engine::GameObject& MakeObject(const char* name) {
        engine::GameObject& object = runtime.CreateGameObject(name);
        objects.emplace_back(&object);
        return object;
    }
};

} // namespace Ostrel::test
