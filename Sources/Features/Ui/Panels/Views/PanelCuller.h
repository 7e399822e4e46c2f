#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"

class Contexts;
class UiEntity;

namespace Ostrel {

class UiService;

// Switches its panel's canvas off while the panel is out of view: no
// raycasts, canvas group hidden and not interactable.
class PanelCuller final : public engine::Cloneable<PanelCuller, engine::Behaviour>,
                          public engine::IInjectable,
                          public IUiPostObjectEntityCreation {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(const UiService& uiService);
    void OnPostEntityCreation(Contexts& contexts, UiObjectEntity& uoe) override;

protected:
    void Update() override;

private:
    const UiService* _uiService = nullptr;
    UiEntity* _entity = nullptr;
    int _entityCreationIndex = -1;
};

} // namespace Ostrel
