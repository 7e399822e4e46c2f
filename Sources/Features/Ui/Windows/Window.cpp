/*
 * Binds a behaviour to its window entity and passes opening and closing between the two. Open and
 * Close go out as requests in the input context; the result comes back through the Opened
 * listeners, which switch the raycaster and invoke the `opened` and `closed` callbacks. Because of
 * this round trip, IsOpened does not change at the moment Open or Close is called.
 */
#include "Sources/Features/Ui/Windows/Window.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Ui/GraphicRaycaster.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"

namespace Ostrel {

// Copies the one setting and leaves out the entity binding, which OnEntityCreated makes anew for a
// clone.
Window::Window(const Window& other)
    : Cloneable(other)
    , IUiObjectEntity(other)
    , IUiOpenedListener(other)
    , IUiOpenedRemovedListener(other)
    , autoManageGraphicRaycaster(other.autoManageGraphicRaycaster) {}

void Window::DescribeFields(engine::FieldTable<Window>& fields) {
    fields.Add("autoManageGraphicRaycaster", &Window::autoManageGraphicRaycaster,
               "Turn the canvas's raycaster on and off with the window");
}

// Returns null once the entity is disabled or its creation index differs, which means the slot now
// serves another entity. Other methods go through here instead of using the stored pointer after
// binding.
UiEntity* Window::entity() const {
    if (_entity == nullptr || !_entity->isEnabled() || _entity->creationIndex() != _entityCreationIndex)
        return nullptr;
    return _entity;
}

void Window::Open() {
    // Without a live entity the call does nothing, and it is also what keeps `_contexts` from
    // being used before OnEntityCreated has set it.
    if (UiEntity* bound = entity())
        _contexts->input().CreateEntity()->AddWindowOpenRequest(bound);
}

void Window::Close() {
    if (UiEntity* bound = entity())
        _contexts->input().CreateEntity()->AddWindowCloseRequest(bound);
}

bool Window::IsOpened() const {
    const UiEntity* bound = entity();
    return bound != nullptr && bound->isOpened();
}

void Window::OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) {
    _contexts = &contexts;
    _entity = uoe.entity();
    _entityCreationIndex = _entity->creationIndex();
    _entity->isWindow(true);
    _entity->AddUiOpenedListener(static_cast<IUiOpenedListener*>(this));
    _entity->AddUiOpenedRemovedListener(static_cast<IUiOpenedRemovedListener*>(this));
    if (auto* raycaster = gameObject().GetComponent<engine::GraphicRaycaster>())
        _graphicRaycaster = engine::Ref<engine::GraphicRaycaster>(*raycaster);
    // Brings the raycaster in line at once, since the listeners report later changes; a window
    // that starts closed should not catch input.
    SetRaycaster(_entity->isOpened());
}

void Window::OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) {
    // Skips the removal when the entity is already gone or reused, as the listeners there would
    // not be ours.
    if (UiEntity* bound = entity()) {
        bound->RemoveUiOpenedListener(static_cast<IUiOpenedListener*>(this));
        bound->RemoveUiOpenedRemovedListener(static_cast<IUiOpenedRemovedListener*>(this));
    }
    _entity = nullptr;
    _entityCreationIndex = -1;
}

void Window::SetRaycaster(bool enabled) {
    // With the setting off, the raycaster is left exactly as it was set up elsewhere.
    if (!autoManageGraphicRaycaster)
        return;
    if (engine::GraphicRaycaster* raycaster = _graphicRaycaster.Get())
        raycaster->SetEnabled(enabled);
}

void Window::OnOpened(UiEntity* /*entity*/) {
    // Switched before the callbacks run, so they find the raycaster already in its new state.
    SetRaycaster(true);
    opened.Invoke();
}

void Window::OnOpenedRemoved(UiEntity* /*entity*/) {
    SetRaycaster(false);
    closed.Invoke();
}

} // namespace Ostrel
