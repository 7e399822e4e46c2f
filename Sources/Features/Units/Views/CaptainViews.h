// The captain's health bar with its low-health warning, and the live count of one species.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyUnitListener.h"
#include "Sources/Generated/Events/Interfaces/IHealthListener.h"
#include "Sources/Generated/Game/GameEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <vector>

// Two behaviours that show game state and never change it. Inject resolves the services and hands
// them to Init, which registers a meta listener for the game state; that event then leads each
// view to the game entities it shows. The copy constructors carry over only the fields set in the
// scene, so a clone starts with null services and no listeners and stays idle until its own Init.
class Contexts;

namespace engine {
class CanvasGroup;
class Image;
class TextLabel;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

// Shows the captain's health as a bar and a text and pulses a warning when it is low. All drawing
// goes through OnHealth, both for the first value and for later changes.
class CaptainHealthBar final : public engine::Cloneable<CaptainHealthBar, engine::Behaviour>,
                               public IAnyGameStateListener,
                               public IHealthListener,
                               public engine::IInjectable {
public:
    CaptainHealthBar() = default;
    // Members left out of this list take their defaults, so a clone does not share the listener
    // entity or inherit a blink that is not running on it. A new scene field has to be added here
    // as well as in DescribeFields.
    CaptainHealthBar(const CaptainHealthBar& other)
        : Cloneable(other)
        , IAnyGameStateListener(other)
        , IHealthListener(other)
        , engine::IInjectable(other)
        , hpBar(other.hpBar)
        , text(other.text)
        , lowHealthBlink(other.lowHealthBlink)
        , lowHealthPercentThreshold(other.lowHealthPercentThreshold) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, engine::tween::TweenManager& tweens);
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void OnHealth(GameEntity* entity, int value) override;
    // True while health is at or below the threshold, even when no blink group is set to show it.
    bool blinking() const { return _blinking; }
    static void DescribeFields(engine::FieldTable<CaptainHealthBar>& fields);

    engine::Ref<engine::Image> hpBar;
    engine::Ref<engine::TextLabel> text;
    engine::Ref<engine::CanvasGroup> lowHealthBlink;
    // A fraction from 0 to 1, not a percentage: at 0.3 and a maximum of 50, the warning starts at
    // 15 health.
    float lowHealthPercentThreshold = 0.3f;

protected:
    void OnDestroy() override;

private:
    Contexts* _contexts = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    ListenerEntity<MetaEntity> _listener;
    // Marks the fade as started, so that it is started once per spell of low health; cleared when
    // health climbs above the threshold.
    bool _blinking = false;
};

// Writes the number of living units of one species into the text label on its own object.
class SpeciesCountLabel final : public engine::Cloneable<SpeciesCountLabel, engine::Behaviour>,
                                public IAnyGameStateListener,
                                public IAnyUnitListener,
                                public engine::IInjectable {
public:
    SpeciesCountLabel() = default;
    SpeciesCountLabel(const SpeciesCountLabel& other)
        : Cloneable(other)
        , IAnyGameStateListener(other)
        , IAnyUnitListener(other)
        , engine::IInjectable(other)
        , species(other.species) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void OnAnyUnit(GameEntity* entity, const std::shared_ptr<UnitConfig>& config) override;
    static void DescribeFields(engine::FieldTable<SpeciesCountLabel>& fields);

    // Compared for equality with each unit's species, so a label left at None counts units whose
    // species is None.
    SpeciesType species = SpeciesType::None;

protected:
    void OnDestroy() override;

private:
    Contexts* _contexts = nullptr;
    // Borrowed from the game context and null until Init; OnAnyUnit does nothing before then.
    ecs::Group<GameEntity>* _livingUnits = nullptr;
    ListenerEntity<MetaEntity> _stateListener;
    // Created anew on each entry into Gameplay, unlike _stateListener, which Init creates.
    ListenerEntity<GameEntity> _unitListener;
};

} // namespace Ostrel
