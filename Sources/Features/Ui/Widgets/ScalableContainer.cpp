/*
 * Sets the width of its own rect from the screen's aspect and leaves the height alone. Both Awake
 * and Init trigger the update, so their order does not matter: a call made before the screen is
 * known simply returns. Nothing here watches the screen, so a later size change needs another
 * UpdateContainer.
 */
#include "Sources/Features/Ui/Widgets/ScalableContainer.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Features/Ui/Utils/ScreenRatio.h"

namespace Ostrel {

void ScalableContainer::DescribeFields(engine::FieldTable<ScalableContainer>& fields) {
    fields.Add("minWidth", &ScalableContainer::minWidth);
    fields.Add("maxWidth", &ScalableContainer::maxWidth);
    fields.Add("baseScreenHeight", &ScalableContainer::baseScreenHeight, "Width at a square screen");
}

void ScalableContainer::Inject(engine::InjectContext& context) {
    Init(context.Resolve<engine::Screen>());
}

void ScalableContainer::Init(const engine::Screen& screen) {
    _screen = &screen;
    UpdateContainer();
}

void ScalableContainer::UpdateContainer() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr || _screen == nullptr)
        return;
    // With the defaults, an aspect of 0.5 gives 300, while 0.4 gives 240 and is raised to 270.
    const float width = engine::math::Clamp(baseScreenHeight * ScreenAspect(*_screen), minWidth, maxWidth);
    rect->SetSizeDelta({width, rect->sizeDelta().y});
}

} // namespace Ostrel
