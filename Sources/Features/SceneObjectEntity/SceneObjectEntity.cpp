/*
 * Binds a scene object to a game entity and tells processors when that entity comes and goes.
 * Start and OnRecycle lead to CreateEntity, OnDestroy to DestroyEntity. The processors come from
 * components on the object and its children and from names looked up in the service; the list is
 * built once, kept between entities and can be extended by GetInterfacesFromTransform. Injection
 * must come before the first entity is created.
 */
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SceneObjectEntity/Services/EntityProcessorService.h"

#include <exception>
#include <stdexcept>

namespace Ostrel {

// The entity, the injected pointers and the cached list are not carried over, so a copy must be
// injected and makes an entity of its own.
SceneObjectEntity::SceneObjectEntity(const SceneObjectEntity& other)
    : Cloneable(other)
    , IPoolable(other)
    , engine::IInjectable(other)
    , componentProcessors(other.componentProcessors) {}

SceneObjectEntity::~SceneObjectEntity() = default;

void SceneObjectEntity::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<EntityProcessorService>());
}

void SceneObjectEntity::Init(Contexts& contexts, EntityProcessorService& service) {
    _contexts = &contexts;
    _service = &service;
}

void SceneObjectEntity::Awake() {}

void SceneObjectEntity::Start() {
    // An object inactive in the hierarchy gets no entity here; OnRecycle makes the same check on
    // reuse.
    if (gameObject().activeInHierarchy())
        CreateEntity();
}

void SceneObjectEntity::OnRecycle() {
    if (gameObject().activeInHierarchy())
        CreateEntity();
}

void SceneObjectEntity::OnDestroy() {
    DestroyEntity();
}

void SceneObjectEntity::Prewarm() {
    CacheInterfaces();
}

GameEntity* SceneObjectEntity::entity() const {
    // The creation index exposes an entity object that was destroyed and reused: if 7 was noted
    // and the object now carries 12, the result is null although the pointer is still set.
    if (_entity == nullptr || !_entity->isEnabled() || _entity->creationIndex() != _entityCreationIndex ||
        !_entity->hasSceneObject() || _entity->sceneObject().instance.handle() != gameObject().handle())
        return nullptr;
    return _entity;
}

void SceneObjectEntity::CreateEntity() {
    if (IsCreated())
        return;
    if (_contexts == nullptr)
        throw std::logic_error("SceneObjectEntity on \"" + gameObject().name() +
                               "\" was not injected before its entity was needed");
    // Runs before the entity is made, so an unknown processor name throws without leaving an
    // entity behind.
    CacheInterfaces();
    _entity = _contexts->game().CreateEntity();
    _entityCreationIndex = _entity->creationIndex();
    _entityID = "Entity_" + std::to_string(_entityCreationIndex);
    // Must come before the processors: entity() returns null until SceneObject points to this
    // object, and processors reach the entity through it.
    AddDefaultComponents();
    for (const Processor& processor : *_interfaces) {
        if (ISceneObjectEntity* live = processor.Get())
            live->OnEntityCreated(*_contexts, *this);
    }
}

void SceneObjectEntity::DestroyEntity() {
    GameEntity* bound = entity();
    // Drops a stale pointer even when there is no live entity to destroy.
    _entity = nullptr;
    if (bound == nullptr)
        return;
    // Keep the entity readable for every processor; destroy it even when one throws.
    _entity = bound;
    std::exception_ptr failure;
    if (_interfaces) {
        for (const Processor& processor : *_interfaces) {
            ISceneObjectEntity* live = processor.Get();
            if (live == nullptr)
                continue;
            try {
                live->OnEntityDestroyed(*_contexts, *this);
            } catch (...) {
                // The first failure is kept and later ones are dropped, so the remaining
                // processors still get their call.
                if (!failure)
                    failure = std::current_exception();
            }
        }
    }
    _entity = nullptr;
    // A processor may have destroyed the entity already.
    if (bound->isEnabled())
        bound->Destroy();
    if (failure)
        std::rethrow_exception(failure);
}

