/*
 * Declares a view that listens to the meta context for game results and state changes and answers
 * with a particle effect. The result it reacts to is set up as a field, while the listener and the
 * particle reference are filled in at run time by Init. Copies therefore carry the setting but not
 * the run-time part.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameResultListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <string_view>

class Contexts;

namespace engine {
class ParticleSystem;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

// Plays the particle effect below it when the game ends with its result, and
// lets it die out (particles already out finish) once the game leaves
// GameOver.
class GameResultParticles final : public engine::Cloneable<GameResultParticles, engine::Behaviour>,
                                  public IAnyGameResultListener,
                                  public IAnyGameStateListener,
                                  public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "GameResultParticles";

    GameResultParticles() = default;
    // Copies the bases and the setting only. The listener and particle reference start empty, so a
    // copy needs its own Init, which finds the particle system below the copy instead of the one
    // below the original.
    GameResultParticles(const GameResultParticles& other)
        : Cloneable(other)
        , IAnyGameResultListener(other)
        , IAnyGameStateListener(other)
        , engine::IInjectable(other)
        , result(other.result) {}
    GameResultParticles& operator=(const GameResultParticles&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void OnAnyGameResult(MetaEntity* entity, GameResult value) override;
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;

    static void DescribeFields(engine::FieldTable<GameResultParticles>& fields);

    // Compared for equality with the reported result, so a view left at None plays when None is
    // reported.
    GameResult result = GameResult::None;

protected:
    void OnDestroy() override;

private:
    // Owns the registration with the meta context; created in Init and destroyed in OnDestroy.
    ListenerEntity<MetaEntity> _listener;
    // Stays empty when there is no particle system below the object, so it is tested before each
    // use.
    engine::Ref<engine::ParticleSystem> _ps;
};

} // namespace Ostrel
