#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Signal.h"
#include "Engine/Core/Task.h"
#include "Engine/Di/Injectable.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneManager;
}

namespace Ostrel {

class IBootOperation;
class IPreBootOperation;

// Runs start-up as one asynchronous sequence once the engine starts it: the
// pre-boot operations, the boot container, the core scene and the further
// start-up scenes one after another, the core scene made active, the boot
// operations, and BootDone no earlier than minLoadingTime seconds of engine
// game time after launch. A failure stops the sequence; it is logged with
// its cause and BootDone is not raised.
class BootStrapper : public engine::Cloneable<BootStrapper, engine::Behaviour>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "BootStrapper";

    enum class State {
        NotStarted,
        PreBoot,
        BootContainer,
        LoadingScenes,
        BootOperations,
        WaitingForMinimumTime,
        Done,
        Stopped
    };

    // Raised once, at the end of start-up. Connections are scoped or bound to
    // an owner, so a handler whose object is gone is never called.
    static engine::Signal<>& BootDone();

    float minLoadingTime = 3.0f;
    // The scene whose container is the boot container; it is loaded (and so
    // built) by the sequence itself, after the pre-boot operations.
    std::string bootContext;
    std::string coreScene;
    std::vector<std::string> additionalScenesToLoad;

    static void DescribeFields(engine::FieldTable<BootStrapper>& fields);

    void Inject(engine::InjectContext& context) override;

    // Raises BootDone, then destroys the bootstrapper's object.
    void InvokeBootDone();

    State state() const { return _state; }

protected:
    void Start() override;

private:
    engine::Task<> Run();
    engine::Task<> InvokePreBootOperations();
    engine::Task<> LoadScenes();
    engine::Task<> LoadScene(const std::string& name);
    void SetCoreSceneActive();
    engine::Task<> InvokeBootOperations();
    void InvokeDelayedBootDone();

    std::vector<IPreBootOperation*> _preBootOperations;
    std::vector<IBootOperation*> _bootOperations;
    engine::SceneManager* _scenes = nullptr;
    State _state = State::NotStarted;
};

} // namespace Ostrel
