/*
 * Loads sprite dictionaries and their installers from fixture assets, then checks the lookup by id
 * and the binding into a container. The fixture registers the asset types, each test loads what it
 * needs by name through the shared database, and the installer tests run Install on a new
 * container of their own.
 */
#include "_OstrelCommon/Scripts/Util/SpriteDictionary/SpriteDictionary.h"

#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Ui/UiTypes.h"
#include "_OstrelCommon/Scripts/Util/SpriteDictionary/SpriteDictionaryInstaller.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Ostrel::Common {
namespace {

class SpriteDictionaryTest : public ::testing::Test {
protected:
    SpriteDictionaryTest() {
        // Registration happens after assets_ has been built but before a test loads anything,
        // which is when the types are needed.
        engine::RegisterUiTypes(components_, types_);
        types_.Register<SpriteDictionary>("SpriteDictionary");
        types_.Register<SpriteDictionaryInstaller>("SpriteDictionaryInstaller");
    }

    engine::ComponentRegistry components_;
    // Must stay declared before assets_, whose initializer uses it: members are built in the order
    // of their declaration.
    engine::TypeRegistry types_;
    engine::AssetDatabase assets_{std::string(OSTREL_FIXTURES_DIR) + "/SpriteDictionary", types_};
};

TEST_F(SpriteDictionaryTest, AnIdGivesTheSpriteOfItsFirstEntry) {
    const auto& icons = assets_.Load<SpriteDictionary>("Icons");
    struct Case {
        const char* id;
        const char* texture; // nullptr: no sprite
    };
    // Ids match exactly, so another case, a trailing space or an empty id finds nothing.
    for (const Case& c : {Case{"coin", "Icons/Coin"}, Case{"gem", "Icons/Gem"}, Case{"Coin", nullptr},
                          Case{"coin ", nullptr}, Case{"", nullptr}, Case{"empty", nullptr}}) {
        const engine::Sprite* sprite = icons.GetById(c.id);
        if (c.texture == nullptr) {
            EXPECT_EQ(sprite, nullptr) << '"' << c.id << '"';
        } else {
            // ASSERT ends the test on null, since the next check dereferences the sprite.
            ASSERT_NE(sprite, nullptr) << c.id;
            EXPECT_EQ(sprite->texture, c.texture) << c.id;
        }
    }
}

TEST_F(SpriteDictionaryTest, TheInstallerBindsItsDictionaryItself) {
    auto& installer = assets_.Load<SpriteDictionaryInstaller>("IconsInstaller");
    auto container = engine::DiContainer::Create("core");
    container->Install(installer);
    // Addresses are compared: the container has to hand out the loaded asset and not a copy, and a
    // second load of the same name has to return the same object.
    EXPECT_EQ(&container->Resolve<SpriteDictionary>(), &assets_.Load<SpriteDictionary>("Icons"));
}

TEST_F(SpriteDictionaryTest, AnInstallerWithoutADictionaryIsRefusedByName) {
    auto& installer = assets_.Load<SpriteDictionaryInstaller>("EmptyInstaller");
    auto container = engine::DiContainer::Create("core");
    // A try block instead of EXPECT_THROW, because the message must be checked for the asset's
    // name as well.
    try {
        container->Install(installer);
        FAIL() << "installed";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("\"EmptyInstaller\" names no dictionary"), std::string::npos)
            << error.what();
    }
    // The refused install must leave no binding behind; TryResolve answers null for that where the
    // test could not use a throwing call.
    EXPECT_EQ(container->TryResolve<SpriteDictionary>(), nullptr);
}

} // namespace
} // namespace Ostrel::Common
