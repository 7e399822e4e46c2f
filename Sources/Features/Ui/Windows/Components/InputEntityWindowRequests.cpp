#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/ContextsExtensions.h"

void InputEntity::AddWindowOpenRequest(const std::shared_ptr<Ostrel::SmartReference>& referenceToWindow) {
    AddWindowOpenRequest(
        ContextsExtensions::GetEntityWithSmartReference(Contexts::sharedInstance().ui(), referenceToWindow));
}

void InputEntity::AddWindowCloseRequest(const std::shared_ptr<Ostrel::SmartReference>& referenceToWindow) {
    AddWindowCloseRequest(
        ContextsExtensions::GetEntityWithSmartReference(Contexts::sharedInstance().ui(), referenceToWindow));
}
