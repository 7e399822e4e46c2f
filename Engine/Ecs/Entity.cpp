/*
 * Changes an entity's component slots and presence bits, reports each change to the owning
 * context, and keeps the record of who holds the entity. A component change checks index, enabled
 * state and record first, then writes slot and bit, then notifies the context, and last returns a
 * displaced record to its pool. Holds follow a second path: named owners sit in the owner set, the
 * context's hold is a flag, and list holds are asked of the context, while one count covers them
 * all. When that count reaches zero the context is told. Initialize must run before the other
 * methods, since they use the context and store pointers unchecked.
 */
#include "Engine/Ecs/Entity.h"

#include "Engine/Ecs/Context.h"
#include "Engine/Ecs/Errors.h"
#include "Engine/Ecs/Internal/FirstError.h"

#include <algorithm>
#include <bit>

namespace ecs {

namespace {
// Lives at namespace scope because NameOf returns a reference, which a local string would leave
// dangling.
const std::string kUnknownComponent = "?";
}

// Defined here because the header only forward-declares ContextBase.
const ContextInfo& Entity::contextInfo() const noexcept {
    return context_->contextInfo();
}

void Entity::Initialize(ContextBase& context, detail::ComponentStore& store, detail::OwnerSet& owners,
                        int slot) {
    context_ = &context;
    store_ = &store;
    owners_ = &owners;
    slot_ = slot;
    // Derived from the entity's own address, so it stays right only while the object does not
    // move; the deleted copy operations help keep that true.
    columns_ = Place().Columns();
}

// Starts a new life of the same object: context, store, owners, slot and columns stay as
// Initialize set them. A holder with an old pointer can tell the lives apart by the creation
// index. The context's hold is set separately, by HoldForContext.
void Entity::Reactivate(int creationIndex) {
    creationIndex_ = creationIndex;
    enabled_ = true;
}

// Falls back to "?" for a negative index or one past the name list, so building an error message
// never reads outside the names.
const std::string& Entity::NameOf(int index) const {
    const auto& names = context_->contextInfo().componentNames;
    if (index >= 0 && static_cast<std::size_t>(index) < names.size()) {
        return names[static_cast<std::size_t>(index)];
    }
    return kUnknownComponent;
}

// Prints the number instead of a name, since such an index has none. With 10 components, index 12
// gives "(0 to 9)".
void Entity::ThrowOutOfRange(int index) const {
    throw EntityError("Component index " + std::to_string(index) + " is outside context " + context_->name() +
                          " (0 to " + std::to_string(totalComponents() - 1) + "); " + ToString() +
                          " has no slot for it.",
                      "Use the component index constants of the context's lookup.");
}

void Entity::ThrowDisabled(const char* operation, int index) const {
    throw EntityError("Cannot " + std::string(operation) + " component " + NameOf(index) + " on " +
                          ToString() + ": the entity is destroyed.",
                      "Do not change a destroyed entity; a holder that keeps entities tests isEnabled() "
                      "before it changes one.");
}

void Entity::ThrowNullAdd(int index) const {
    throw EntityError("Cannot add a null record as component " + NameOf(index) + " to " + ToString() + ".",
                      "Take records from CreateComponent and fill them before adding them.");
}

void Entity::ThrowNullReplace(int index) const {
    throw EntityError("Cannot replace component " + NameOf(index) + " of " + ToString() +
                          " with a null record.",
                      "Take records from CreateComponent and fill them; remove a component with "
                      "RemoveComponent.");
}

void Entity::ThrowPresent(int index) const {
    throw EntityError("Cannot add component " + NameOf(index) + " to " + ToString() + ": it already has one.",
                      "Test with HasComponent before adding, or replace the component instead.");
}

void Entity::ThrowAbsent(int index) const {
    throw EntityError("Cannot remove component " + NameOf(index) + " from " + ToString() + ": it has none.",
                      "Test with HasComponent before removing a component.");
}

void Entity::AddComponent(int index, IComponent* component) {
    const detail::EntityColumns place = columns_;
    CheckIndex(index);
    CheckEnabled("add", index);
    if (component == nullptr) {
        ThrowNullAdd(index);
    }
    // A reference into the chunk's slot column, so the assignment below writes the entity's real
    // slot. All checks come before it, and a refused add leaves the entity unchanged.
    IComponent*& slot = place.Slot(static_cast<std::size_t>(index));
    if (slot != nullptr) {
        ThrowPresent(index);
    }
    slot = component;
    SetBit(place, index);
    // Slot and bit are both set by now, so an observer that reads the entity finds the new
    // component. If an observer throws, the component stays added.
    context_->OnComponentAdded(*this, index, component, place.Bits());
}

void Entity::ReplaceComponent(int index, IComponent* component) {
    const detail::EntityColumns place = columns_;
    CheckIndex(index);
    CheckEnabled("replace", index);
    if (component == nullptr) {
        ThrowNullReplace(index);
    }
    IComponent*& slot = place.Slot(static_cast<std::size_t>(index));
    IComponent* previous = slot;
    // An empty slot turns the call into an add: the bit must be set and the added notice sent, and
    // there is no old record to give back.
    if (previous == nullptr) {
        slot = component;
        SetBit(place, index);
        context_->OnComponentAdded(*this, index, component, place.Bits());
        return;
    }
    slot = component;
    // The same instance is still in the slot, so it must not go to the pool, where it could be
    // handed out for another use. The notice is still sent, as its fields may have changed.
    if (previous == component) {
        context_->OnComponentReplaced(*this, index, previous, component);
        return;
    }
    // The displaced record goes back to its pool only after every notice,
    // also when an observer throws.
    try {
        context_->OnComponentReplaced(*this, index, previous, component);
    } catch (...) {
        store_->pool(index).Push(previous);
        throw;
    }
    store_->pool(index).Push(previous);
}

void Entity::RemoveComponent(int index) {
    const detail::EntityColumns place = columns_;
    CheckIndex(index);
    CheckEnabled("remove", index);
    if (place.Slot(static_cast<std::size_t>(index)) == nullptr) {
        ThrowAbsent(index);
    }
    RemoveAt(place, index);
}

// Leaves the enabled check to its callers, because DestroyInternal needs it to work on an entity
// that is already disabled.
ECS_HOT void Entity::RemoveAt(detail::EntityColumns place, int index) {
    IComponent*& slot = place.Slot(static_cast<std::size_t>(index));
    IComponent* previous = slot;
    // Slot and bit are cleared before the notice, so observers see the component as absent and get
    // the old record only through the argument. It reaches the pool afterwards, so it cannot be
    // reused while they read it.
    slot = nullptr;
    ClearBit(place, index);
    try {
        context_->OnComponentRemoved(*this, index, previous, place.Bits());
    } catch (...) {
        store_->pool(index).Push(previous);
        throw;
    }
    store_->pool(index).Push(previous);
}

void Entity::ThrowMissing(int index) const {
    // The inline reads end up here for a bad index as well as an empty slot; this check gives the
    // bad index its own error.
    CheckIndex(index);
    throw EntityError("Cannot get component " + NameOf(index) + " from " + ToString() + ": it has none.",
                      "Test with HasComponent before reading a component.");
}

// An empty list gives true, whereas HasAnyComponent gives false for one.
bool Entity::HasComponents(std::span<const int> indices) const noexcept {
    return std::all_of(indices.begin(), indices.end(), [this](int index) { return HasComponent(index); });
}

std::vector<int> Entity::GetComponentIndices() const {
    std::vector<int> indices;
    const int total = totalComponents();
    for (int i = 0; i < total; ++i) {
        if (HasComponent(i)) {
            indices.push_back(i);
        }
    }
    return indices;
}

void Entity::RemoveAllComponents() {
    if (!enabled_) {
        throw EntityError("Cannot remove the components of " + ToString() + ": the entity is destroyed.",
                          "Do not change a destroyed entity.");
    }
    RemoveEveryComponent();
}

void Entity::Destroy() {
    if (!enabled_) {
        throw EntityError("Cannot destroy " + ToString() + ": it is destroyed already.",
                          "Destroy an entity once; a holder that keeps entities tests isEnabled() first.");
    }
    // Destruction is run by the context, which also has its own hold to end.
    context_->DestroyEntity(*this);
}

void Entity::DestroyInternal() {
    // Disabled before the removals, so an observer that tries to add or replace a component during
    // them gets an EntityError.
    enabled_ = false;
    RemoveEveryComponent();
}

void Entity::RemoveEveryComponent() {
    // Every component goes, in index order, even when an observer throws on
    // one of them; the first error is rethrown once the entity is empty. The
    // bits are read again after each removal, since an observer may add a
    // component further on, which then goes too.
    detail::FirstError error;
    const detail::EntityColumns place = columns_;
    const std::size_t words = detail::EntityStore::BitWords(totalComponents());
    for (std::size_t word = 0; word < words; ++word) {
        for (std::uint64_t left = place.BitsWord(word); left != 0;) {
            const int bit = std::countr_zero(left);
            // Bit 2 of word 1 is index 64 + 2 = 66.
            const int index = static_cast<int>(word * 64) + bit;
            error.Run([this, place, index] { RemoveAt(place, index); });
            // The mask keeps only bits above the one just handled. With bits 1011, handling bit 0
            // leaves 1010, bit 1 leaves 1000, and bit 3 leaves 0. For bit 63 the mask itself is 0,
            // which ends the word without a shift by 64.
            left = place.BitsWord(word) & (~std::uint64_t{1} << bit);
        }
    }
    error.Rethrow();
}

ComponentPool& Entity::GetComponentPool(int index) const {
    CheckIndex(index);
    return store_->pool(index);
}

void Entity::SetFlag(int index, IComponent& sharedInstance, bool value) {
    if (value == HasComponent(index)) {
        return;
    }
    if (value) {
        // AddComponent checks the index too, but the pool is looked up before that call.
        CheckIndex(index);
        IComponent* pooled = store_->pool(index).Pop();
        AddComponent(index, pooled != nullptr ? pooled : &sharedInstance);
    } else {
        RemoveComponent(index);
    }
}

void Entity::ThrowRetainedTwice() const {
    throw ReferenceCountError(ToString() + " is already retained by this owner.",
                              "An owner retains an entity once; test IsOwner before retaining.");
}

void Entity::ThrowNotOwner() const {
    throw ReferenceCountError(ToString() + " is not retained by this owner and cannot be released by it.",
                              "Release only entities you retained; test IsOwner before releasing.");
}

void Entity::ThrowContextReleaseOfAlive() const {
    throw ReferenceCountError(ToString() +
                                  " is alive; its context's ownership ends only when it is destroyed.",
                              "Destroy the entity instead of releasing it for its context.");
}

// Called after a transfer has failed, to find the reason again. If `from` turns out to be a proper
// owner entry, the refusal must lie with the taking side, hence the last throw.
void Entity::ThrowTransferRefused(const void* from) const {
    // The giving owner is the context, holds nothing or holds through a
    // list, or the taking one holds already.
    if (IsContextHold(from)) {
        ThrowContextHoldTransfer();
    }
    if (!owners_->Contains(from)) {
        if (HeldThroughMembership(from)) {
            ThrowHeldThroughMembership();
        }
        ThrowNotOwner();
    }
    ThrowRetainedTwice();
}

void Entity::ThrowContextHoldTransfer() const {
    throw ReferenceCountError(
        ToString() + " is held by its context, which lets go of it when it destroys it.",
        "Retain the entity under your own identity instead of taking the context's hold.");
}

void Entity::ThrowHeldThroughMembership() const {
    throw ReferenceCountError(ToString() +
                                  " is held by a collector or reactive system through its own list, which "
                                  "lets go of it itself.",
                              "Retain and release entities under your own identity.");
}

bool Entity::HeldThroughMembership(const void* owner) const noexcept {
    return context_->HeldThroughMembership(owner, *this);
}

bool Entity::IsOwner(const void* owner) const noexcept {
    return IsContextHold(owner) || owners_->Contains(owner) || HeldThroughMembership(owner);
}

void Entity::Retain(const void* owner) {
    // Insert comes last, so a retain refused by the first two tests leaves no owner entry behind.
    // The count rises only once an entry was made, which keeps the two in step.
    if (IsContextHold(owner) || HeldThroughMembership(owner) || !owners_->Insert(owner)) {
        ThrowRetainedTwice();
    }
    ++HoldCount();
}

void Entity::Release(const void* owner) {
    // The context's hold has no owner entry, so it is tested before the owner set is searched.
    if (IsContextHold(owner)) {
        if (enabled_) {
            ThrowContextReleaseOfAlive();
        }
        contextHolds_ = false;
    } else if (!owners_->Remove(owner)) {
        if (HeldThroughMembership(owner)) {
            ThrowHeldThroughMembership();
        }
        ThrowNotOwner();
    }
    // Last step on purpose: dropping the final hold reports the entity to the context as released.
    DropHold();
}

bool Entity::TryTransferOwnership(const void* from, const void* to) noexcept {
    // The context's hold ends only when it destroys the entity, and a hold
    // through a list only when its holder lets go.
    if (IsContextHold(from) || IsContextHold(to) || HeldThroughMembership(to)) {
        return false;
    }
    // The count is untouched, since one hold changes hands and none is gained or lost.
    return owners_->Replace(from, to);
}

void Entity::TransferOwnership(const void* from, const void* to) {
    if (!TryTransferOwnership(from, to)) {
        ThrowTransferRefused(from);
    }
}

// Adds the entry without raising the count: the membership's own count becomes the owner's. After
// true the caller must not drop that hold as well; after false the hold is still the membership's
// to drop.
bool Entity::PassMembershipHoldTo(const void* owner) {
    if (IsContextHold(owner) || HeldThroughMembership(owner)) {
        return false;
    }
    return owners_->Insert(owner);
}

void Entity::OnLastRelease() {
    context_->OnEntityReleased(*this);
}

// Also works on a destroyed entity, as the error messages need; with no components left it gives
// "Entity 3 ()".
std::string Entity::ToString() const {
    std::string text = "Entity " + std::to_string(creationIndex_) + " (";
    bool firstName = true;
    const int total = totalComponents();
    for (int i = 0; i < total; ++i) {
        if (HasComponent(i)) {
            if (!firstName) {
                text += ", ";
            }
            text += NameOf(i);
            firstName = false;
        }
    }
    text += ')';
    return text;
}

} // namespace ecs
