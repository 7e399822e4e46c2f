/*
 * Ties the names that scene data uses to the C++ types of the user interface. A single function
 * writes into the two registries it is given and keeps no state of its own. Each Register call
 * pairs a type with its name, and the Method calls chained to it add the member functions that can
 * be called by name on that component.
 */
#include "Engine/Ui/UiTypes.h"

#include "Engine/Assets/TypeRegistry.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/CutoutMask.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/GraphicRaycaster.h"
#include "Engine/Ui/GridLayoutGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/ParticleSystem.h"
#include "Engine/Ui/RectMask2D.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/ScrollRect.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/UiParticle.h"

namespace engine {

void RegisterUiTypes(ComponentRegistry& components, TypeRegistry& assets) {
    // Sprite goes into the asset registry because it is an asset that components refer to, not a
    // component placed on an object.
    assets.Register<Sprite>("Sprite");

    components.Register<RectTransform>("RectTransform");
    // Method applies to the component registered just before it in the chain. The strings are what
    // scene data is matched against and the compiler does not compare them with the C++ names, so
    // renaming a class or method in code must leave its string as it is, or existing data no
    // longer finds it.
    components.Register<Canvas>("Canvas").Method("SetSortingOrder", &Canvas::SetSortingOrder);
    components.Register<CanvasScaler>("CanvasScaler");
    components.Register<GraphicRaycaster>("GraphicRaycaster");
    components.Register<CanvasGroup>("CanvasGroup");
    components.Register<Image>("Image").Method("SetFillAmount", &Image::SetFillAmount);
    components.Register<RawImage>("RawImage");
    components.Register<NonDrawingGraphic>("NonDrawingGraphic");
    components.Register<RectMask2D>("RectMask2D");
    components.Register<CutoutMask>("CutoutMask");
    components.Register<LayoutElement>("LayoutElement")
        .Method("SetIgnoreLayout", &LayoutElement::SetIgnoreLayout);
    components.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    components.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    components.Register<GridLayoutGroup>("GridLayoutGroup");
    components.Register<ContentSizeFitter>("ContentSizeFitter");
    // Button, Toggle and Slider each bind their own SetInteractable; the shared name causes no
    // clash because methods are added per component.
    components.Register<Button>("Button")
        .Method("Press", &Button::Press)
        .Method("SetInteractable", &Button::SetInteractable);
    components.Register<Toggle>("Toggle")
        .Method("SetIsOn", &Toggle::SetIsOn)
        .Method("SetInteractable", &Toggle::SetInteractable);
    components.Register<Slider>("Slider")
        .Method("SetValue", &Slider::SetValue)
        .Method("SetInteractable", &Slider::SetInteractable);
    components.Register<ScrollRect>("ScrollRect")
        .Method("StopMovement", &ScrollRect::StopMovement)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    components.Register<EventSystem>("EventSystem");
    components.Register<ParticleSystem>("ParticleSystem")
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);
    // Play and Stop here reach every system the UiParticle has collected, one by one, whereas the
    // ParticleSystem entries above call a single system directly.
    components.Register<UiParticle>("UiParticle")
        .Method("Play", &UiParticle::Play)
        .Method("Stop", &UiParticle::Stop);
}

} // namespace engine
