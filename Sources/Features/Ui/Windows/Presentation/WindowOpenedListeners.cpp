/*
 * Adds a view's two listeners to a ui entity and takes them off again, using the creation index to
 * recognise the entity.
 */
#include "Sources/Features/Ui/Windows/Presentation/WindowOpenedListeners.h"

#include "Sources/Generated/Ui/UiEntity.h"

namespace Ostrel {

void WindowOpenedListeners::Attach(UiEntity* entity, IUiOpenedListener* opened,
                                   IUiOpenedRemovedListener* openedRemoved) {
    _entity = entity;
    if (_entity == nullptr)
        return;
    _entityCreationIndex = _entity->creationIndex();
    _entity->AddUiOpenedListener(opened);
    _entity->AddUiOpenedRemovedListener(openedRemoved);
}

void WindowOpenedListeners::Detach(IUiOpenedListener* opened, IUiOpenedRemovedListener* openedRemoved) {
    // The pointer alone cannot reveal a reused slot. If index 7 was stored and the slot now
    // reports 12, the new entity's listeners are left untouched.
    if (_entity != nullptr && _entity->isEnabled() && _entity->creationIndex() == _entityCreationIndex) {
        _entity->RemoveUiOpenedListener(opened);
        _entity->RemoveUiOpenedRemovedListener(openedRemoved);
    }
    _entity = nullptr;
    _entityCreationIndex = -1;
}

} // namespace Ostrel
