/*
 * Runs a level's button on the 3D saga map and the star row beside it. Awake hooks the Button3D,
 * Init supplies the services and SetLevel the level; UpdateView does nothing until both the level
 * service and a level are there. It then redraws number, stars, model and pressability from what
 * LevelService reports. The star row also carries state, because the choice of model reads the
 * earned count back from it. A click changes nothing here: it puts a level info request on a new
 * input entity.
 */
#include "Sources/Features/SagaMap/Views/Level3DButton.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/Saves/Services/IStorageService.h"
#include "Sources/Features/Ui/Buttons3D/Button3D.h"
#include "_OstrelCommon/Scripts/Ui/ITextLabel.h"

#include <exception>
#include <string>

namespace Ostrel {

// Stars

void Star3DWidget::DescribeFields(engine::FieldTable<Star3DWidget>& fields) {
    fields.Add("activeStar", &Star3DWidget::activeStar, "Shown while the star is earned");
}

void Star3DWidget::SetState(bool active) {
    if (engine::GameObject* star = activeStar.Get())
        star->SetActive(active);
}

void StarsStatus3DWidget::DescribeFields(engine::FieldTable<StarsStatus3DWidget>& fields) {
    fields.Add("stars", &StarsStatus3DWidget::stars, "The stars, first earned first");
}

// The count is kept as given, even when it exceeds the row or some slots are empty, so GetStars
// returns what was asked for and not what is visible. With three slots, a value of 2 lights
// indices 0 and 1 and turns 2 off; 0 turns the whole row off.
void StarsStatus3DWidget::SetStars(int value) {
    _stars = value;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (Star3DWidget* star = stars[i].Get())
            star->SetState(static_cast<int>(i) < value);
}

// Button

void Level3DButton::DescribeFields(engine::FieldTable<Level3DButton>& fields) {
    fields.Add("level", &Level3DButton::level, "A standalone level placed by hand");
    fields.Add("buttonRoot", &Level3DButton::buttonRoot);
    fields.Add("lockedButton", &Level3DButton::lockedButton, "Shown while the level is locked");
    fields.Add("unlockedButton", &Level3DButton::unlockedButton, "Shown for a played level");
    fields.Add("maxUnlockedButton", &Level3DButton::maxUnlockedButton, "Shown for the level to play");
    fields.Add("maxStarsButton", &Level3DButton::maxStarsButton, "Shown for a level with every star");
    fields.Add("selectedView", &Level3DButton::selectedView, "Shown while selected");
    fields.Add("stars", &Level3DButton::stars);
    fields.Add("numberLabel", &Level3DButton::numberLabel, "The object whose text shows the level number");
}

void Level3DButton::Awake() {
    if (auto* button = gameObject().GetComponent<Button3D>()) {
        _button = engine::Ref<Button3D>(*button);
        // The same object and method pair is passed to Remove in OnDestroy, so the two must stay
        // alike.
        button->clicked.Add({this, &Level3DButton::OnClicked});
    } else {
        runtime().log().Warning(kLogSource, "'{}' has no Button3D; it cannot be pressed",
                                gameObject().name());
    }
    // Hides the highlight however the scene saved it. This works before Init too, as a null
    // _tweens only skips the tween part.
    Unselect();
}

// The click hook and the pulse started by Select both refer to objects that are going away, so
// both are ended here. The pulse loops without end and would not stop by itself.
void Level3DButton::OnDestroy() {
    if (Button3D* button = _button.Get())
        button->clicked.Remove({this, &Level3DButton::OnClicked});
    _button = nullptr;
    if (_tweens != nullptr)
        if (engine::GameObject* selected = selectedView.Get())
            _tweens->Kill(&selected->transform());
}

// The tween manager is the one optional service: without it the button works but its highlight
// does not pulse.
void Level3DButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<IStorageService>(), context.Resolve<LevelService>(),
         context.TryResolve<engine::tween::TweenManager>());
}

void Level3DButton::Init(Contexts& contexts, IStorageService& storage, LevelService& levelService,
                         engine::tween::TweenManager* tweens) {
    _contexts = &contexts;
    _storage = &storage;
    _levelService = &levelService;
    _tweens = tweens;
    // Must follow the assignments above, because SetLevel draws at once and UpdateView returns
    // early while _levelService is null. A button with no hand-placed level stays undrawn until
    // SetLevel is called on it.
    if (level && level->level)
        SetLevel(LevelDescriptor::Standalone(level->level));
}

// Renames the object so it can be told apart in logs and the scene: zone 2, level 5 gives
// "LevelButton Zone: 2, Level: 5". The other overload leaves the name alone.
void Level3DButton::SetLevel(const std::shared_ptr<ZoneList>& zoneList, int zoneNumber, int levelNumber) {
    gameObject().SetName("LevelButton Zone: " + std::to_string(zoneNumber) +
                         ", Level: " + std::to_string(levelNumber));
    SetLevel(LevelDescriptor::FromIndices(zoneList, zoneNumber, levelNumber));
}

// Before Init this only stores the level. Init redraws just for a hand-placed level, so any other
// level stored that early needs a later Refresh.
void Level3DButton::SetLevel(const LevelDescriptor& levelDescriptor) {
    _levelDescriptor = levelDescriptor;
    _hasLevel = true;
    UpdateView();
}

