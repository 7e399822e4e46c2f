/*
 * Ties a particle effect to the end of a game. Init registers the view for result and state events
 * and looks up the particle system; from then on a matching result starts the effect and leaving
 * GameOver stops it. OnDestroy ends the registration.
 */
#include "Sources/Features/GameState/Views/GameResultParticles.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/ParticleSystem.h"
#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

void GameResultParticles::DescribeFields(engine::FieldTable<GameResultParticles>& fields) {
    fields.Add("result", &GameResultParticles::result, "The result the effect plays for");
}

void GameResultParticles::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void GameResultParticles::Init(Contexts& contexts) {
    // One listener entity carries both registrations, so a single Destroy ends them together.
    MetaEntity& listener = _listener.Create(contexts.meta());
    listener.AddAnyGameResultListener(static_cast<IAnyGameResultListener*>(this));
    listener.AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    if (auto* ps = gameObject().GetComponentInChildren<engine::ParticleSystem>(true))
        _ps = engine::Ref<engine::ParticleSystem>(*ps);
    else
        runtime().log().Warning(kLogSource, "'{}' has no particle system below it; it shows nothing",
                                gameObject().name());
}

// The listener entity was given pointers to this view, so it must not outlive it.
void GameResultParticles::OnDestroy() {
    _listener.Destroy();
}

void GameResultParticles::OnAnyGameResult(MetaEntity* /*entity*/, GameResult value) {
    if (value != result)
        return;
    // Empty when Init found no particle system; the event is then ignored, as the warning
    // announced.
    if (engine::ParticleSystem* ps = _ps.Get())
        ps->Play();
}

void GameResultParticles::OnAnyGameState(MetaEntity* /*entity*/, GameState /*current*/, GameState previous) {
    // Only the state being left counts: GameOver to MainMenu stops the effect, while Gameplay to
    // GameOver leaves it alone.
    if (previous != GameState::GameOver)
        return;
    if (engine::ParticleSystem* ps = _ps.Get())
        ps->Stop(true, engine::ParticleSystem::StopBehavior::StopEmitting);
}

} // namespace Ostrel
