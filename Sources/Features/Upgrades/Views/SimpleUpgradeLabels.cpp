/*
 * Shows the captain's upgrade values as text and plays an animation when a level changes. Each
 * label takes its services in Init, registers a listener in the meta context and writes its text
 * again when its track's level event arrives, using the bonus from SimpleUpgradesService and not
 * the level in the event. The health label also follows the captain in the game context, where it
 * renews its listener at each change to the main menu. OnDestroy releases the listeners, which
 * point back to these objects.
 */
#include "Sources/Features/Upgrades/Views/SimpleUpgradeLabels.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/TweenAnimation.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"

namespace Ostrel {

// The product is taken in double: 0.29f gives about 28.9999992, the allowance lifts it to about
// 29.0000002, and the cast cuts that to 29. For a negative bonus the allowance points the other
// way.
std::string FormatAttackSpeedBonus(float bonus) {
    // Whole percent, truncated towards zero. A float bonus such as 0.29f is
    // stored a hair below 0.29; the small allowance keeps it from reading 28.
    const auto percent =
        static_cast<long long>(static_cast<double>(bonus) * 100.0 + (bonus >= 0 ? 1e-6 : -1e-6));
    return "+" + std::to_string(percent) + "%";
}

// SimpleUpgradeLabelBase

void SimpleUpgradeLabelBase::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<SimpleUpgradesService>(),
         context.Resolve<CaptainConfig>());
}

void SimpleUpgradeLabelBase::Init(Contexts& contexts, const SimpleUpgradesService& upgrades,
                                  const CaptainConfig& config) {
    _contexts = &contexts;
    _upgrades = &upgrades;
    _config = &config;
}

// An object without a TextLabel is passed over silently.
void SimpleUpgradeLabelBase::Show(const std::string& text) {
    if (auto* label = gameObject().GetComponent<engine::TextLabel>())
        label->SetText(text);
}

void SimpleUpgradeLabelBase::OnDestroy() {
    _listener.Destroy();
}

// SimpleUpgradeHealthLabel

void SimpleUpgradeHealthLabel::DescribeFields(engine::FieldTable<SimpleUpgradeHealthLabel>& /*fields*/) {}

void SimpleUpgradeHealthLabel::Init(Contexts& contexts, const SimpleUpgradesService& upgrades,
                                    const CaptainConfig& config) {
    // The base call comes first because UpdateLabel needs the pointers it stores.
    SimpleUpgradeLabelBase::Init(contexts, upgrades, config);
    MetaEntity& listener = _listener.Create(contexts.meta());
    listener.AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    listener.AddAnySimpleUpgradeMaxHealthListener(static_cast<IAnySimpleUpgradeMaxHealthListener*>(this));
    // A level set before this label registered sends it no event, so it is drawn now; otherwise
    // the first level event draws it.
    if (contexts.meta().hasSimpleUpgradeMaxHealth())
        UpdateLabel();
}

void SimpleUpgradeHealthLabel::UpdateLabel() {
    if (_contexts == nullptr)
        return;
    GameEntity* captain = _contexts->game().captainEntity();
    // A captain without a max health component counts as absent. The figure is then base plus
    // bonus, such as 100 + 25 = 125, the same sum UpgradeHealthSystem applies.
    if (captain != nullptr && captain->hasMaxHealth())
        Show(std::to_string(captain->maxHealth().value));
    else
        Show(std::to_string(_config->captainHealth + _upgrades->GetHealthBonus()));
}

void SimpleUpgradeHealthLabel::OnAnyGameState(MetaEntity* /*entity*/, GameState current,
                                              GameState /*previous*/) {
    if (current != GameState::MainMenu || _contexts == nullptr)
        return;
    // The game context is reset between levels, which takes the old listener with it.
    _gameListener.DestroyIf([](GameEntity& entity) { return entity.hasAnyMaxHealthListener(); });
    // The previous listener was dropped above, so one health change is not reported to this label
    // twice.
    _gameListener.Create(_contexts->game())
        .AddAnyMaxHealthListener(static_cast<IAnyMaxHealthListener*>(this));
    UpdateLabel();
}

// An existing captain may still hold its old maximum at this point; once UpgradeHealthSystem
// replaces it, OnAnyMaxHealth can show the new figure.
void SimpleUpgradeHealthLabel::OnAnySimpleUpgradeMaxHealth(MetaEntity* /*entity*/, int /*level*/) {
    UpdateLabel();
}

// The listener is not tied to one entity, so maximums of units other than the captain are filtered
// out.
void SimpleUpgradeHealthLabel::OnAnyMaxHealth(GameEntity* entity, int value) {
    if (entity != nullptr && entity->isCaptain())
        Show(std::to_string(value));
}