void SceneObjectEntity::AddDefaultComponents() {
    _entity->ReplaceSceneObject(engine::Ref<engine::GameObject>(&gameObject()));
    _entity->ReplaceTransform(engine::Ref<engine::Transform>(gameObject(), &transform()));
}

void SceneObjectEntity::CacheInterfaces() {
    if (_interfaces)
        return;
    // Built aside and committed whole: an unknown name leaves no half-built list.
    std::vector<Processor> built;
    built.reserve(8);
    // Component processors come before the named ones, and creation and destruction calls both
    // follow this list order.
    CollectFromTransform(transform(), built, false);
    if (!componentProcessors.empty()) {
        // Prewarm gets here without the injection check in CreateEntity, so an object that names
        // processors must be injected before it is prewarmed.
        if (_service == nullptr)
            throw std::logic_error("SceneObjectEntity on \"" + gameObject().name() +
                                   "\" names plain processors but has no processor service");
        for (const std::string& name : componentProcessors)
            built.push_back(Processor{{}, &_service->GetProcessorByName(name)});
    }
    _interfaces = std::move(built);
}

void SceneObjectEntity::GetInterfacesFromTransform(engine::Transform& t, bool callEventsImmediate) {
    // Without a list, the full walk from this object's own transform replaces the walk of t. No
    // creation call is made, since CreateEntity builds the list before its entity and calls the
    // processors itself.
    if (!_interfaces) {
        CacheInterfaces();
        return;
    }
    CollectFromTransform(t, *_interfaces, callEventsImmediate);
}

void SceneObjectEntity::CollectFromTransform(engine::Transform& t, std::vector<Processor>& into,
                                             bool callEventsImmediate) {
    engine::GameObject& object = t.gameObject();
    // A nested SceneObjectEntity owns its object and everything below it, so the walk stops there.
    // The starting object is exempt, or its own component would end the walk at once.
    if (&t != &transform() && object.GetComponent<SceneObjectEntity>() != nullptr)
        return;
    // Each walk has its own buffer, so a processor called from it may start another walk.
    std::vector<ISceneObjectEntity*> found;
    object.GetComponents(found);
    for (ISceneObjectEntity* processor : found) {
        // Walking the same transform twice neither lists a processor again nor repeats its
        // creation call.
        if (Holds(into, *processor))
            continue;
        // A component is held through a Ref tied to its lifetime, and the loops skip an entry
        // whose Get returns null. Any other processor is held by plain pointer and must outlive
        // the list.
        auto* component = dynamic_cast<engine::Component*>(processor);
        Processor entry{component != nullptr ? engine::Ref<ISceneObjectEntity>(*component, processor)
                                             : engine::Ref<ISceneObjectEntity>(),
                        component != nullptr ? nullptr : processor};
        into.push_back(entry);
        // Brings a processor attached after the entity was created up to date; before that,
        // CreateEntity makes the call.
        if (callEventsImmediate && IsCreated())
            processor->OnEntityCreated(*_contexts, *this);
    }
    // Children may change under a processor's call; walk a copy of the list.
    const std::vector<engine::Transform*> children = t.children();
    for (engine::Transform* child : children)
        CollectFromTransform(*child, into, callEventsImmediate);
}

bool SceneObjectEntity::Holds(const std::vector<Processor>& list, const ISceneObjectEntity& processor) {
    for (const Processor& entry : list) {
        // An entry whose component is gone yields null and so never matches.
        if (entry.Get() == &processor)
            return true;
    }
    return false;
}

std::vector<std::string> SceneObjectEntity::GetProcessors() {
    std::vector<std::string> names;
    // Reads the type table through a static call, so no injected service is needed.
    for (const auto& [name, make] : EntityProcessorService::AutoProcessorTypes())
        names.push_back(name);
    return names;
}

} // namespace Ostrel
