#include "Engine/Ui/CanvasGroup.h"

namespace engine {

void CanvasGroup::DescribeFields(FieldTable<CanvasGroup>& fields) {
    fields.Add("alpha", &CanvasGroup::alpha);
    fields.Add("interactable", &CanvasGroup::interactable);
    fields.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

} // namespace engine
