/*
 * Adds the state that selectable classes share to a derived class's field table, so each one need
 * not repeat the list.
 */
#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/Selectable.h"

namespace engine {

// Being a template, the body must be visible wherever a derived class instantiates it.
template <typename Derived>
void Selectable::DescribeSelectableFields(FieldTable<Derived>& fields) {
    fields.Add("interactable", &Derived::interactable_);
    fields.Add("targetGraphic", &Derived::targetGraphic, "The graphic whose colour shows the state");
    fields.Add("transition", &Derived::transition);
    fields.Add("colors", &Derived::colors);
}

} // namespace engine
