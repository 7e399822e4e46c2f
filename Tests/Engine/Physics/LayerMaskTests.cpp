/*
 * Checks how a layer mask field is read from JSON and written back. A small struct with one mask
 * goes through FieldTable, and a reader supplies the table that turns layer names into numbers.
 * One test walks through the accepted forms, the other through bad values and the messages they
 * must raise. Both loop over a table of cases, with a trace naming the JSON that failed.
 */
#include "Engine/Assets/AssetError.h"
#include "Engine/Core/Layers.h"
#include "Engine/Physics/LayerMask.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {
namespace {

class LayersReader final : public ReadContext {
public:
    // The table is borrowed and must outlive the reader. Null stands for a place where layer names
    // cannot be looked up.
    LayersReader(const LayerTable* table)
        : ReadContext("Configs/Layers.json")
        , table_(table) {}
    const LayerTable* layers() const override { return table_; }

private:
    const LayerTable* table_;
};

struct Holder {
    LayerMask mask;
    static void DescribeFields(FieldTable<Holder>& fields) { fields.Add("enemiesLayer", &Holder::mask); }
};

LayerTable ProjectLayers() {
    LayerTable table;
    // Only layers 6 and 7 are named here. "Default" is used by a test as layer 0 without being
    // set, so a new table already has it.
    table.SetLayerName(6, "Player");
    table.SetLayerName(7, "Trigger");
    return table;
}

TEST(LayerMaskField, ReadsANumberANameOrAListOfNames) {
    const LayerTable table = ProjectLayers();
    struct Case {
        const char* json;
        std::uint32_t expected;
    };
    // A name turns into its layer's bit and a list into all its bits together: 192 is 64 + 128,
    // layers 6 and 7. An empty list gives 0, the same as the number.
    const Case cases[] = {
        {R"({"enemiesLayer": 0})", 0u},
        {R"({"enemiesLayer": 4294967295})", 0xFFFFFFFFu},
        {R"({"enemiesLayer": 192})", 192u},
        {R"({"enemiesLayer": "Player"})", 1u << 6},
        {R"({"enemiesLayer": ["Default", "Trigger"]})", 1u | (1u << 7)},
        {R"({"enemiesLayer": []})", 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LayersReader reader(&table);
        Holder holder;
        FieldTable<Holder>::Of().Read(holder, nlohmann::json::parse(c.json), reader);
        EXPECT_EQ(holder.mask.value, c.expected);
        // Whatever form was read, the mask is written as a number, so names are not kept.
        EXPECT_EQ(FieldCodec<LayerMask>::Write(holder.mask), c.expected);
    }
}

TEST(LayerMaskField, BadValuesNameTheFileAndTheField) {
    const LayerTable table = ProjectLayers();
    struct Case {
        const char* json;
        const LayerTable* layers;
        const char* message;
    };
    // -1 and 4294967296 lie just outside the 32 bits at either end. In a list the path also
    // carries the index of the bad entry, and numbers are refused there.
    const Case cases[] = {
        {R"({"enemiesLayer": ["Player", "Enemies"]})", &table,
         "Configs/Layers.json: /enemiesLayer/1: expected a layer name of the project, no layer is named "
         "\"Enemies\""},
        {R"({"enemiesLayer": -1})", &table, "Configs/Layers.json: /enemiesLayer: expected a layer mask"},
        {R"({"enemiesLayer": 4294967296})", &table,
         "Configs/Layers.json: /enemiesLayer: expected a layer mask"},
        {R"({"enemiesLayer": [3]})", &table, "Configs/Layers.json: /enemiesLayer/0: expected a layer name"},
        {R"({"enemiesLayer": true})", &table, "Configs/Layers.json: /enemiesLayer: expected a layer mask"},
        {R"({"enemiesLayer": "Player"})", nullptr,
         "Configs/Layers.json: /enemiesLayer: layer names cannot be read here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LayersReader reader(c.layers);
        Holder holder;
        try {
            FieldTable<Holder>::Of().Read(holder, nlohmann::json::parse(c.json), reader);
            ADD_FAILURE() << "read without an error";
        } catch (const AssetError& error) {
            // Only the start of the message is compared, so more detail may follow it.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

} // namespace
} // namespace engine::test
