#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Levels/ZoneListType.h"

class Contexts;

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class ButtonWrapper;
class GameStateService;
class LevelService;
struct GameStateConfig;

// The shared part of the level buttons: the sibling ButtonWrapper's submit
// runs `Click`; the handler is added at injection and removed with the view.
class LevelButtonBase : public engine::Behaviour, public engine::IInjectable {
public:
    virtual void Click() = 0;

protected:
    void HookButton(std::string_view logSource);
    void OnDestroy() override;

private:
    engine::Ref<ButtonWrapper> _button;
};

// The end-of-run button: back to the main menu, on to the next level of a
// dummy track, or (when the zone has a map) to the map of the level to play.
class ContinueGameRequestButton final : public engine::Cloneable<ContinueGameRequestButton, LevelButtonBase> {
public:
    static constexpr std::string_view kLogSource = "ContinueGameRequestButton";

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, LevelService& levelService, GameStateService& gameStateService,
              const GameStateConfig& gameStateConfig);
    void Click() override;
    static void DescribeFields(engine::FieldTable<ContinueGameRequestButton>& fields);

    bool requestLevelInfo = false;

private:
    Contexts* _contexts = nullptr;
    LevelService* _levelService = nullptr;
    GameStateService* _gameStateService = nullptr;
    const GameStateConfig* _gameStateConfig = nullptr;
};

// Starts the level behind the menu, the level after the loaded one, or the
// furthest unlocked level of its track.
class PlayButton final : public engine::Cloneable<PlayButton, LevelButtonBase> {
public:
    static constexpr std::string_view kLogSource = "PlayButton";

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, LevelService& levelService, const GameStateConfig& gameStateConfig);
    void Click() override;
    static void DescribeFields(engine::FieldTable<PlayButton>& fields);

    ZoneListType zoneListType = ZoneListType::Default;

private:
    Contexts* _contexts = nullptr;
    LevelService* _levelService = nullptr;
    const GameStateConfig* _gameStateConfig = nullptr;
};

// Loads the furthest unlocked level of its track.
class LoadNextLevelButton final : public engine::Cloneable<LoadNextLevelButton, LevelButtonBase> {
public:
    static constexpr std::string_view kLogSource = "LoadNextLevelButton";

    void Inject(engine::InjectContext& context) override;
    void Init(LevelService& levelService);
    void Click() override;
    static void DescribeFields(engine::FieldTable<LoadNextLevelButton>& fields);

    ZoneListType zoneListType = ZoneListType::Default;

private:
    LevelService* _levelService = nullptr;
};

// Restarts the loaded level.
class RestartLevelButton final : public engine::Cloneable<RestartLevelButton, LevelButtonBase> {
public:
    static constexpr std::string_view kLogSource = "RestartLevelButton";

    void Inject(engine::InjectContext& context) override;
    void Init(LevelService& levelService);
    void Click() override;
    static void DescribeFields(engine::FieldTable<RestartLevelButton>& fields);

private:
    LevelService* _levelService = nullptr;
};

} // namespace Ostrel
