#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Ostrel {

// The main menu's upgrade views (unit panels and covers, the captain's buttons,
// labels and purchase animation) and the collectable widget, by the names
// scene data uses.
void RegisterUpgradeViewComponents(engine::ComponentRegistry& components);

} // namespace Ostrel