// Ignored until both Init and SetLevel have run. The lock state is not tested here; it reaches the
// Button3D through UpdateInteractable.
void Level3DButton::OnClicked() {
    if (_contexts == nullptr || !_hasLevel)
        return;
    runtime().log().Info(kLogSource, "level {} clicked", _levelDescriptor.absoluteLevelIndex);
    _contexts->input().CreateEntity()->AddLevelInfoRequest(_levelDescriptor);
}

void Level3DButton::Select() {
    engine::GameObject* selected = selectedView.Get();
    if (selected == nullptr)
        return;
    selected->SetActive(true);
    // The pulse goes to 1.2 in one second and back in the next, with no last loop (-1).
    if (_tweens != nullptr)
        engine::tween::Scale(*_tweens, selected->transform(), kSelectedScale, 1.0f)
            .SetEase(engine::tween::Ease::InOutSine)
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void Level3DButton::Unselect() {
    engine::GameObject* selected = selectedView.Get();
    if (selected == nullptr)
        return;
    selected->SetActive(false);
    if (_tweens != nullptr)
        _tweens->Complete(&selected->transform());
}

// Also false while the service or the level is missing, so an unfinished button counts as locked.
bool Level3DButton::IsUnlocked() const {
    return _levelService != nullptr && _hasLevel && _levelService->IsLevelUnlocked(_levelDescriptor);
}

bool Level3DButton::IsMaxUnlocked() const {
    return _levelService != nullptr && _hasLevel &&
           _levelService->IsLevelCurrentlyMaxUnlocked(_levelDescriptor);
}

int Level3DButton::GetMaxLevelStars() const {
    return _levelDescriptor.zoneList ? _levelDescriptor.zoneList->maxStarsPerLevel : 0;
}

// The steps share one try block: if one throws, the later ones are skipped and keep their former
// look. A failed star lookup, for example, leaves the model and pressability as they were, while
// the number is already new.
void Level3DButton::UpdateView() {
    if (_levelService == nullptr || !_hasLevel)
        return;
    try {
        UpdateLevelNumberLabel();
        // Has to come before UpdateButtonModel, which takes the earned count from the star widget
        // and would otherwise judge by the previous level's stars.
        UpdateStars();
        UpdateButtonModel();
        UpdateInteractable();
    } catch (const std::exception& error) {
        // Without the track's progress the button cannot tell its state.
        runtime().log().Error(kLogSource, "'{}' cannot show its level: {}", gameObject().name(),
                              error.what());
    }
}

void Level3DButton::UpdateLevelNumberLabel() {
    engine::GameObject* label = numberLabel.Get();
    if (label == nullptr)
        return;
    const std::string number = std::to_string(_levelDescriptor.absoluteLevelIndex);
    // An ITextLabel wins; the engine's world text is looked for only when there is none.
    if (auto* text = label->GetComponentInChildren<Common::ITextLabel>(true))
        text->SetText(number);
    else if (auto* worldText = label->GetComponentInChildren<engine::WorldTextLabel>(true))
        worldText->SetText(number);
}

void Level3DButton::UpdateStars() {
    if (StarsStatus3DWidget* widget = stars.Get())
        widget->SetStars(_levelService->GetLevelStars(_levelDescriptor));
}

// The order of the tests decides: locked comes first, then the level to play, and stars count only
// after that. With a maximum of 3, an older level with 3 stars shows maxStarsButton and one with 2
// shows unlockedButton, but the level to play shows maxUnlockedButton whatever its stars.
void Level3DButton::UpdateButtonModel() {
    const StarsStatus3DWidget* widget = stars.Get();
    const int earned = widget != nullptr ? widget->GetStars() : 0;
    std::string_view state;
    if (!IsUnlocked()) {
        ShowOnly(lockedButton);
        state = "locked";
    } else if (IsMaxUnlocked()) {
        ShowOnly(maxUnlockedButton);
        state = "max unlocked";
    } else if (earned == GetMaxLevelStars()) {
        ShowOnly(maxStarsButton);
        state = "every star";
    } else {
        ShowOnly(unlockedButton);
        state = "unlocked";
    }
    // What a scripted run checks the map by.
    runtime().log().Info(kLogSource, "level {} shows {}", _levelDescriptor.absoluteLevelIndex, state);
}

// Models are matched by the address of the field, not by the object it refers to. The argument
// must therefore be one of the four members itself; a copy would match none and hide them all. The
// fields should also name different objects, since a shared one ends in the state of its last
// entry.
void Level3DButton::ShowOnly(const engine::Ref<engine::GameObject>& shown) {
    for (const engine::Ref<engine::GameObject>* model :
         {&lockedButton, &unlockedButton, &maxUnlockedButton, &maxStarsButton})
        if (engine::GameObject* object = model->Get())
            object->SetActive(model == &shown);
}

void Level3DButton::UpdateInteractable() {
    // _button is filled by Awake, so an update before that leaves the pressability untouched.
    if (Button3D* button = _button.Get())
        button->SetInteractable(IsUnlocked());
}

} // namespace Ostrel
