/*
 * Sends currency particles from a start point to the target of their currency. The view publishes
 * a forwarding spawner in a meta component, so callers need not know the view, and on destruction
 * removes it if it is still its own. A spawn takes particles from the pool, moves each with three
 * tweens and gives it back when the flight ends. Before Init, Spawn does nothing.
 */
#include "Sources/Features/Resources/Views/ResourceParticleSpawnerBehaviour.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"

#include <glm/gtc/quaternion.hpp>

namespace Ostrel {
namespace {

// What the meta component holds: it forwards to the view while the view lives.
class PublishedSpawner final : public ResourceParticleSpawner {
public:
    explicit PublishedSpawner(ResourceParticleSpawnerBehaviour& view)
        : _view(view) {}
    void Spawn(ResourceType type, int count, glm::vec2 start, float spread) override {
        if (ResourceParticleSpawnerBehaviour* view = _view.Get())
            view->Spawn(type, count, start, spread);
    }

private:
    // A checked reference and not a plain one: a caller may keep the shared spawner after the view
    // is destroyed, and its calls then do nothing.
    engine::Ref<ResourceParticleSpawnerBehaviour> _view;
};

} // namespace

void ResourceParticleTarget::DescribeFields(engine::FieldTable<ResourceParticleTarget>& fields) {
    fields.Add("target", &ResourceParticleTarget::target);
    fields.Add("type", &ResourceParticleTarget::type);
}

void ResourceParticleSpawnerBehaviour::DescribeFields(
    engine::FieldTable<ResourceParticleSpawnerBehaviour>& fields) {
    fields.Add("template", &ResourceParticleSpawnerBehaviour::particleTemplate,
               "The particle, hidden at start");
    fields.Add("targets", &ResourceParticleSpawnerBehaviour::targets, "The last entry of a type wins");
    fields.Add("time", &ResourceParticleSpawnerBehaviour::time, "Seconds of one flight");
}

void ResourceParticleSpawnerBehaviour::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<GameplayObjectPoolService>(),
         context.Resolve<engine::tween::TweenManager>());
}

void ResourceParticleSpawnerBehaviour::Init(Contexts& contexts, GameplayObjectPoolService& pool,
                                            engine::tween::TweenManager& tweens) {
    _contexts = &contexts;
    _pool = &pool;
    _tweens = &tweens;
    if (engine::GameObject* shown = particleTemplate.Get())
        shown->SetActive(false);
    MetaContext& meta = contexts.meta();
    // The first spawner keeps the component. A second one leaves _published null, so its OnDestroy
    // does not remove the first one's entry.
    if (meta.hasResourceParticleSpawner() && meta.resourceParticleSpawner().instance != nullptr) {
        runtime().log().Error(kLogSource, "'{}' is a second currency particle spawner: it is not used",
                              gameObject().name());
        return;
    }
    _published = std::make_shared<PublishedSpawner>(*this);
    meta.ReplaceResourceParticleSpawner(_published);
}

bool ResourceParticleSpawnerBehaviour::IsPublished() const {
    // Compared by pointer, since the component may by now hold the spawner of another view.
    return _published != nullptr && _contexts != nullptr && _contexts->meta().hasResourceParticleSpawner() &&
           _contexts->meta().resourceParticleSpawner().instance == _published;
}

void ResourceParticleSpawnerBehaviour::OnDestroy() {
    if (IsPublished())
        _contexts->meta().RemoveResourceParticleSpawner();
    _published = nullptr;
}

glm::vec3 ResourceParticleSpawnerBehaviour::Destination(ResourceType type) const {
    // The spawner's own position is the fallback for a type without a target. Entries whose object
    // is gone are skipped, so an earlier entry of the same type still counts when the last one's
    // object no longer exists.
    glm::vec3 destination = transform().position();
    for (const ResourceParticleTarget& entry : targets) {
        const engine::GameObject* target = entry.target.Get();
        if (entry.type == type && target != nullptr)
            destination = target->transform().position();
    }
    return destination;
}

void ResourceParticleSpawnerBehaviour::Spawn(ResourceType type, int count, glm::vec2 start, float spread) {
    engine::GameObject* shape = particleTemplate.Get();
    if (shape == nullptr || _pool == nullptr || _tweens == nullptr)
        return;
    const glm::vec3 destination = Destination(type);
    // A flight of 0.9 seconds drops for 0.3 and then heads for the target for 0.6.
    const float third = time / 3.0f;
    // The completion callback captures the pool and not this view, so it does not depend on the
    // view still existing.
    GameplayObjectPoolService* pool = _pool;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 offset = runtime().random().InsideUnitCircle() * spread;
        const glm::vec3 position(start.x + offset.x, start.y + offset.y, 0.0f);
        engine::GameObject& particle = _pool->Spawn(*shape, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                    shape->transform().localScale(), &transform(), false);
        particle.transform().SetAsLastSibling();
        particle.transform().SetLocalScale(shape->transform().localScale());
        particle.SetActive(true);
        engine::Transform& moved = particle.transform();
        using engine::tween::Axis;
        // Relative, unlike the moves below: from y 400 this goes to 300. It slows to a stop where
        // the next move starts from rest, so the two join smoothly.
        engine::tween::MoveAxis(*_tweens, moved, Axis::Y, -100.0f, third)
            .SetRelative()
            .SetEase(engine::tween::Ease::OutSine);
        engine::tween::MoveAxis(*_tweens, moved, Axis::Y, destination.y, 2.0f * third)
            .SetDelay(third)
            .SetEase(engine::tween::Ease::InSine);
        // The particle may be destroyed in flight; the reference then yields null and nothing goes
        // back to the pool.
        engine::Ref<engine::GameObject> flown(particle);
        // X waits out the drop and then shares the Y move's duration and ease, so the path to the
        // target is a straight line. Both end together, so one callback on X is enough.
        engine::tween::MoveAxis(*_tweens, moved, Axis::X, destination.x, 2.0f * third)
            .SetDelay(third)
            .SetEase(engine::tween::Ease::InSine)
            .OnComplete([pool, flown] {
                if (engine::GameObject* done = flown.Get())
                    pool->Despawn(*done);
            });
    }
}

} // namespace Ostrel
