#include "Sources/Core/Ecs/Contexts.h"

#include "Sources/Generated/ContextsExtensions.h"

#include <vector>

namespace {

std::unique_ptr<Contexts>& SharedSlot() {
    static std::unique_ptr<Contexts> slot;
    return slot;
}

// Roots replaced through the setter; never freed while the process runs.
std::vector<std::unique_ptr<Contexts>>& RetiredRoots() {
    static std::vector<std::unique_ptr<Contexts>> roots;
    return roots;
}

// Every root alive, so that a context can be traced back to its root. A
// process holds a handful of roots (tests make one each). Never freed: roots
// held by the statics above unregister during the process's exit.
std::vector<Contexts*>& LiveRoots() {
    static auto* roots = new std::vector<Contexts*>();
    return *roots;
}

} // namespace

Contexts* Contexts::RootOf(const ecs::ContextBase& context) noexcept {
    for (Contexts* root : LiveRoots()) {
        for (const ecs::ContextBase* own : root->allContexts()) {
            if (own == &context) {
                return root;
            }
        }
    }
    return nullptr;
}

Contexts& Contexts::sharedInstance() {
    auto& slot = SharedSlot();
    if (!slot) {
        auto root = std::make_unique<Contexts>();
        slot = std::move(root);
    }
    return *slot;
}

void Contexts::sharedInstance(std::unique_ptr<Contexts> root) {
    auto& slot = SharedSlot();
    if (slot) {
        RetiredRoots().push_back(std::move(slot));
    }
    slot = std::move(root);
}

Contexts::Contexts()
    : _game(std::make_unique<GameContext>())
    , _input(std::make_unique<InputContext>())
    , _meta(std::make_unique<MetaContext>())
    , _ui(std::make_unique<UiContext>()) {
    InitializeEntityIndices();
    LiveRoots().push_back(this);
}

Contexts::~Contexts() {
    std::erase(LiveRoots(), this);
}

std::array<ecs::ContextBase*, 4> Contexts::allContexts() const {
    return {_game.get(), _input.get(), _meta.get(), _ui.get()};
}

void Contexts::Reset() {
    for (ecs::ContextBase* context : allContexts()) {
        context->Reset();
    }
}

void Contexts::InitializeEntityIndices() {
    EntityIndices::Register(*this);
}
