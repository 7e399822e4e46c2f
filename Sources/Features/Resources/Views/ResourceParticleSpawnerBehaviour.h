// Flies currency particles from a point of the screen to their counter.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Resources/ResourceTypes.h"

#include <memory>
#include <vector>

class Contexts;

namespace engine {
template <typename T>
class FieldTable;
class GameObject;
class Transform;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class GameplayObjectPoolService;

// Where the particles of one currency land.
struct ResourceParticleTarget {
    engine::Ref<engine::GameObject> target;
    ResourceType type = ResourceType::SoftCurrency;

    static void DescribeFields(engine::FieldTable<ResourceParticleTarget>& fields);
};

// The one spawner of the game: it publishes itself as the unique meta
// spawner when injected (a second one is refused and logged) and withdraws
// when destroyed. Each particle drops a little, then curves into the target
// of its currency (the spawner itself when none matches) and goes back to the
// pool after `time` seconds.
class ResourceParticleSpawnerBehaviour final
    : public engine::Cloneable<ResourceParticleSpawnerBehaviour, engine::Behaviour>,
      public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "ResourceParticleSpawner";

    ResourceParticleSpawnerBehaviour() = default;
    ResourceParticleSpawnerBehaviour(const ResourceParticleSpawnerBehaviour& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , particleTemplate(other.particleTemplate)
        , targets(other.targets)
        , time(other.time) {}
    ResourceParticleSpawnerBehaviour& operator=(const ResourceParticleSpawnerBehaviour&) = delete;

    engine::Ref<engine::GameObject> particleTemplate;
    std::vector<ResourceParticleTarget> targets;
    float time = 1.0f;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, GameplayObjectPoolService& pool, engine::tween::TweenManager& tweens);
    void Spawn(ResourceType type, int count, glm::vec2 start, float spread);
    // Whether this spawner is the one the game reaches.
    bool IsPublished() const;

    static void DescribeFields(engine::FieldTable<ResourceParticleSpawnerBehaviour>& fields);

protected:
    void OnDestroy() override;

private:
    glm::vec3 Destination(ResourceType type) const;

    Contexts* _contexts = nullptr;
    GameplayObjectPoolService* _pool = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    std::shared_ptr<ResourceParticleSpawner> _published;
};

} // namespace Ostrel
