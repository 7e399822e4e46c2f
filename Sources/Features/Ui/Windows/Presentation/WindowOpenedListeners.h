#pragma once

class IUiOpenedListener;
class IUiOpenedRemovedListener;
class UiEntity;

namespace Ostrel {

// The Opened and OpenedRemoved listeners a window view hangs on its window's
// ui entity. A context reset may hand the entity's slot to another entity, so
// they come off only while the entity is still the one they went on. Not
// copied with its view: a copy has its own entity to listen to.
class WindowOpenedListeners {
public:
    WindowOpenedListeners() = default;
    WindowOpenedListeners(const WindowOpenedListeners&) = delete;
    WindowOpenedListeners& operator=(const WindowOpenedListeners&) = delete;

    // Registers both on `entity`; a null entity registers nothing.
    void Attach(UiEntity* entity, IUiOpenedListener* opened, IUiOpenedRemovedListener* openedRemoved);
    // Unregisters both from the entity they went on, if it is still that one.
    void Detach(IUiOpenedListener* opened, IUiOpenedRemovedListener* openedRemoved);

    UiEntity* entity() const { return _entity; }

private:
    UiEntity* _entity = nullptr;
    int _entityCreationIndex = -1;
};

} // namespace Ostrel
