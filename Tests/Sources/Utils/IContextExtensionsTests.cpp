/*
 * Checks that a component type is found at its generated index in a context, and that a type the
 * context does not have gives -1.
 */
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/Utils/IContextExtensions.h"
#include "Sources/Generated/Components/PanelComponent.h"
#include "Sources/Generated/Components/PauseComponent.h"
#include "Sources/Generated/Components/WindowComponent.h"
#include "Sources/Generated/Game/GameComponentsLookup.h"
#include "Sources/Generated/Ui/UiComponentsLookup.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

namespace Ostrel {
namespace {

TEST(IContextExtensionsTest, ComponentTypesAreFoundAtTheirIndexAndAbsentOnesGiveMinusOne) {
    Contexts contexts;
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((IContextExtensions::IndexOfComponentType<GameEntity, PauseComponent>(contexts.game())),
              GameComponentsLookup::Pause);
    EXPECT_EQ((IContextExtensions::IndexOfComponentType<UiEntity, PauseComponent>(contexts.ui())), -1)
        << "the pause lives in the game context only";
    // The result has one entry for each type asked for, in the same order. The -1 holds the place
    // of the absent type, so positions still match.
    EXPECT_EQ(IContextExtensions::IndicesOfComponentTypes(
                  contexts.ui(), {typeid(PanelComponent), typeid(PauseComponent), typeid(WindowComponent)}),
              (std::vector<int>{UiComponentsLookup::Panel, -1, UiComponentsLookup::Window}));
}

} // namespace
} // namespace Ostrel
