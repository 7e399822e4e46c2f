/*
 * Carries a level-info request from the input context to an opened window. Init registers for
 * requests and game-state changes; either callback can lead to Open, which copies the requested
 * level, passes it to the child elements, opens the window and destroys the request entity. The
 * number element redraws on Setup and on language changes, while the start element remembers the
 * level until its button is clicked. Closing the window clears the level it shows but leaves the
 * elements' own copies alone.
 */
#include "Sources/Features/Levels/Views/LevelInfoWindow.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Ui/Windows/Window.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationService.h"
#include "_OstrelCommon/Scripts/Ui/ITextLabel.h"

#include <string>

namespace Ostrel {

void LevelInfoWindow::DescribeFields(engine::FieldTable<LevelInfoWindow>&) {}

void LevelInfoWindow::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void LevelInfoWindow::Init(Contexts& contexts) {
    _contexts = &contexts;
    // The Window is optional. Without one the listeners below are still registered, so requests
    // are still taken and destroyed, and the warning is the visible sign.
    if (auto* window = gameObject().GetComponent<Window>()) {
        _window = engine::Ref<Window>(*window);
        window->closed.Add({this, &LevelInfoWindow::OnWindowClosed});
    } else {
        runtime().log().Warning(kLogSource, "'{}' has no Window; level info cannot show",
                                gameObject().name());
    }
    _requestListener.Create(contexts.input())
        .AddAnyLevelInfoRequestListener(static_cast<IAnyLevelInfoRequestListener*>(this));
    _stateListener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
}

void LevelInfoWindow::OnDestroy() {
    // The reference can be empty here, either because Init found no Window or because the window
    // has gone. Removal names the same object and method pair that Init added.
    if (Window* window = _window.Get())
        window->closed.Remove({this, &LevelInfoWindow::OnWindowClosed});
    _window = nullptr;
    _requestListener.Destroy();
    _stateListener.Destroy();
}

// Searches the live request entities for the remembered creation number. The result is null when
// nothing is pending (-1) or when the entity has since left the group, so callers must check it.
InputEntity* LevelInfoWindow::PendingRequest() const {
    if (_contexts == nullptr || _pendingCreationIndex < 0)
        return nullptr;
    for (InputEntity* entity : _contexts->input().GetGroup(InputMatcher::LevelInfoRequest()).GetEntities())
        if (entity->creationIndex() == _pendingCreationIndex)
            return entity;
    return nullptr;
}

void LevelInfoWindow::OnAnyLevelInfoRequest(InputEntity* entity, const LevelDescriptor& /*value*/) {
    // A later request replaces an earlier one, which ends unanswered.
    if (InputEntity* earlier = PendingRequest(); earlier != nullptr && earlier != entity)
        earlier->isDestroyed(true);
    // Stored before Open runs, because Open finds the request through this number.
    _pendingCreationIndex = entity->creationIndex();
    MetaContext& meta = _contexts->meta();
    if (meta.hasGameState() && meta.gameState().current == GameState::MainMenu) {
        Open();
        return;
    }
    // One open waits for the menu however many requests come before it.
    _waitingForMainMenu = true;
}

void LevelInfoWindow::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState /*previous*/) {
    if (current != GameState::MainMenu || !_waitingForMainMenu)
        return;
    _waitingForMainMenu = false;
    Open();
}

void LevelInfoWindow::Open() {
    InputEntity* request = PendingRequest();
    // Cleared as soon as the entity is in hand. A request raised while the elements are set up or
    // the window opens then stores its own number, and does not treat the one being served as an
    // earlier request to destroy.
    _pendingCreationIndex = -1;
    // With no pending request the open is over at once: nothing waits on it.
    if (request == nullptr)
        return;
    // Held by value, so the level outlives the request entity destroyed below.
    _shownLevel = request->levelInfoRequest().value;
    // Collected now rather than kept: the elements are not this window's to hold.
    for (ILevelInfoWindowElement* element :
         gameObject().GetComponentsInChildren<ILevelInfoWindowElement>(true))
        element->Setup(*this, *_shownLevel);
    // Opened after the elements' Setup, so they already hold the new level when the window
    // appears.
    if (Window* window = _window.Get())
        window->Open();
    request->isDestroyed(true);
}

void LevelInfoWindow::OnWindowClosed() {
    _shownLevel.reset();
}

// Number element

void LevelNumberLevelInfoWindowElement::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Common::LocalizationService>());
}

void LevelNumberLevelInfoWindowElement::Init(Common::LocalizationService& localization) {
    _localization = &localization;
    _languageChange =
        localization.OnLanguageChange.Subscribe({this, &LevelNumberLevelInfoWindowElement::Draw});
}

void LevelNumberLevelInfoWindowElement::Setup(LevelInfoWindow& /*window*/, const LevelDescriptor& level) {
    // The index is shown as it stands: 4 gives 4. No offset is added here, unlike in the level
    // labels.
    _number = level.absoluteLevelIndex;
    Draw();
}

void LevelNumberLevelInfoWindowElement::Draw() {
    auto* label = gameObject().GetComponentInChildren<Common::ITextLabel>(true);
    if (label == nullptr || _localization == nullptr)
        return;
    label->SetText(_localization->GetLocalizedTextFormatted(LocKey, _number));
}

void LevelNumberLevelInfoWindowElement::OnDestroy() {
    _languageChange.Unsubscribe();
}

// Start element

void StartButtonLevelInfoWindowElement::Inject(engine::InjectContext& context) {
    Init(context.Resolve<LevelService>());
}

void StartButtonLevelInfoWindowElement::Init(LevelService& levelService) {
    _levelService = &levelService;
    // A repeated Init replaces the service but stops here, so that one click does not run Click
    // twice.
    if (_button)
        return;
    if (auto* button = gameObject().GetComponent<ButtonWrapper>()) {
        _button = engine::Ref<ButtonWrapper>(*button);
        button->onSubmit.Add(ActionWrapper::Action(this, &StartButtonLevelInfoWindowElement::Click));
    } else {
        runtime().log().Warning(kLogSource, "'{}' has no ButtonWrapper; it cannot start",
                                gameObject().name());
    }
}

void StartButtonLevelInfoWindowElement::Setup(LevelInfoWindow& /*window*/, const LevelDescriptor& level) {
    // A copy of its own, so Click does not depend on the window still holding its shown level.
    _level = level;
}

void StartButtonLevelInfoWindowElement::Click() {
    // Before the first Setup there is no level, and a click does nothing.
    if (_levelService != nullptr && _level)
        _levelService->RequestLevelLoad(*_level);
}

void StartButtonLevelInfoWindowElement::OnDestroy() {
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &StartButtonLevelInfoWindowElement::Click));
    _button = nullptr;
}

} // namespace Ostrel