void SimpleUpgradeHealthLabel::OnDestroy() {
    // The predicate spares an entity that no longer carries the max health listener, as after a
    // reset of the game context.
    _gameListener.DestroyIf([](GameEntity& entity) { return entity.hasAnyMaxHealthListener(); });
    SimpleUpgradeLabelBase::OnDestroy();
}

// SimpleBaseDamageUpgradeLabel

void SimpleBaseDamageUpgradeLabel::DescribeFields(
    engine::FieldTable<SimpleBaseDamageUpgradeLabel>& /*fields*/) {}

void SimpleBaseDamageUpgradeLabel::Init(Contexts& contexts, const SimpleUpgradesService& upgrades,
                                        const CaptainConfig& config) {
    SimpleUpgradeLabelBase::Init(contexts, upgrades, config);
    _listener.Create(contexts.meta())
        .AddAnySimpleUpgradeBaseDamageListener(static_cast<IAnySimpleUpgradeBaseDamageListener*>(this));
    // The handler ignores both arguments, so a null entity is fine here.
    if (contexts.meta().hasSimpleUpgradeBaseDamage())
        OnAnySimpleUpgradeBaseDamage(nullptr, contexts.meta().simpleUpgradeBaseDamage().level);
}

void SimpleBaseDamageUpgradeLabel::OnAnySimpleUpgradeBaseDamage(MetaEntity* /*entity*/, int /*level*/) {
    // Any fraction of the base is cut before the bonus is added: 40.9 with a bonus of 5 shows 45.
    Show(std::to_string(static_cast<int>(_config->ultimateDamage) + _upgrades->GetDamageBonus()));
}

// SimpleAttackSpeedUpgradeLabel

void SimpleAttackSpeedUpgradeLabel::DescribeFields(
    engine::FieldTable<SimpleAttackSpeedUpgradeLabel>& /*fields*/) {}

void SimpleAttackSpeedUpgradeLabel::Init(Contexts& contexts, const SimpleUpgradesService& upgrades,
                                         const CaptainConfig& config) {
    SimpleUpgradeLabelBase::Init(contexts, upgrades, config);
    _listener.Create(contexts.meta())
        .AddAnySimpleUpgradeAttackSpeedListener(static_cast<IAnySimpleUpgradeAttackSpeedListener*>(this));
    if (contexts.meta().hasSimpleUpgradeAttackSpeed())
        OnAnySimpleUpgradeAttackSpeed(nullptr, contexts.meta().simpleUpgradeAttackSpeed().level);
}

void SimpleAttackSpeedUpgradeLabel::OnAnySimpleUpgradeAttackSpeed(MetaEntity* /*entity*/, int /*level*/) {
    // Before the first purchase the bonus is 0 and the label reads "+0%".
    Show(FormatAttackSpeedBonus(_upgrades->GetAttackSpeedBonus()));
}

// SimpleUpgradeAnimationBehaviour

void SimpleUpgradeAnimationBehaviour::DescribeFields(
    engine::FieldTable<SimpleUpgradeAnimationBehaviour>& /*fields*/) {}

void SimpleUpgradeAnimationBehaviour::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

// Unlike the labels, this does not act on levels already present, so setting it up plays nothing
// by itself.
void SimpleUpgradeAnimationBehaviour::Init(Contexts& contexts) {
    MetaEntity& listener = _listener.Create(contexts.meta());
    listener.AddAnySimpleUpgradeMaxHealthListener(static_cast<IAnySimpleUpgradeMaxHealthListener*>(this));
    listener.AddAnySimpleUpgradeBaseDamageListener(static_cast<IAnySimpleUpgradeBaseDamageListener*>(this));
    listener.AddAnySimpleUpgradeAttackSpeedListener(static_cast<IAnySimpleUpgradeAttackSpeedListener*>(this));
}

void SimpleUpgradeAnimationBehaviour::OnAnySimpleUpgradeMaxHealth(MetaEntity* /*entity*/, int /*level*/) {
    Replay();
}

void SimpleUpgradeAnimationBehaviour::OnAnySimpleUpgradeBaseDamage(MetaEntity* /*entity*/, int /*level*/) {
    Replay();
}

void SimpleUpgradeAnimationBehaviour::OnAnySimpleUpgradeAttackSpeed(MetaEntity* /*entity*/, int /*level*/) {
    Replay();
}

void SimpleUpgradeAnimationBehaviour::Replay() {
    if (auto* animation = gameObject().GetComponentInChildren<engine::tween::TweenAnimation>(true)) {
        // Complete brings a play still under way to its end before Restart begins the next, which
        // matters for purchases in quick succession.
        animation->Complete();
        animation->Restart();
    }
}

void SimpleUpgradeAnimationBehaviour::OnDestroy() {
    _listener.Destroy();
}

} // namespace Ostrel
