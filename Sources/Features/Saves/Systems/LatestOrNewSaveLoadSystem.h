#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Features/Saves/Data/DateTimeOffset.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <functional>
#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

class IStorageService;
struct GameStateConfig;

// When the game reaches the title screen (or, with the title screen skipped,
// its first state after None) without a current save, makes the latest save
// current, creating one named after the local date and time when there is none.
class LatestOrNewSaveLoadSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    using Clock = std::function<DateTimeOffset()>;

    explicit LatestOrNewSaveLoadSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(IStorageService& storage, GameStateConfig& gameStateConfig);
    // The source of the local date-time that names a new save; the device's clock by default.
    void SetClock(Clock clock) { _clock = std::move(clock); }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    IStorageService* _storage = nullptr;
    GameStateConfig* _gameStateConfig = nullptr;
    Clock _clock;
};

} // namespace Ostrel
