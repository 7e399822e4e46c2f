/*
 * Reads a LayerMask from JSON in one of three forms. Both named forms go through MaskOfName, which
 * looks the name up in the reader's layer table and turns the index into a bit. The code after
 * each bad-input report relies on Expected and Fail not returning.
 */
#include "Engine/Physics/LayerMask.h"

#include "Engine/Core/Layers.h"

#include <string>

namespace engine {
namespace {

std::uint32_t MaskOfName(const nlohmann::json& name, ReadContext& context) {
    if (!name.is_string() || name.get_ref<const std::string&>().empty())
        context.Expected("a layer name", name);
    const LayerTable* layers = context.layers();
    if (layers == nullptr)
        context.Fail("layer names cannot be read here: the project's layers are not known to this reader");
    const int layer = layers->NameToLayer(name.get_ref<const std::string&>());
    if (layer < 0)
        context.Fail("expected a layer name of the project, no layer is named \"" + name.get<std::string>() +
                     "\"");
    return LayerTable::MaskOf(layer);
}

} // namespace

void FieldCodec<LayerMask>::Read(LayerMask& out, const nlohmann::json& value, ReadContext& context) {
    if (value.is_number_integer()) {
        // 4294967296, parsed as unsigned, fails the first test and -1 the second; unchecked, the
        // cast below would make them 0 and 4294967295.
        const bool fits = value.is_number_unsigned()
                              ? value.get<unsigned long long>() <= LayerMask::kEverything
                              : value.get<long long>() >= 0;
        if (!fits)
            context.Expected("a layer mask from 0 to 4294967295", value);
        out.value = static_cast<std::uint32_t>(value.get<unsigned long long>());
        return;
    }
    if (value.is_string()) {
        out.value = MaskOfName(value, context);
        return;
    }
    if (!value.is_array())
        context.Expected("a layer mask (a number, a layer name or a list of layer names)", value);
    // An empty list gives 0, which contains no layer, and a repeated name changes nothing. Layers
    // 1 and 3 give 2 | 8 = 10.
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        ReadContext::Scope at(context, i);
        mask |= MaskOfName(value[i], context);
    }
    out.value = mask;
}

} // namespace engine
