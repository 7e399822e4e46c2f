/*
 * Binds a user-interface object to one ui entity and tells the processors in its hierarchy when
 * that entity comes and goes. Init must supply the contexts before CreateEntity runs, from Start
 * or from a pool. CreateEntity collects the processors, makes the entity, fills in its default
 * components and calls each processor; LateUpdate then runs the post-creation calls once.
 * DestroyEntity reverses this and clears the lists, so the same object can be bound again. The
 * creation index stored beside the raw pointer shows whether the entity is still the one made
 * here.
 */
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"

#include <exception>
#include <stdexcept>

namespace Ostrel {

// Only the bases are copied. The other members take their default initialisers, so a copy has no
// contexts either and must be injected before it can create an entity.
UiObjectEntity::UiObjectEntity(const UiObjectEntity& other)
    : Cloneable(other)
    , engine::IInjectable(other) {}

UiObjectEntity::~UiObjectEntity() = default;

void UiObjectEntity::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void UiObjectEntity::Init(Contexts& contexts) {
    _contexts = &contexts;
    _entityInterfaces.emplace();
    _postCreationInterfaces.emplace();
}

void UiObjectEntity::Start() {
    // An object that is inactive at this point gets no entity from Start; one has to be made later
    // through CreateEntity or StartPooled.
    if (gameObject().activeInHierarchy())
        CreateEntity();
}

void UiObjectEntity::OnDestroy() {
    DestroyEntity();
}

UiEntity* UiObjectEntity::entity() const {
    // Entity slots are reused, so the pointer alone proves nothing. If this object stored index 7
    // and the slot now holds an entity with index 12, the result is null, not the stranger.
    if (_entity == nullptr || !_entity->isEnabled() || _entity->creationIndex() != _entityCreationIndex)
        return nullptr;
    return _entity;
}

void UiObjectEntity::CreateEntity() {
    if (IsCreated())
        return;
    if (_contexts == nullptr)
        throw std::logic_error("UiObjectEntity on \"" + gameObject().name() +
                               "\" was not injected before its entity was needed");
    // Collected before the entity exists, so this walk calls nobody; the loop below makes the
    // creation calls.
    GetInterfaces();
    _entity = _contexts->ui().CreateEntity();
    _entityCreationIndex = _entity->creationIndex();
    _entityID = "Entity_" + std::to_string(_entityCreationIndex);
    // Comes before the processors so that they find the scene object and transforms already on the
    // entity.
    AddDefaultComponents();
    // By index: a processor may find more processors while the list is walked.
    for (std::size_t i = 0; i < _entityInterfaces->size(); ++i) {
        if (IUiObjectEntity* processor = (*_entityInterfaces)[i].Get())
            processor->OnEntityCreated(*_contexts, *this);
    }
    _callPostUpdate = true;
}

void UiObjectEntity::LateUpdate() {
    if (!_callPostUpdate)
        return;
    // Cleared before the calls, so the pass is not repeated in the next frame even when a
    // processor throws.
    _callPostUpdate = false;
    // The entity may have been destroyed between its creation and this point in the frame.
    if (!IsCreated() || !_postCreationInterfaces)
        return;
    for (std::size_t i = 0; i < _postCreationInterfaces->size(); ++i) {
        if (IUiPostObjectEntityCreation* processor = (*_postCreationInterfaces)[i].Get())
            processor->OnPostEntityCreation(*_contexts, *this);
    }
}

void UiObjectEntity::DestroyEntity() {
    // Tests the raw pointer, not IsCreated: after a context reset the processors must still hear
    // of the end, though entity() may be null for them by then.
    if (_entity == nullptr)
        return;
    UiEntity* bound = entity();
    // Every processor hears of the end, even when one of them throws.
    std::exception_ptr failure;
    if (_entityInterfaces) {
        for (std::size_t i = 0; i < _entityInterfaces->size(); ++i) {
            IUiObjectEntity* processor = (*_entityInterfaces)[i].Get();
            if (processor == nullptr)
                continue;
            try {
                processor->OnEntityDestroyed(*_contexts, *this);
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
    }
    // A context reset may have destroyed the entity, and its slot may hold another one by now.
    if (bound != nullptr)
        bound->Destroy();
    // With the pointer null, a second call returns at the top, as when OnDestroy follows
    // DestroyPooled.
    _entity = nullptr;
    _entityCreationIndex = -1;
    _callPostUpdate = false;
    _entityInterfaces.reset();
    _postCreationInterfaces.reset();
    // Rethrown last, when the entity and the lists are already released. Only the first exception
    // survives; later ones are dropped.
    if (failure)
        std::rethrow_exception(failure);
}

void UiObjectEntity::AddDefaultComponents() {
    _entity->ReplaceSceneObject(engine::Ref<engine::GameObject>(&gameObject()));
    _entity->ReplaceTransform(engine::Ref<engine::Transform>(gameObject(), &transform()));
    _entity->ReplaceRectTransform(
        engine::Ref<engine::RectTransform>(gameObject().GetComponent<engine::RectTransform>()));
}

void UiObjectEntity::GetInterfaces() {
    if (!_entityInterfaces)
        _entityInterfaces.emplace();
    if (!_postCreationInterfaces)
        _postCreationInterfaces.emplace();
    _entityInterfaces->clear();
    _postCreationInterfaces->clear();
    GetInterfacesFromTransform(transform(), false);
}

template <typename I>
bool UiObjectEntity::Holds(const std::vector<Processor<I>>& list, const I& processor) {
    for (const Processor<I>& entry : list) {
        if (entry.Get() == &processor)
            return true;
    }
    return false;
}

void UiObjectEntity::GetInterfacesFromTransform(engine::Transform& t, bool callEventsImmediate) {
    if (!_entityInterfaces)
        _entityInterfaces.emplace();
    if (!_postCreationInterfaces)
        _postCreationInterfaces.emplace();
    engine::GameObject& object = t.gameObject();
    // A child with its own bridge ends the walk for its whole branch, since that bridge serves
    // everything below it. The test against this object's own transform keeps the walk from
    // stopping at its root.
    if (&t != &transform() && object.GetComponent<UiObjectEntity>() != nullptr)
        return;
    const bool immediate = callEventsImmediate && IsCreated();
    // Each walk has buffers of its own: a processor called from it may start another walk.
    std::vector<IUiObjectEntity*> processors;
    object.GetComponents(processors);
    for (IUiObjectEntity* processor : processors) {
        // Processors already listed are skipped, so walking the same branch again calls only the
        // newcomers.
        if (Holds(*_entityInterfaces, *processor))
            continue;
        if (immediate)
            processor->OnEntityCreated(*_contexts, *this);
        // The weak reference needs the owning component, which the interface pointer does not
        // give; the dynamic_cast crosses over to it.
        auto* component = dynamic_cast<engine::Component*>(processor);
        if (component != nullptr)
            _entityInterfaces->push_back({engine::Ref<IUiObjectEntity>(*component, processor)});
    }
    std::vector<IUiPostObjectEntityCreation*> postProcessors;
    object.GetComponents(postProcessors);
    for (IUiPostObjectEntityCreation* processor : postProcessors) {
        if (Holds(*_postCreationInterfaces, *processor))
            continue;
        if (immediate)
            processor->OnPostEntityCreation(*_contexts, *this);
        auto* component = dynamic_cast<engine::Component*>(processor);
        if (component != nullptr)
            _postCreationInterfaces->push_back(
                {engine::Ref<IUiPostObjectEntityCreation>(*component, processor)});
    }
    // A copy, because processors called during the recursion may add or remove children, which
    // would invalidate iteration over the live list.
    const std::vector<engine::Transform*> children = t.children();
    for (engine::Transform* child : children)
        GetInterfacesFromTransform(*child, callEventsImmediate);
}

} // namespace Ostrel
