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

} // namespace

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
}

Contexts::~Contexts() = default;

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
