/*
 * Checks that materials load from JSON with their shader, floats and colours, and that other
 * assets can refer to them by id. The fixture writes asset files into a temporary folder and loads
 * them through a database that knows the render types and a small test asset, Look. Errors must
 * point to the exact place in the JSON.
 */
#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTypes.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

// An asset that names a material, as views and renderers do.
struct Look : engine::Asset {
    std::shared_ptr<engine::Material> material;
    // In JSON the field holds the material's id; loading turns it into the shared object and
    // writing turns it back into the id.
    static void DescribeFields(engine::FieldTable<Look>& f) { f.Add("material", &Look::material); }
};

class MaterialTest : public ::testing::Test {
protected:
    MaterialTest() {
        // The types must be registered before a test loads anything, since the "type" entry in a
        // file is looked up by name.
        engine::RegisterRenderTypes(types_);
        types_.Register<Look>("Look");
    }
    // The id doubles as the path below the folder, with .json added. Parent folders are created
    // first because ofstream does not create them.
    void Write(const std::string& id, const std::string& text) {
        std::filesystem::create_directories((folder_.path() / id).parent_path());
        std::ofstream(folder_.path() / (id + ".json")) << text;
    }

    engine::test::TemporaryFolder folder_;
    engine::TypeRegistry types_;
    // Takes the folder and the registry, so both must be declared above it.
    engine::AssetDatabase assets_{folder_.path(), types_};
};

TEST_F(MaterialTest, AMaterialAssetCarriesItsShaderFloatsAndColours) {
    Write("Materials/Stage", R"({ "type": "Material", "fields": { "shader": "Ui/Stage",
        "floats": { "_Transition": 0.25, "_Thickness": 2 }, "colors": { "_Color": [1, 0.5, 0, 1] } } })");
    Write("Looks/Played", R"({ "type": "Look", "fields": { "material": "Materials/Stage" } })");
    Write("Looks/Again", R"({ "type": "Look", "fields": { "material": "Materials/Stage" } })");

    const auto& material = assets_.Load<engine::Material>("Materials/Stage");
    // The name is the last part of the id.
    EXPECT_EQ(material.name(), "Stage");
    EXPECT_EQ(material.shader(), "Ui/Stage");
    EXPECT_FLOAT_EQ(material.GetFloat("_Transition"), 0.25f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Thickness"), 2.0f);
    // HasFloat tells an unset property from one set to 0, which GetFloat alone cannot.
    EXPECT_FALSE(material.HasFloat("_Glow"));
    EXPECT_FLOAT_EQ(material.GetFloat("_Glow"), 0.0f) << "as a shader reads an unset property";
    EXPECT_EQ(material.GetColor("_Color"), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(material.GetColor("_Tint"), glm::vec4(0.0f));

    // Named by id, one material is shared; a copy changes on its own.
    auto& played = assets_.Load<Look>("Looks/Played");
    // Addresses are compared, since equal contents would not prove that the material is shared.
    EXPECT_EQ(played.material.get(), &material);
    EXPECT_EQ(assets_.Load<Look>("Looks/Again").material, played.material);
    engine::Material copy = material;
    copy.SetFloat("_Transition", 1.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Transition"), 0.25f);
    EXPECT_EQ(engine::FieldTable<Look>::Of().Write(played)["material"], "Materials/Stage");
}

TEST_F(MaterialTest, BadPropertiesNameTheirPlace) {
    struct Case {
        const char* fields;
        const char* pointer;
    };
    // In order: a list in place of an object, text in place of a number, a colour with 3 parts
    // instead of 4, an empty property name, and an unknown field. The empty name leaves a pointer
    // that ends in a slash.
    for (const Case& c : {
             Case{R"({ "floats": [1, 2] })", "/fields/floats"},
             Case{R"({ "floats": { "_Transition": "half" } })", "/fields/floats/_Transition"},
             Case{R"({ "colors": { "_Color": [1, 1, 1] } })", "/fields/colors/_Color"},
             Case{R"({ "floats": { "": 1 } })", "/fields/floats/"},
             Case{R"({ "shininess": 1 })", "/fields/shininess"},
         }) {
        Write("Materials/Bad", std::string(R"({ "type": "Material", "fields": )") + c.fields + " }");
        // The same id is rewritten for each case, so a new database keeps an earlier load from
        // influencing the result.
        engine::AssetDatabase fresh(folder_.path(), types_);
        try {
            fresh.Load("Materials/Bad");
            ADD_FAILURE() << c.fields << " loaded";
        } catch (const engine::AssetError& error) {
            EXPECT_EQ(error.pointer(), c.pointer) << c.fields << ": " << error.what();
            // A failed load must not leave a half-filled asset to be found later.
            EXPECT_EQ(fresh.Find("Materials/Bad"), nullptr);
        }
    }
}

TEST_F(MaterialTest, ALookNamingAnotherTypeIsRefused) {
    // The id names this very file, so it does exist; what is wrong is that it is a Look where a
    // Material is needed.
    Write("Looks/Wrong", R"({ "type": "Look", "fields": { "material": "Looks/Wrong" } })");
    EXPECT_THROW(assets_.Load("Looks/Wrong"), engine::AssetError);
}

} // namespace
