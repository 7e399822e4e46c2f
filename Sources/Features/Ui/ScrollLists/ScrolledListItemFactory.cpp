/*
 * Builds list rows by cloning a template and recycles them through a first-in, first-out queue. A
 * row passes through cloning, injection and Init once; after that it only alternates between
 * active in the list and inactive in the queue. SetTemplate has to come before Prewarm or
 * GetOrCreate can make new rows. Queued rows stay children of their parent object, so their active
 * flag is what tells the list which ones are shown.
 */
#include "Sources/Features/Ui/ScrollLists/ScrolledListItemFactory.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/GameObjectInjection.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Features/Ui/ScrollLists/ScrolledList.h"

#include <vector>

namespace Ostrel {

// Held weakly, so the factory does not keep the container alive; Create has to lock it for each
// copy.
ScrolledListItemFactory::ScrolledListItemFactory(engine::InjectContext& context)
    : _container(context.container().weak_from_this()) {}

ScrolledListItemFactory::ScrolledListItemFactory(const std::shared_ptr<engine::DiContainer>& container)
    : _container(container) {}

// Affects later copies only; rows already queued are kept as they are.
void ScrolledListItemFactory::SetTemplate(engine::GameObject& templateObject) {
    _template = engine::Ref<engine::GameObject>(templateObject);
}

engine::GameObject* ScrolledListItemFactory::GetOrCreate() {
    engine::GameObject* object = nullptr;
    while (object == nullptr && !_pool.empty()) {
        // A row destroyed with its scene is skipped.
        object = _pool.front().Get();
        _pool.pop_front();
    }
    if (object != nullptr) {
        // A reused row still has its old sibling place. Moving it last makes the rows' order
        // follow the order of requests, and so the order of the list's data.
        object->transform().SetAsLastSibling();
    } else {
        object = Create();
    }
    if (object != nullptr)
        object->SetActive(true);
    return object;
}

engine::GameObject* ScrolledListItemFactory::Create() {
    engine::GameObject* templateObject = _template.Get();
    if (templateObject == nullptr)
        return nullptr;
    engine::Runtime& runtime = templateObject->runtime();
    // Sharing the template's parent puts the copy directly in the list's row container when the
    // template is a direct child of it.
    engine::Transform* parent = templateObject->transform().parent();
    engine::GameObject& copy = runtime.Instantiate(*templateObject, parent);
    if (const std::shared_ptr<engine::DiContainer> container = _container.lock())
        engine::InjectGameObject(*container, copy);
    else
        runtime.log().Warning(kLogSource, "no container: the row '{}' is not injected", copy.name());
    // Rows cache their own transform here, before any data reaches them.
    for (ScrolledListElementBase* element : copy.GetComponentsInChildren<ScrolledListElementBase>(true))
        element->Init();
    copy.transform().SetAsLastSibling();
    return &copy;
}

void ScrolledListItemFactory::Prewarm(int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = Create();
        // Without a template every further attempt would fail too, so the loop ends at the first
        // null.
        if (object == nullptr)
            return;
        Destroy(*object);
    }
}

// Give a row back once per use: the queue does not check for duplicates, and a second entry would
// hand the same object out twice.
void ScrolledListItemFactory::Destroy(engine::GameObject& object) {
    object.SetActive(false);
    _pool.emplace_back(object);
}

} // namespace Ostrel
