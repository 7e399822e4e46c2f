/*
 * Carries the player from a picked unit to a merge request. The button becomes usable when a unit
 * is Picked, and its click files a window open request and stops time. The window then fills its
 * cards from the picked unit's evolution alternatives, and a click on a card travels through
 * UnitPicked to a MergeRequest entity in the game context. Each view resolves its services in
 * Inject and hands them to Init, which does the subscribing that OnDestroy later takes back.
 */
#include "Sources/Features/Merging/Views/MergeViews.h"

#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Sprite.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Ui/Windows/Window.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/Units/UnitTypes.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Ostrel {

// MergeButton

void MergeButton::DescribeFields(engine::FieldTable<MergeButton>& fields) {
    fields.Add("windowToOpen", &MergeButton::windowToOpen, "The merge window");
}

void MergeButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<FrameTimer>());
}

void MergeButton::Init(Contexts& contexts, FrameTimer& frameTimer) {
    _contexts = &contexts;
    _frameTimer = &frameTimer;
    // The handler is added only while _button is empty, so a repeated Init does not make one click
    // count twice.
    if (!_button) {
        if (auto* button = gameObject().GetComponent<ButtonWrapper>()) {
            _button = engine::Ref<ButtonWrapper>(*button);
            button->onSubmit.Add(ActionWrapper::Action(this, &MergeButton::Click));
        } else {
            runtime().log().Warning(kLogSource, "'{}' has no ButtonWrapper; it cannot open the merge window",
                                    gameObject().name());
        }
    }
    _stateListener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    // Init makes no listener for Picked; that waits for the Gameplay state, so the button starts
    // out disabled.
    SetInteractable(false);
}

void MergeButton::OnDestroy() {
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &MergeButton::Click));
    _button = nullptr;
    _stateListener.Destroy();
    // A reset may have handed the listener's slot to another entity: only one carrying our listener is ours.
    _pickedListener.DestroyIf([](GameEntity& entity) { return entity.hasAnyPickedListener(); });
}

void MergeButton::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState /*previous*/) {
    if (current != GameState::Gameplay)
        return;
    // The game context is reset between levels, which ends the previous listener
    // entity and may hand its slot to another: only one carrying our listener is ours.
    _pickedListener.DestroyIf([](GameEntity& entity) { return entity.hasAnyPickedListener(); });
    // Both Picked listeners sit on this one entity, so destroying it ends them together.
    GameEntity& listener = _pickedListener.Create(_contexts->game());
    listener.AddAnyPickedListener(static_cast<IAnyPickedListener*>(this));
    listener.AddAnyPickedRemovedListener(static_cast<IAnyPickedRemovedListener*>(this));
    SetInteractable(false);
}

void MergeButton::OnAnyPicked(GameEntity* /*entity*/) {
    SetInteractable(true);
}

// The mark may have moved to another unit rather than gone away. The context is asked whether any
// unit still holds it, and the button stays usable if one does.
void MergeButton::OnAnyPickedRemoved(GameEntity* /*entity*/) {
    if (!_contexts->game().isPicked())
        SetInteractable(false);
}

void MergeButton::Click() {
    if (_contexts == nullptr)
        return;
    UiEntity* window = windowToOpen.Entity(*_contexts);
    if (window == nullptr) {
        // Time would stand still with nothing open to give it back.
        runtime().log().Error(kLogSource, "'{}' names no merge window to open", gameObject().name());
        return;
    }
    // The window is opened by a request in the input context, not by a direct call. Time is
    // stopped here, and MergeWindow::OnClosed is what starts it again.
    _contexts->input().CreateEntity()->AddWindowOpenRequest(window);
    _frameTimer->TimeScale(0.0f);
    // Keeps a second click from filing another request; the next OnAnyPicked makes the button
    // usable again.
    SetInteractable(false);
}

void MergeButton::SetInteractable(bool value) {
    if (ButtonWrapper* button = _button.Get())
        button->Interactable(value);
}

// MergeUnitCard

void MergeUnitCard::DescribeFields(engine::FieldTable<MergeUnitCard>& fields) {
    fields.Add("nameLabel", &MergeUnitCard::nameLabel);
    fields.Add("descriptionLabel", &MergeUnitCard::descriptionLabel);
    fields.Add("iconImage", &MergeUnitCard::iconImage);
    fields.Add("behaviorIcons", &MergeUnitCard::behaviorIcons);
}

void MergeUnitCard::Inject(engine::InjectContext& context) {
    Init(context.TryResolve<engine::AssetDatabase>());
}

void MergeUnitCard::Init(engine::AssetDatabase* assets) {
    _assets = assets;
    // A repeated Init still takes the new asset database, but must not add the click handler a
    // second time.
    if (_button)
        return;
    if (auto* button = gameObject().GetComponent<ButtonWrapper>()) {
        _button = engine::Ref<ButtonWrapper>(*button);
        button->onSubmit.Add(ActionWrapper::Action(this, &MergeUnitCard::Click));
    }
}

void MergeUnitCard::OnDestroy() {
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &MergeUnitCard::Click));
    _button = nullptr;
}

