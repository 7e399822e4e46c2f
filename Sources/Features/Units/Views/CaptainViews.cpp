/*
 * Feeds two on-screen readouts from entity events instead of polling. The health bar waits for the
 * Gameplay state, attaches to the captain and then redraws on each health event, starting or
 * ending a looping warning fade as the fraction crosses the threshold. The species label attaches
 * to the game context at the same moment and recounts when a unit event arrives. Init must come
 * first, since it stores the contexts and registers for the state event that sets off the rest.
 */
#include "Sources/Features/Units/Views/CaptainViews.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/CanvasGroupTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <fmt/format.h>

#include <string>

namespace Ostrel {

// CaptainHealthBar

void CaptainHealthBar::DescribeFields(engine::FieldTable<CaptainHealthBar>& fields) {
    fields.Add("hpBar", &CaptainHealthBar::hpBar);
    fields.Add("text", &CaptainHealthBar::text);
    fields.Add("lowHealthBlink", &CaptainHealthBar::lowHealthBlink);
    fields.Add("lowHealthPercentThreshold", &CaptainHealthBar::lowHealthPercentThreshold,
               "fraction of the maximum at or below which the warning blinks");
}

void CaptainHealthBar::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<engine::tween::TweenManager>());
}

void CaptainHealthBar::Init(Contexts& contexts, engine::tween::TweenManager& tweens) {
    _contexts = &contexts;
    _tweens = &tweens;
    _listener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
}

void CaptainHealthBar::OnDestroy() {
    // The warning fade has no end of its own, so it is killed here before its target goes away.
    if (engine::CanvasGroup* group = lowHealthBlink.Get(); group != nullptr && _tweens != nullptr)
        _tweens->Kill(group);
    _listener.Destroy();
}

void CaptainHealthBar::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState /*previous*/) {
    if (current != GameState::Gameplay || _contexts == nullptr)
        return;
    GameEntity* captain = _contexts->game().captainEntity();
    if (captain == nullptr)
        return;
    captain->AddHealthListener(static_cast<IHealthListener*>(this));
    // The listener reports later changes only, so the present health is drawn at once; otherwise
    // the bar would stay untouched until the first hit.
    if (captain->hasHealth())
        OnHealth(captain, captain->health().value);
}

void CaptainHealthBar::OnHealth(GameEntity* entity, int value) {
    // Without a maximum the value serves as its own, so the bar reads full. A maximum of zero or
    // less yields a fraction of 0 instead of a division by zero.
    const int maximum = entity != nullptr && entity->hasMaxHealth() ? entity->maxHealth().value : value;
    const float fraction = maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.0f;
    if (engine::Image* bar = hpBar.Get())
        bar->SetFillAmount(fraction);
    if (engine::TextLabel* label = text.Get())
        label->SetText(fmt::format("HP: {}/{}", value, maximum));
    engine::CanvasGroup* group = lowHealthBlink.Get();
    // With the default threshold of 0.3, 40 of 120 is 0.33 and clears the warning, while 30 of 120
    // is 0.25 and starts it. A fraction equal to the threshold counts as low.
    if (fraction > lowHealthPercentThreshold) {
        if (group != nullptr) {
            if (_tweens != nullptr)
                _tweens->Kill(group);
            // A fade killed midway would leave the warning partly visible, so the alpha is put
            // back to hidden.
            group->alpha = 0.0f;
        }
        _blinking = false;
        return;
    }
    // Further hits at low health must not stack a second fade on the same group.
    if (_blinking)
        return;
    _blinking = true;
    if (group != nullptr && _tweens != nullptr)
        engine::tween::Fade(*_tweens, *group, 1.0f, 1.0f)
            .SetEase(engine::tween::Ease::InOutSine)
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

// SpeciesCountLabel

void SpeciesCountLabel::DescribeFields(engine::FieldTable<SpeciesCountLabel>& fields) {
    fields.Add("species", &SpeciesCountLabel::species);
}

void SpeciesCountLabel::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void SpeciesCountLabel::Init(Contexts& contexts) {
    _contexts = &contexts;
    // Units flagged Dead are outside this group, so the count needs no test of its own for them.
    _livingUnits =
        &contexts.game().GetGroup(GameMatcher::AllOf({GameMatcher::Unit()}).NoneOf({GameMatcher::Dead()}));
    _stateListener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
}

void SpeciesCountLabel::OnDestroy() {
    _stateListener.Destroy();
    _unitListener.Destroy();
}

void SpeciesCountLabel::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState /*previous*/) {
    // The game context is reset between levels: listen afresh in each run.
    if (current == GameState::Gameplay && _contexts != nullptr)
        _unitListener.Create(_contexts->game()).AddAnyUnitListener(static_cast<IAnyUnitListener*>(this));
}

void SpeciesCountLabel::OnAnyUnit(GameEntity* /*entity*/, const std::shared_ptr<UnitConfig>& /*config*/) {
    if (_livingUnits == nullptr)
        return;
    // The group is counted from scratch on each event rather than adding one, so a repeated event
    // cannot skew the number. A unit that has no species yet is passed over.
    int count = 0;
    for (GameEntity* unit : *_livingUnits)
        if (unit->hasSpecies() && unit->species().species == species)
            ++count;
    if (auto* label = gameObject().GetComponent<engine::TextLabel>())
        label->SetText(std::to_string(count));
}

} // namespace Ostrel
