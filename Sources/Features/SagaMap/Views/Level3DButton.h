/*
 * Star widgets and the level button that uses them on the saga map. The public references and the
 * level are settings, listed in DescribeFields and carried over by a copy; the private members are
 * run-time state that each button gains through Awake, Init and SetLevel. Level3DButton writes the
 * earned count into its StarsStatus3DWidget and reads it back to pick a model. It does not watch
 * the player's progress, so a change shows only after Refresh or another SetLevel.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Levels/LevelTypes.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class Button3D;
class IStorageService;
class LevelService;

// One star of a 3D rating: its object shows when earned.
class Star3DWidget final : public engine::Cloneable<Star3DWidget, engine::Behaviour> {
public:
    void SetState(bool active);
    static void DescribeFields(engine::FieldTable<Star3DWidget>& fields);

    engine::Ref<engine::GameObject> activeStar;
};

// A row of 3D stars: star i shows exactly when i < the count set.
class StarsStatus3DWidget final : public engine::Cloneable<StarsStatus3DWidget, engine::Behaviour> {
public:
    void SetStars(int value);
    // The last count passed to SetStars, or 0 before the first call.
    int GetStars() const { return _stars; }
    static void DescribeFields(engine::FieldTable<StarsStatus3DWidget>& fields);

    // Starts as three empty slots; SetStars skips any slot left empty.
    std::vector<engine::Ref<Star3DWidget>> stars = std::vector<engine::Ref<Star3DWidget>>(3);

private:
    int _stars = 0;
};

// A level's button on the saga map: one of four models by the level's
// state, its stars and number, and a click that asks for the level's info.
class Level3DButton final : public engine::Cloneable<Level3DButton, engine::Behaviour>,
                            public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "Level3DButton";
    // Scale that Select's pulse swings to on selectedView.
    static constexpr float kSelectedScale = 1.2f;

    Level3DButton() = default;
    // A copy takes the settings: its click hook is made when it wakes.
    Level3DButton(const Level3DButton& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , level(other.level)
        , buttonRoot(other.buttonRoot)
        , lockedButton(other.lockedButton)
        , unlockedButton(other.unlockedButton)
        , maxUnlockedButton(other.maxUnlockedButton)
        , maxStarsButton(other.maxStarsButton)
        , selectedView(other.selectedView)
        , stars(other.stars)
        , numberLabel(other.numberLabel) {}
    // Assigning over a live button would replace _button while the click hook stayed on the old
    // one, so OnDestroy could no longer remove it.
    Level3DButton& operator=(const Level3DButton&) = delete;

    void Inject(engine::InjectContext& context) override;
    // Keeps the addresses of the services, so they must outlive the button.
    void Init(Contexts& contexts, IStorageService& storage, LevelService& levelService,
              engine::tween::TweenManager* tweens = nullptr);
    static void DescribeFields(engine::FieldTable<Level3DButton>& fields);

    void SetLevel(const std::shared_ptr<ZoneList>& zoneList, int zoneNumber, int levelNumber);
    void SetLevel(const LevelDescriptor& levelDescriptor);
    void Refresh() { UpdateView(); }
    void OnClicked();
    void Select();
    void Unselect();

    bool IsUnlocked() const;
    bool IsMaxUnlocked() const;
    int GetMaxLevelStars() const;
    // A default-made descriptor until SetLevel has run.
    const LevelDescriptor& descriptor() const { return _levelDescriptor; }
    // Null before Awake, and also when the object carries no Button3D.
    Button3D* button() const { return _button.Get(); }

    // When set, Init shows this level by itself and no SetLevel call is needed.
    std::shared_ptr<SingularLevelConfig> level;
    engine::Ref<engine::GameObject> buttonRoot;
    // This and the next three are the state models; UpdateButtonModel leaves one of them active at
    // most. Empty ones are skipped.
    engine::Ref<engine::GameObject> lockedButton;
    engine::Ref<engine::GameObject> unlockedButton;
    engine::Ref<engine::GameObject> maxUnlockedButton;
    engine::Ref<engine::GameObject> maxStarsButton;
    engine::Ref<engine::GameObject> selectedView;
    // Without this widget the earned count is taken as 0 when the model is chosen.
    engine::Ref<StarsStatus3DWidget> stars;
    engine::Ref<engine::GameObject> numberLabel;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateView();
    void UpdateLevelNumberLabel();
    void UpdateStars();
    void UpdateButtonModel();
    void UpdateInteractable();
    void ShowOnly(const engine::Ref<engine::GameObject>& shown);

    Contexts* _contexts = nullptr;
    IStorageService* _storage = nullptr;
    // Null until Init, which UpdateView, IsUnlocked and IsMaxUnlocked use as the sign that the
    // button is not ready.
    LevelService* _levelService = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::Ref<Button3D> _button;
    LevelDescriptor _levelDescriptor;
    // Set by SetLevel and never cleared; it tells a real level from the default descriptor above.
    bool _hasLevel = false;
};

} // namespace Ostrel