// An id can name an asset of another type, so the loaded asset is checked with a cast. Every
// failure ends in null: silently for an empty id or no database, with a warning for a wrong type
// or a load that throws. Catching the exception here lets SetCard go on filling the rest of the
// card when one icon is bad.
const engine::Sprite* MergeUnitCard::SpriteOf(const std::string& id) {
    if (id.empty() || _assets == nullptr)
        return nullptr;
    try {
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&_assets->Load(id)))
            return sprite;
        runtime().log().Warning(kLogSource, "icon \"{}\" is not a sprite", id);
    } catch (const std::exception& error) {
        runtime().log().Warning(kLogSource, "icon \"{}\" cannot be shown: {}", id, error.what());
    }
    return nullptr;
}

// A null config is stored too: the old texts and icons stay on display, but Click then raises
// nothing.
void MergeUnitCard::SetCard(const std::shared_ptr<UnitConfig>& config) {
    _config = config;
    if (!config)
        return;
    if (engine::TextLabel* label = nameLabel.Get())
        label->SetText(config->name);
    if (engine::TextLabel* label = descriptionLabel.Get())
        label->SetText(config->description);
    if (engine::Image* icon = iconImage.Get())
        icon->SetSprite(SpriteOf(config->icon));
    // The loop runs over the card's images, not the config's icons. With 3 images and 2 icons,
    // images 0 and 1 get sprites and image 2 is hidden; with 4 icons the last one is not shown.
    for (std::size_t i = 0; i < behaviorIcons.size(); ++i) {
        engine::Image* image = behaviorIcons[i].Get();
        if (image == nullptr)
            continue;
        const bool shown = i < config->behaviorIcons.size();
        image->gameObject().SetActive(shown);
        if (shown)
            image->SetSprite(SpriteOf(config->behaviorIcons[i]));
    }
}

void MergeUnitCard::Click() {
    if (_config)
        UnitPicked.Invoke(_config);
}

// MergeWindow

void MergeWindow::DescribeFields(engine::FieldTable<MergeWindow>& fields) {
    fields.Add("cards", &MergeWindow::cards, "The offers, in display order");
}

void MergeWindow::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<UnitsService>(), context.Resolve<FrameTimer>());
}

void MergeWindow::Init(Contexts& contexts, const UnitsService& units, FrameTimer& frameTimer) {
    _contexts = &contexts;
    _units = &units;
    _frameTimer = &frameTimer;
    if (auto* window = gameObject().GetComponent<Window>()) {
        _window = engine::Ref<Window>(*window);
        _opened = window->opened.Subscribe({this, &MergeWindow::OnOpened});
        _closed = window->closed.Subscribe({this, &MergeWindow::OnClosed});
    } else {
        runtime().log().Warning(kLogSource, "'{}' has no Window; no merge can be chosen",
                                gameObject().name());
    }
    _picks.clear();
    // All cards lead to the same handler, because the config passed along already says which offer
    // was taken. Empty card references are skipped.
    for (const auto& card : cards)
        if (MergeUnitCard* view = card.Get())
            _picks.push_back(view->UnitPicked.Subscribe({this, &MergeWindow::OnUnitPicked}));
}

void MergeWindow::OnDestroy() {
    _opened.Unsubscribe();
    _closed.Unsubscribe();
    _picks.clear();
    _window = nullptr;
}

void MergeWindow::OnOpened() {
    Window* window = _window.Get();
    const GameEntity* picked = _contexts->game().pickedEntity();
    // Stays null when nothing is Picked or the picked entity has no Unit. Past the check below,
    // picked is therefore known to be non-null, and the log line relies on that.
    const auto* alternatives = picked != nullptr && picked->hasUnit()
                                   ? _units->GetEvolutionAlternatives(picked->unit().config.get())
                                   : nullptr;
    // An empty next level would leave nothing to choose: closing gives the game back.
    if (alternatives == nullptr || alternatives->empty()) {
        if (window != nullptr)
            window->Close();
        return;
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
        MergeUnitCard* card = cards[i].Get();
        if (card == nullptr)
            continue;
        // Offers fill the cards from the front. With 3 cards and 2 alternatives the third card is
        // hidden; with 5 alternatives only the first 3 are offered, and the log reports 3.
        const bool shown = i < alternatives->size();
        card->gameObject().SetActive(shown);
        if (shown)
            card->SetCard((*alternatives)[i]);
    }
    // Scripted runs read the open window's state from the log.
    runtime().log().Info(kLogSource, "opened with {} offers for {} on slot {}; time scale {}",
                         std::min(alternatives->size(), cards.size()), picked->unit().config->name,
                         picked->hasSlotID() ? picked->slotID().value : -1, _frameTimer->TimeScale());
}

// The request is created before the window is closed, so it is already in the game context when
// OnClosed lets time run again.
void MergeWindow::OnUnitPicked(const std::shared_ptr<UnitConfig>& config) {
    runtime().log().Info(kLogSource, "picked {}", config ? config->name : std::string("nothing"));
    _contexts->game().CreateEntity()->AddMergeRequest(config);
    if (Window* window = _window.Get())
        window->Close();
}

void MergeWindow::OnClosed() {
    // A pick and an opening without offers both get here through the window's closed event. The
    // scale is set to exactly 1, not to whatever it was before the button was clicked.
    _frameTimer->TimeScale(1.0f);
    runtime().log().Info(kLogSource, "closed; time scale {}", _frameTimer->TimeScale());
}

} // namespace Ostrel
