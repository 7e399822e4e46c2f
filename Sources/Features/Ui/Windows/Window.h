#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"
#include "Sources/Generated/Events/Interfaces/IUiOpenedListener.h"
#include "Sources/Generated/Events/Interfaces/IUiOpenedRemovedListener.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

class UiEntity;

namespace engine {
class GraphicRaycaster;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

// A window of the window stack. Open and Close leave requests for the
// window feature; `opened` and `closed` follow the entity's Opened flag, and
// the canvas's raycaster is on exactly while the window is open.
class Window : public engine::Cloneable<Window, engine::Behaviour>,
               public IUiObjectEntity,
               public IUiOpenedListener,
               public IUiOpenedRemovedListener {
public:
    Window() = default;
    Window(const Window& other);
    Window& operator=(const Window&) = delete;

    void Open();
    void Close();
    bool IsOpened() const;

    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnOpened(UiEntity* entity) override;
    void OnOpenedRemoved(UiEntity* entity) override;

    UiEntity* entity() const;

    static void DescribeFields(engine::FieldTable<Window>& fields);

    Common::BetterEvent<> opened{10};
    Common::BetterEvent<> closed{10};
    bool autoManageGraphicRaycaster = true;

private:
    void SetRaycaster(bool enabled);

    Contexts* _contexts = nullptr;
    UiEntity* _entity = nullptr;
    int _entityCreationIndex = -1;
    engine::Ref<engine::GraphicRaycaster> _graphicRaycaster;
};

} // namespace Ostrel
