#pragma once

#include "Engine/Animation/StateMachineBehaviour.h"
#include "Engine/Assets/TypeRegistry.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/InstallerRegistry.h"
#include "_OstrelCommon/Scripts/ABTests/IConfigBinder.h"

#include <functional>
#include <typeindex>
#include <unordered_map>

namespace Ostrel {

// Binds a configuration asset under its own concrete class.
using ConfigBinder = std::function<void(engine::DiContainer&, engine::Asset&)>;

// Every type the game's data may name: configuration assets (with how each is
// bound for injection), scene components and scene installers. Made once by
// the runner (or a test) and handed to the asset database and scene manager.
class GameTypes final : public Common::IConfigBinder {
public:
    GameTypes();
    GameTypes(const GameTypes&) = delete;
    GameTypes& operator=(const GameTypes&) = delete;

    engine::TypeRegistry assets;
    engine::ComponentRegistry components;
    engine::InstallerRegistry installers;
    // The behaviours animator controllers may place on their states.
    engine::StateMachineBehaviourRegistry behaviours;

    // Binds `asset` under its concrete class; throws when its class has no binder.
    void BindConfig(engine::DiContainer& container, engine::Asset& asset) const override;

    template <typename T>
    void RegisterConfig(std::string name);

private:
    // The types of the common library and of the developer tools.
    void RegisterCommonTypes();

    std::unordered_map<std::type_index, ConfigBinder> _configBinders;
};

template <typename T>
void GameTypes::RegisterConfig(std::string name) {
    assets.Register<T>(name);
    _configBinders[typeid(T)] = [](engine::DiContainer& container, engine::Asset& asset) {
        T& config = static_cast<T&>(asset);
        container.Bind<T>().FromInstance(config);
        container.QueueForInject(config);
    };
}

} // namespace Ostrel
