#pragma once

#include "Engine/Ecs/Context.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/EcsEvents/EventSystemBase.h"
#include "Engine/EcsEvents/ListenerList.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace ecs {

// Calls `method` on the listener with the entity and copies of the values,
// taken now: what a listener is handed stays as it was even when the component
// is replaced during the call and its record goes back to the pool for reuse.
template <class TListener, class TMethod, class TEntity, class... TValues>
void CallWithValues(TListener& listener, TMethod method, TEntity* entity, TValues... values) {
    (listener.*method)(entity, values...);
}

// The reactive system behind one change event of one component X.
//
// It collects the entities on which X was added or replaced (Added) or removed
// (Removed), each at most once between runs, and at its run delivers every
// collected entity that still passes the filter to the registered listeners.
// Listener lists and, for Any events, the listener entities are copied before
// calling, so listeners may change registrations while they are called.
// Before each call the system checks again that the event still holds: an
// earlier listener of the same run may have removed X, the record or a whole
// listener entity, and a listener destroyed without unregistering is skipped.
// A listener that throws ends the run: the failure is reported, the entities
// of the run are released by the framework and the frame goes on.
//
// TRecord is the listener record, with `value` holding a SharedListenerList.
template <class TEntity, class TRecord, class TListener, EventTarget Target, EventType Type>
class EventSystem : public ReactiveSystem<TEntity>, public EventSystemBase {
public:
    bool Filter(TEntity& entity) override {
        return Holds(entity) && (Target == EventTarget::Any || entity.HasComponent(listenerIndex_));
    }

    void Execute(const std::vector<TEntity*>& entities) override {
        try {
            for (TEntity* entity : entities) {
                DeliverEntity(*entity);
            }
        } catch (const std::exception& error) {
            ReportFailure(error.what());
        } catch (...) {
            ReportFailure("unknown exception");
        }
        entityBuffer_.clear();
        listenerBuffer_.clear();
    }

protected:
    // Collecting starts here, with the construction.
    EventSystem(Context<TEntity>& context, int componentIndex, int listenerIndex, const char* name)
        : ReactiveSystem<TEntity>(MakeTrigger(context, componentIndex))
        , EventSystemBase(name, Target, Type)
        , componentIndex_(componentIndex)
        , listenerIndex_(listenerIndex) {
        if constexpr (Target == EventTarget::Any) {
            listeners_ = &context.GetGroup(Matcher<TEntity>::AllOf({listenerIndex}));
        }
    }

    std::unique_ptr<Collector<TEntity>> GetTrigger(Context<TEntity>& context) override {
        return MakeTrigger(context, componentIndex_);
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

    bool Holds(const TEntity& entity) const {
        return entity.HasComponent(componentIndex_) == (Type == EventType::Added);
    }

    void DeliverEntity(TEntity& entity) {
        if (!Filter(entity)) {
            return;
        }
        if constexpr (Target == EventTarget::Self) {
            CallListenersOf(entity, entity);
        } else {
            entityBuffer_.clear();
            for (TEntity* holder : *listeners_) {
                entityBuffer_.emplace_back(holder, holder->creationIndex());
            }
            for (const auto& [holder, creationIndex] : entityBuffer_) {
                if (!Holds(entity)) {
                    return;
                }
                // A listener entity destroyed (and maybe reused) meanwhile is
                // no longer the one the snapshot saw.
                if (holder->isEnabled() && holder->creationIndex() == creationIndex &&
                    holder->HasComponent(listenerIndex_)) {
                    CallListenersOf(*holder, entity);
                }
            }
        }
    }

    void CallListenersOf(TEntity& holder, TEntity& entity) {
        const auto& list = holder.template Get<TRecord>(listenerIndex_).value;
        if (!list) {
            return;
        }
        listenerBuffer_.assign(list->begin(), list->end());
        for (const ListenerRef<TListener>& ref : listenerBuffer_) {
            if (!Holds(entity)) {
                return;
            }
            if (TListener* listener = ref.get()) {
                Deliver(*listener, entity);
            }
        }
    }

    int componentIndex_;
    int listenerIndex_;
    Group<TEntity>* listeners_ = nullptr;
    std::vector<std::pair<TEntity*, int>> entityBuffer_;
    ListenerList<TListener> listenerBuffer_;
};

} // namespace ecs
