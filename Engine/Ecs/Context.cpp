/*
 * Runs the life of a context's entities and tells its groups about component changes. An entity
 * goes from the alive set, through a retained stage if others still own it, to the reuse stack,
 * and its object stays in place meanwhile. A group is made once per matcher, filled from the alive
 * entities, then entered in the list of each component index it watches. A component change walks
 * the list of its index, where each entry says whether to leave, test bits or run the full
 * matcher. Errors raised while groups are told are held back until the rest have heard, then
 * rethrown.
 */
#include "Engine/Ecs/Context.h"

#include "Engine/Ecs/Errors.h"
#include "Engine/Ecs/Internal/FirstError.h"

#include <algorithm>
#include <exception>

namespace ecs {

namespace {

// Calls every target even when one throws, keeping the first error for the
// caller to rethrow, so a failing observer cannot leave the other groups out
// of date. `notice` should be inlined (ECS_HOT_LAMBDA) to keep the loop lean.
template <class TWatching, class F>
ECS_HOT void NotifyAll(const std::vector<TWatching>& groups, F&& notice, detail::FirstError& error) {
    const TWatching* next = groups.data();
    const TWatching* const end = next + groups.size();
    // The handler sits outside the loop so the loop itself stays lean.
    while (next != end) {
        try {
            for (; next != end; ++next) {
                notice(*next);
            }
        } catch (...) {
            // The increment after this steps past the group that threw; without it the outer loop
            // would call the same group again. With three groups and a throw from the second, the
            // third is still called.
            error.Keep();
            ++next;
        }
    }
}

} // namespace

// Initializers run before the checks in the body, so a negative count is clamped to 0 for the
// component store, which would otherwise cast it to a huge size. The name is read from info_, not
// from the moved-from parameter, which relies on info_ being declared before entityStore_.
ContextBase::ContextBase(int totalComponents, int startCreationIndex, ContextInfo info,
                         detail::EntityLayout entityLayout)
    : totalComponents_(totalComponents)
    , startCreationIndex_(startCreationIndex)
    , creationIndex_(startCreationIndex)
    , info_(std::move(info))
    , store_(totalComponents < 0 ? 0 : totalComponents)
    , entityStore_(totalComponents, CheckedLayout(info_.name, entityLayout)) {
    if (totalComponents < 0) {
        throw ContextInfoError("Context " + info_.name + " was given a negative component count.",
                               "Pass the number of components of the context's lookup.");
    }
    const auto expected = static_cast<std::size_t>(totalComponents);
    if (info_.componentNames.size() != expected) {
        throw ContextInfoError("Context " + info_.name + " was given " +
                                   std::to_string(info_.componentNames.size()) + " component names for " +
                                   std::to_string(totalComponents) + " components.",
                               "Give the context one component name per component index, in index order.");
    }
    if (info_.componentTypes.size() != expected) {
        throw ContextInfoError("Context " + info_.name + " was given " +
                                   std::to_string(info_.componentTypes.size()) + " component types for " +
                                   std::to_string(totalComponents) + " components.",
                               "Give the context one component type per component index, in index order.");
    }
    // One list per component index, empty until a group watches it, so the change handlers can
    // subscript without a range check.
    groupsForIndex_.resize(expected);
}

// Returns the layout unchanged so that it can sit inside the constructor's initializer list and
// stop a misfit before the entity store is built.
detail::EntityLayout ContextBase::CheckedLayout(const std::string& name, detail::EntityLayout layout) {
    if (!detail::EntityStore::Fits(layout)) {
        throw ContextInfoError("Context " + name + " was given an entity class of " +
                                   std::to_string(layout.size) + " bytes aligned to " +
                                   std::to_string(layout.alignment) +
                                   "; its entities are kept in chunks that hold entity objects of " +
                                   std::to_string(sizeof(detail::ChunkHeader)) + " to " +
                                   std::to_string(detail::EntityStore::kLargestObject) + " bytes.",
                               "Keep large data in components, not in members of the entity class.");
    }
    return layout;
}

ContextBase::~ContextBase() {
    // Indices watch groups, groups are watched by collectors that may outlive
    // the context: indices go first, then groups tell their observers.
    indices_.clear();
    // These two lists hold plain pointers into groups_, so they are emptied before the groups are
    // freed.
    groupsForIndex_.clear();
    groupOrder_.clear();
    groups_.clear();
}

Entity& ContextBase::CreateEntityBase() {
    Entity* entity = nullptr;
    if (!reusable_.empty()) {
        entity = reusable_.back();
        reusable_.pop_back();
    } else {
        // A new object is set up once, while Reactivate below runs for every life. Adopt has to
        // precede Initialize because the slot is the store's size minus one: size 1 gives slot 0.
        const detail::EntityStore::Block block = entityStore_.Allocate();
        entity = ConstructEntity(block.entity);
        entityStore_.Adopt(entity);
        entity->Initialize(*this, store_, *block.owners, static_cast<int>(entityStore_.size() - 1));
    }
    // A reused entity takes a fresh number too. Starting at 0, the third creation gets 2 whether
    // or not its object is new.
    entity->Reactivate(creationIndex_++);
    entity->HoldForContext();
    entities_.Add(*entity);
    return *entity;
}

void ContextBase::DestroyEntity(Entity& entity) {
    // Leaves the alive set first, so observers called during the teardown no longer find the
    // entity through HasEntity or a view.
    entities_.Remove(entity);
    detail::FirstError error;
    error.Run([&entity] { entity.DestroyInternal(); });
    // Releasing the context's ownership sends the entity to the reuse pool
    // when nobody else holds it (OnEntityReleased).
    if (entity.retainCount() > 1) {
        // The count still includes the context's own hold, so 2 means one other owner. This must
        // happen before that hold ends, as the final release is what takes the entity out again.
        retained_.Add(entity);
    }
    entity.EndContextHold();
    error.Rethrow();
}

// An enabled entity still belongs to the alive set; putting it on the reuse stack would let
// CreateEntityBase hand it out a second time.
void ContextBase::OnEntityReleased(Entity& entity) {
    if (entity.isEnabled()) {
        return;
    }
    // An entity held by nobody but the context was never entered here, so there may be nothing to
    // remove.
    retained_.Remove(entity);
    reusable_.push_back(&entity);
}

void ContextBase::DestroyAllEntities() {
    // Works on a copy because each destroy removes from entities_. The copied pointers stay valid,
    // since the context keeps entity objects until it dies.
    std::vector<Entity*> doomed;
    EntityView<Entity>(entities_).CopyTo(doomed);
    detail::FirstError error;
    for (Entity* entity : doomed) {
        // An observer may have destroyed it already.
        if (entity->isEnabled()) {
            error.Run([entity] { entity->Destroy(); });
        }
    }
    error.Rethrow();
}

void ContextBase::Reset() {
    DestroyAllEntities();
    if (!retained_.empty()) {
        throw ContextError(
            "Context " + info_.name + " cannot be reset: " + std::to_string(retained_.size()) +
                " destroyed entities are still retained by other owners.",
            "Release every entity held outside the context first (deactivate reactive systems, "
            "clear collectors) and reset again.");
    }
    // Reached only when nothing threw. With a start of 0 and five entities made, the next number
    // returns from 5 to 0; a failed reset leaves it at 5.
    creationIndex_ = startCreationIndex_;
}

ComponentPool& ContextBase::GetComponentPool(int index) {
    // The store's own lookup is unchecked, so the range is enforced here: with 119 components, 0
    // to 118 pass.
    if (index < 0 || index >= totalComponents_) {
        throw EntityError("Component index " + std::to_string(index) + " is outside context " + info_.name +
                              " (0 to " + std::to_string(totalComponents_ - 1) + ").",
                          "Use the component index constants of the context's lookup.");
    }
    return store_.pool(index);
}

void ContextBase::AddEntityIndex(std::unique_ptr<IEntityIndex> index) {
    if (!index) {
        throw ContextError("Context " + info_.name + " was given no entity index to register.",
                           "Pass the index object that should be registered.");
    }
    // Lookup returns the first index with a matching name, so a duplicate could never be reached.
    // A rejected index is freed with the parameter when this throws.
    const std::string& indexName = index->name();
    const bool taken = std::any_of(indices_.begin(), indices_.end(),
                                   [&indexName](const auto& held) { return held->name() == indexName; });
    if (taken) {
        throw ContextError("Context " + info_.name + " already has an entity index named '" + indexName +
                               "'.",
                           "Give every entity index of a context its own name.");
    }
    indices_.push_back(std::move(index));
}

void ContextBase::ThrowUnknownIndex(std::string_view indexName) const {
    throw ContextError("Context " + info_.name + " has no entity index named '" + std::string(indexName) +
                           "'.",
                       "Register the index on the context before looking entities up in it.");
}

void ContextBase::CheckMatcher(const MatcherBase& matcher) const {
    // Groups follow component changes only; a matcher that demands no
    // component would match new, empty entities that no change announces.
    if (matcher.allOfIndices().empty() && matcher.anyOfIndices().empty()) {
        throw MatcherError("The matcher " + matcher.ToString() + " demands no component, so context " +
                               info_.name + " cannot keep its group current.",
                           "Give the matcher at least one all-of or any-of component.");
    }
    // These indices later subscript groupsForIndex_, so a bad one must be caught before the group
    // is made.
    for (int index : matcher.indices()) {
        if (index < 0 || index >= totalComponents_) {
            throw MatcherError("The matcher " + matcher.ToString() + " selects the component index " +
                                   std::to_string(index) + ", outside context " + info_.name + " (0 to " +
                                   std::to_string(totalComponents_ - 1) + ").",
                               "Build matchers from the component index constants of the context's lookup.");
        }
    }
}

// A matcher found in the map passed the check when its group was made, so it is not checked again.
// Filling comes before registration and is silent, as the entities did not change.
GroupBase& ContextBase::GetGroupBase(const MatcherBase& matcher) {
    auto found = groups_.find(matcher);
    if (found != groups_.end()) {
        return *found->second;
    }
    CheckMatcher(matcher);
    auto made = NewGroup(matcher);
    GroupBase& group = *made;
    for (Entity* entity : EntityView<Entity>(entities_)) {
        group.HandleEntitySilently(*entity);
    }
    group.context_ = this;
    // The map owns the group through a pointer, so its address survives rehashing and the lists
    // below can keep it.
    groups_.emplace(matcher, std::move(made));
    groupOrder_.push_back(&group);
    for (int index : matcher.indices()) {
        groupsForIndex_[static_cast<std::size_t>(index)].push_back(Watching(group, index));
    }
    return group;
}

// The holder is kept by address, so it must be removed before it is destroyed.
void ContextBase::AddHolder(const void* identity, const detail::EntityHolder& holder) {
    holders_.emplace_back(identity, &holder);
}

// Returns right after erasing, which invalidates the iterator; an unknown identity changes
// nothing.
void ContextBase::RemoveHolder(const void* identity) noexcept {
    for (auto it = holders_.begin(); it != holders_.end(); ++it) {
        if (it->first == identity) {
            holders_.erase(it);
            return;
        }
    }
}

bool ContextBase::HeldThroughMembership(const void* identity, const Entity& entity) const noexcept {
    for (const auto& [holderIdentity, holder] : holders_) {
        if (holderIdentity == identity) {
            return holder->HoldsEntity(entity);
        }
    }
    return false;
}

ContextBase::WatchingGroup ContextBase::Watching(GroupBase& group, int index) {
    const MatcherBase& matcher = group.matcher();
    // Binary search needs the matcher's index sets in ascending order.
    const auto contains = [](const std::vector<int>& set, int value) {
        return std::binary_search(set.begin(), set.end(), value);
    };
    const bool allOf = contains(matcher.allOfIndices(), index);
    const bool anyOf = contains(matcher.anyOfIndices(), index);
    const bool noneOf = contains(matcher.noneOfIndices(), index);
    // Bits come in words of 64: index 70 is bit 6 of word 1. Reading front() is fine because
    // CheckMatcher refused matchers that demand nothing.
    const std::uint32_t word = static_cast<std::uint32_t>(matcher.indices().front()) / 64;
    const auto inWord = [word](int i) { return static_cast<std::uint32_t>(i) / 64 == word; };
    // Indices 3 and 60 share word 0 and qualify; 3 and 70 lie in two words and need the full test.
    const bool quick =
        !matcher.hasAnyOf() && std::all_of(matcher.indices().begin(), matcher.indices().end(), inWord);
    const Action test = quick ? Action::QuickTest : Action::FullTest;

    // Successive words of one entity lie kEntitiesPerChunk elements apart in the bits column,
    // hence the multiplication.
    const auto wordOffset = static_cast<std::uint32_t>(word * detail::kEntitiesPerChunk);
    WatchingGroup watching{&group, 0, 0, quick ? wordOffset : 0, test, test};
    // The shortcut holds only if the index plays no other part in the matcher. Removing a none-of
    // component may let the entity in, so onRemoved keeps its test.
    if (noneOf && !allOf && !anyOf) {
        watching.onAdded = Action::Leave;
    }
    // Any-of is left out because another component may still satisfy it: with any-of 2 and 5,
    // losing 2 while 5 is present keeps the match.
    if (allOf && !anyOf && !noneOf) {
        watching.onRemoved = Action::Leave;
    }
    if (quick) {
        // All-of 3 and 5 give the mask 8 + 32 = 40. Entity bits 42 contain it and pass, unless
        // none-of 1 adds the mask 2, which 42 also contains.
        for (int i : matcher.allOfIndices()) {
            watching.allOf |= std::uint64_t{1} << (static_cast<std::uint32_t>(i) % 64);
        }
        for (int i : matcher.noneOfIndices()) {
            watching.noneOf |= std::uint64_t{1} << (static_cast<std::uint32_t>(i) % 64);
        }
    }
    return watching;
}

// The template argument picks the onAdded or onRemoved field at compile time, so both directions
// share one body. The bits must already show the change, or the quick test would judge the
// entity's former state.
template <ContextBase::Action ContextBase::WatchingGroup::*kAction>
ECS_HOT void ContextBase::OnMembershipChange(Entity& entity, int index, IComponent* component,
                                             const std::uint64_t* bits) {
    detail::FirstError error;
    GroupBase::HoldBatch holds(entity);
    NotifyAll(
        groupsForIndex_[static_cast<std::size_t>(index)],
        [&](const WatchingGroup& watching) ECS_HOT_LAMBDA {
            GroupBase& group = *watching.group;
            switch (watching.*kAction) {
            case Action::Leave:
                group.LeaveIfMember(entity, index, component, holds);
                break;
            case Action::QuickTest:
                group.HandleMatch(watching.QuickMatches(bits), entity, index, component, holds);
                break;
            case Action::FullTest:
                group.HandleEntity(entity, index, component, holds);
                break;
            }
        },
        error);
    // Runs after all groups were told, even if one threw, so the batched holds are still settled;
    // a failure here is kept in the same way.
    error.Run([&holds] { holds.Flush(); });
    error.Rethrow();
}

void ContextBase::OnComponentAdded(Entity& entity, int index, IComponent* component,
                                   const std::uint64_t* bits) {
    OnMembershipChange<&WatchingGroup::onAdded>(entity, index, component, bits);
}

void ContextBase::OnComponentRemoved(Entity& entity, int index, IComponent* component,
                                     const std::uint64_t* bits) {
    OnMembershipChange<&WatchingGroup::onRemoved>(entity, index, component, bits);
}

// A replace leaves the entity's set of components as it was, so no matcher is tested. An index
// without groups takes the second path, whose loop then does nothing.
void ContextBase::OnComponentReplaced(Entity& entity, int index, IComponent* previous, IComponent* current) {
    const auto& groups = groupsForIndex_[static_cast<std::size_t>(index)];
    if (groups.size() == 1) {
        // No other group to keep current if this one throws.
        groups.front().group->UpdateEntity(entity, index, previous, current);
        return;
    }
    OnComponentReplacedInGroups(groups, entity, index, previous, current);
}

void ContextBase::OnComponentReplacedInGroups(const std::vector<WatchingGroup>& groups, Entity& entity,
                                              int index, IComponent* previous, IComponent* current) {
    detail::FirstError error;
    NotifyAll(
        groups,
        [&](const WatchingGroup& watching)
            ECS_HOT_LAMBDA { watching.group->UpdateEntity(entity, index, previous, current); },
        error);
    error.Rethrow();
}

} // namespace ecs
