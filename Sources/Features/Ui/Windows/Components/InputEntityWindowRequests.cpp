/*
 * Turns a smart reference to a window into the ui entity that carries it, and passes that entity
 * to the request methods that take one. The search runs in the ui context beside the calling
 * entity's own input context.
 */
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/ContextsExtensions.h"

#include <stdexcept>

namespace {

UiContext& UiContextOf(const InputEntity& entity) {
    Contexts* root = Contexts::RootOf(entity.context());
    if (root == nullptr) {
        throw std::logic_error("a window request needs an input entity of a Contexts root; the context \"" +
                               entity.context().name() + "\" belongs to none");
    }
    return root->ui();
}

} // namespace

void InputEntity::AddWindowOpenRequest(const std::shared_ptr<Ostrel::SmartReference>& referenceToWindow) {
    // The argument is the entity found, so this picks the other overload and does not call itself.
    AddWindowOpenRequest(
        ContextsExtensions::GetEntityWithSmartReference(UiContextOf(*this), referenceToWindow));
}

void InputEntity::AddWindowCloseRequest(const std::shared_ptr<Ostrel::SmartReference>& referenceToWindow) {
    AddWindowCloseRequest(
        ContextsExtensions::GetEntityWithSmartReference(UiContextOf(*this), referenceToWindow));
}
