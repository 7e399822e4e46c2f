#pragma once

#include "Engine/Ecs/Context.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/EcsEvents/EventSystemBase.h"
#include "Engine/EcsEvents/ListenerList.h"

#include <memory>
#include <vector>

namespace ecs {

// Calls `method` on the listener with the entity and copies of the values,
// taken now: what a listener is handed stays as it was even when the component
// is replaced during the call and its record goes back to the pool for reuse.
template <class TListener, class TMethod, class TEntity, class... TValues>
void CallWithValues(TListener& listener, TMethod method, TEntity* entity, TValues... values) {
    (listener.*method)(entity, values...);
}

// The reactive system behind one change event: the typed shell around the
// shared delivery of EventSystemBase. It collects the entities on which X was
// added or replaced (Added) or removed (Removed), each at most once between
// runs; a generated system names X, the record and itself, and implements
// Deliver. TRecord is the listener record, whose `value` is a
// SharedListenerList<TListener>.
template <class TEntity, class TRecord, class TListener, EventTarget Target, EventType Type>
class EventSystem : public ReactiveSystem<TEntity>, public EventSystemBase {
public:
    bool Filter(TEntity& entity) override { return Passes(entity); }

    void Execute(const std::vector<TEntity*>& entities) override {
        for (TEntity* entity : entities) {
            if (!DeliverSafely(*entity)) {
                break;
            }
        }
        EndRun();
    }

protected:
    // Collecting starts here, with the construction.
    EventSystem(Context<TEntity>& context, int componentIndex, int listenerIndex, const char* name)
        : ReactiveSystem<TEntity>(MakeTrigger(context, componentIndex))
        , EventSystemBase(name, Target, Type, componentIndex, listenerIndex,
                          Target == EventTarget::Any
                              ? &context.GetGroup(Matcher<TEntity>::AllOf({listenerIndex}))
                              : nullptr) {}

    std::unique_ptr<Collector<TEntity>> GetTrigger(Context<TEntity>& context) override {
        return MakeTrigger(context, componentIndex());
    }

    // Calls the listener's operation for the entity, with the values X holds
    // at this moment for an added event of a data component.
    virtual void Deliver(TListener& listener, TEntity& entity) = 0;

private:
    // X's group, watched for entering (Added) or leaving (Removed); a replace
    // is told as leaving then entering, so both triggers see it.
    static std::unique_ptr<Collector<TEntity>> MakeTrigger(Context<TEntity>& context, int componentIndex) {
        return context.CreateCollector(Matcher<TEntity>::AllOf({componentIndex}),
                                       Type == EventType::Added ? GroupEvent::Added : GroupEvent::Removed);
    }

    void CopyListeners(const Entity& holder, std::vector<ListenerHandle>& out) const final {
        out.clear();
        if (const auto& list = holder.Get<TRecord>(listenerIndex()).value) {
            for (const ListenerRef<TListener>& registration : *list) {
                out.push_back({registration.listener(), registration.token()});
            }
        }
    }

    void Call(EventListener& listener, Entity& entity) final {
        Deliver(static_cast<TListener&>(listener), static_cast<TEntity&>(entity));
    }
};

} // namespace ecs
