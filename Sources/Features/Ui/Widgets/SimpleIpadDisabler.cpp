#include "Sources/Features/Ui/Widgets/SimpleIpadDisabler.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"

namespace Ostrel {

void SimpleIpadDisabler::Inject(engine::InjectContext& context) {
    // A scene set up without device figures (a tool, a test) keeps the object.
    if (const auto* device = context.TryResolve<engine::DeviceInfo>())
        Init(device->model);
}

void SimpleIpadDisabler::Start() {
    if (_deviceModel.starts_with("iPad"))
        gameObject().SetActive(false);
}

} // namespace Ostrel
