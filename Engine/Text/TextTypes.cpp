/*
 * Enters both label types in the component registry under their scene names, each with SetText as
 * a named method.
 */
#include "Engine/Text/TextTypes.h"

#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Text/TextLabel.h"

namespace engine {

void RegisterTextTypes(ComponentRegistry& components) {
    components.Register<TextLabel>("TextLabel").Method("SetText", &TextLabel::SetText);
    components.Register<WorldTextLabel>("WorldTextLabel").Method("SetText", &WorldTextLabel::SetText);
}

} // namespace engine
