/*
 * Stores a material's named properties in maps, one each for floats, colours and texture
 * transforms, and reads and writes the first two as JSON through a shared codec. Getters fall back
 * to a default for an absent name and leave the maps unchanged, while setters insert or overwrite.
 * The UI depth test has no field of its own: it lives among the floats under a fixed name.
 */
#include "Engine/Render/Material.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"

namespace engine {

// Properties read as a JSON object of name to value, each value with the
// codec of its kind; a bad value names its property.
template <typename V>
struct FieldCodec<MaterialProperties<V>> {
    static constexpr FieldKind kKind = FieldKind::Object;
    static void Read(MaterialProperties<V>& out, const nlohmann::json& value, ReadContext& context) {
        if (!value.is_object())
            context.Expected("an object of property names to values", value);
        // Filling a fresh set and moving it over means the new object replaces earlier properties
        // and does not merge with them.
        MaterialProperties<V> read;
        for (const auto& [name, item] : value.items()) {
            ReadContext::Scope scope(context, name);
            if (name.empty())
                context.Fail("expected a property name, found an empty one");
            FieldCodec<V>::Read(read.values[name], item, context);
        }
        out = std::move(read);
    }
    static nlohmann::json Write(const MaterialProperties<V>& properties) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [name, item] : properties.values)
            object[name] = FieldCodec<V>::Write(item);
        return object;
    }
};

// Texture offsets and scales are not registered, so they are set from code and not from data.
void Material::DescribeFields(FieldTable<Material>& fields) {
    fields.Add("shader", &Material::shader_, "The shader that draws with it");
    fields.Add("floats", &Material::floats_, "Float properties by name");
    fields.Add("colors", &Material::colors_, "Colour properties by name: red, green, blue, alpha, 0..1");
}

float Material::GetFloat(std::string_view name) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    const auto found = floats_.values.find(name);
    return found == floats_.values.end() ? 0.0f : found->second;
}

void Material::SetFloat(std::string_view name, float value) {
    floats_.values.insert_or_assign(std::string(name), value);
}

glm::vec4 Material::GetColor(std::string_view name) const {
    const auto found = colors_.values.find(name);
    return found == colors_.values.end() ? glm::vec4(0.0f) : found->second;
}

std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(shader_);
    copy->floats_ = floats_;
    copy->colors_ = colors_;
    return copy;
}

// The presence check is needed because GetFloat gives 0 for an unset property, which would read as
// Disabled, not LessEqual.
CompareFunction Material::uiDepthTest() const {
    if (!HasUiDepthTest())
        return CompareFunction::LessEqual;
    return static_cast<CompareFunction>(static_cast<int>(GetFloat(kUiDepthTestProperty)));
}

void Material::SetUiDepthTest(CompareFunction comparison) {
    // Stores the enumerator's number, so Always becomes 8.0; such small whole numbers survive the
    // trip through float exactly.
    SetFloat(kUiDepthTestProperty, static_cast<float>(comparison));
}

void Material::SetColor(std::string_view name, glm::vec4 value) {
    colors_.values.insert_or_assign(std::string(name), value);
}

namespace {
constexpr glm::vec4 kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    const auto found = textureTransforms_.values.find(name);
    const glm::vec4 transform = found == textureTransforms_.values.end() ? kWholeTexture : found->second;
    return {transform.x, transform.y};
}

void Material::SetTextureOffset(std::string_view name, glm::vec2 offset) {
    // A first call inserts the whole-texture default and then changes only x and y, so an offset
    // of (0.25, 0.5) gives (0.25, 0.5, 1, 1). A scale set earlier is kept.
    auto found = textureTransforms_.values.try_emplace(std::string(name), kWholeTexture).first;
    found->second.x = offset.x;
    found->second.y = offset.y;
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    const auto found = textureTransforms_.values.find(name);
    const glm::vec4 transform = found == textureTransforms_.values.end() ? kWholeTexture : found->second;
    return {transform.z, transform.w};
}

void Material::SetTextureScale(std::string_view name, glm::vec2 scale) {
    // Mirrors SetTextureOffset: only z and w change, and the offset stays as it was or starts at
    // (0, 0).
    auto found = textureTransforms_.values.try_emplace(std::string(name), kWholeTexture).first;
    found->second.z = scale.x;
    found->second.w = scale.y;
}

} // namespace engine
