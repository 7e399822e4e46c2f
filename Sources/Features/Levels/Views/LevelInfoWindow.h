#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyLevelInfoRequestListener.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <optional>
#include <vector>

class Contexts;
class InputEntity;
class MetaEntity;

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class LevelInfoWindow;
class ButtonWrapper;
class LevelService;
class Window;

namespace Common {
class LocalizationService;
}

// A part of the level-info window that shows or acts on the shown level.
class ILevelInfoWindowElement {
public:
    virtual ~ILevelInfoWindowElement() = default;
    virtual void Setup(LevelInfoWindow& window, const LevelDescriptor& level) = 0;
};

// The window that shows a level before it is played. A request raised in the
// main menu opens it at once; one raised elsewhere opens it when the main
// menu is next entered, for the latest request only. The pending request is
// kept by its entity's creation number, never by a pointer across frames.
class LevelInfoWindow final : public engine::Cloneable<LevelInfoWindow, engine::Behaviour>,
                              public engine::IInjectable,
                              public IAnyLevelInfoRequestListener,
                              public IAnyGameStateListener {
public:
    static constexpr std::string_view kLogSource = "LevelInfoWindow";

    LevelInfoWindow() = default;
    LevelInfoWindow(const LevelInfoWindow& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyLevelInfoRequestListener(other)
        , IAnyGameStateListener(other) {}
    LevelInfoWindow& operator=(const LevelInfoWindow&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);

    void OnAnyLevelInfoRequest(InputEntity* entity, const LevelDescriptor& value) override;
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    // Opens for the pending request; with none, nothing happens.
    void Open();

    const std::optional<LevelDescriptor>& shownLevel() const { return _shownLevel; }
    bool waitingForMainMenu() const { return _waitingForMainMenu; }

    static void DescribeFields(engine::FieldTable<LevelInfoWindow>& fields);

protected:
    void OnDestroy() override;

private:
    InputEntity* PendingRequest() const;
    void OnWindowClosed();

    Contexts* _contexts = nullptr;
    engine::Ref<Window> _window;
    ListenerEntity<InputEntity> _requestListener;
    ListenerEntity<MetaEntity> _stateListener;
    int _pendingCreationIndex = -1;
    bool _waitingForMainMenu = false;
    std::optional<LevelDescriptor> _shownLevel;
};

// The level's number, localized; drawn again on every language change.
class LevelNumberLevelInfoWindowElement final
    : public engine::Cloneable<LevelNumberLevelInfoWindowElement, engine::Behaviour>,
      public engine::IInjectable,
      public ILevelInfoWindowElement {
public:
    // The key name is the game design's.
    static constexpr std::string_view LocKey = "LEVEL_NUM"; // NOLINT(readability-identifier-naming)

    LevelNumberLevelInfoWindowElement() = default;
    LevelNumberLevelInfoWindowElement(const LevelNumberLevelInfoWindowElement& other)
        : Cloneable(other)
        , engine::IInjectable(other) {}
    LevelNumberLevelInfoWindowElement& operator=(const LevelNumberLevelInfoWindowElement&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Common::LocalizationService& localization);
    void Setup(LevelInfoWindow& window, const LevelDescriptor& level) override;
    static void DescribeFields(engine::FieldTable<LevelNumberLevelInfoWindowElement>&) {}

protected:
    void OnDestroy() override;

private:
    void Draw();

    Common::LocalizationService* _localization = nullptr;
    Common::BetterEventSubscription<> _languageChange;
    int _number = 0;
};

// The start button of the window: loads the shown level.
class StartButtonLevelInfoWindowElement final
    : public engine::Cloneable<StartButtonLevelInfoWindowElement, engine::Behaviour>,
      public engine::IInjectable,
      public ILevelInfoWindowElement {
public:
    static constexpr std::string_view kLogSource = "StartButtonLevelInfoWindowElement";

    void Inject(engine::InjectContext& context) override;
    void Init(LevelService& levelService);
    void Setup(LevelInfoWindow& window, const LevelDescriptor& level) override;
    void Click();
    static void DescribeFields(engine::FieldTable<StartButtonLevelInfoWindowElement>&) {}

protected:
    void OnDestroy() override;

private:
    LevelService* _levelService = nullptr;
    engine::Ref<ButtonWrapper> _button;
    std::optional<LevelDescriptor> _level;
};

} // namespace Ostrel
