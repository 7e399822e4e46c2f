#pragma once

#include "Engine/Core/Ref.h"

#include <deque>
#include <memory>
#include <string_view>

namespace engine {
class DiContainer;
class GameObject;
class InjectContext;
class Transform;
} // namespace engine

namespace Ostrel {

// Makes the row objects of a list from its row template and keeps the rows
// given back, oldest first, for the next request: rows are deactivated,
// never destroyed. Each list gets its own factory.
class ScrolledListItemFactory {
public:
    static constexpr std::string_view kLogSource = "ScrolledListItemFactory";

    explicit ScrolledListItemFactory(engine::InjectContext& context);
    explicit ScrolledListItemFactory(const std::shared_ptr<engine::DiContainer>& container);

    void SetTemplate(engine::GameObject& templateObject);
    // The oldest idle row (moved to the last sibling place), else a new one;
    // active either way. Null, with an error, before a template is set.
    engine::GameObject* GetOrCreate();
    // A copy of the template under the template's parent, injected, its rows
    // initialised, placed last among its siblings. It keeps the template's
    // activity (a template inside a list is inactive).
    engine::GameObject* Create();
    // Leaves `count` new rows idle (none for a count below 1).
    void Prewarm(int count);
    // Deactivates the row and queues it for reuse.
    void Destroy(engine::GameObject& object);

    std::size_t IdleCount() const { return _pool.size(); }

private:
    std::weak_ptr<engine::DiContainer> _container;
    std::deque<engine::Ref<engine::GameObject>> _pool;
    engine::Ref<engine::GameObject> _template;
};

} // namespace Ostrel
