#include "Sources/Core/Ecs/Contexts.h"

#include "Sources/Generated/ContextsExtensions.h"

#include <vector>

namespace {

std::unique_ptr<Contexts>& sharedSlot() {
    static std::unique_ptr<Contexts> slot;
    return slot;
}

// Roots replaced through the setter; never freed while the process runs.
std::vector<std::unique_ptr<Contexts>>& retiredRoots() {
    static std::vector<std::unique_ptr<Contexts>> roots;
    return roots;
}

// Every root alive, so that a context can be traced back to its root. A
// process holds a handful of roots (tests make one each). Never freed: roots
// held by the statics above unregister during the process's exit.
std::vector<Contexts*>& liveRoots() {
    static auto* roots = new std::vector<Contexts*>();
    return *roots;
}

} // namespace

Contexts* Contexts::RootOf(const ecs::ContextBase& context) noexcept {
    for (Contexts* root : liveRoots()) {
        for (const ecs::ContextBase* own : root->allContexts()) {
            if (own == &context) {
                return root;
            }
        }
    }
    return nullptr;
}

Contexts& Contexts::sharedInstance() {
    auto& slot = sharedSlot();
    if (!slot) {
        auto root = std::make_unique<Contexts>();
        slot = std::move(root);
    }
    return *slot;
}

void Contexts::sharedInstance(std::unique_ptr<Contexts> root) {
    auto& slot = sharedSlot();
    if (slot) {
        retiredRoots().push_back(std::move(slot));
    }
    slot = std::move(root);
}

Contexts::Contexts()
    : game_(std::make_unique<GameContext>())
    , input_(std::make_unique<InputContext>())
    , meta_(std::make_unique<MetaContext>())
    , ui_(std::make_unique<UiContext>()) {
    InitializeEntityIndices();
    liveRoots().push_back(this);
}

Contexts::~Contexts() {
    std::erase(liveRoots(), this);
}

std::array<ecs::ContextBase*, 4> Contexts::allContexts() const {
    return {game_.get(), input_.get(), meta_.get(), ui_.get()};
}

void Contexts::Reset() {
    for (ecs::ContextBase* context : allContexts()) {
        context->Reset();
    }
}

void Contexts::InitializeEntityIndices() {
    EntityIndices::Register(*this);
}
