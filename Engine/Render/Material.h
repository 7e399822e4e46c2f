#pragma once

#include "Engine/Assets/Asset.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The depth comparisons a shader can test with, by the numbers shaders read.
enum class CompareFunction {
    Disabled = 0,
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always
};

inline constexpr std::pair<std::string_view, CompareFunction> kCompareFunctions[] = {
    {"Disabled", CompareFunction::Disabled},   {"Never", CompareFunction::Never},
    {"Less", CompareFunction::Less},           {"Equal", CompareFunction::Equal},
    {"LessEqual", CompareFunction::LessEqual}, {"Greater", CompareFunction::Greater},
    {"NotEqual", CompareFunction::NotEqual},   {"GreaterEqual", CompareFunction::GreaterEqual},
    {"Always", CompareFunction::Always}};
constexpr const auto& EnumEntries(CompareFunction) {
    return kCompareFunctions;
}

template <typename T>
class FieldTable;

// Named properties of one kind, as a material keeps them.
template <typename V>
struct MaterialProperties {
    std::map<std::string, V, std::less<>> values;
};

// The look something is drawn with: a shader name and named float and colour
// properties. Scene data names a material asset by its id:
//
//   { "type": "Material", "fields": { "shader": "Ui/Stage",
//     "floats": { "_Transition": 0 }, "colors": { "_Color": [1, 0.8, 0.2, 1] } } }
//
// Holders of a material asset share it (the database owns it); a copy is a
// new material, outside the database, that can be changed on its own.
// Headless nothing reads the properties but the game; the desktop front end
// hands them to its shaders.
class Material : public Asset {
public:
    Material() = default;
    explicit Material(std::string shader)
        : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    bool HasFloat(std::string_view name) const { return floats_.values.find(name) != floats_.values.end(); }
    // 0 for a property never set, as a shader reads an unset uniform.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

    bool HasColor(std::string_view name) const { return colors_.values.find(name) != colors_.values.end(); }
    // Transparent black for a property never set.
    glm::vec4 GetColor(std::string_view name) const;
    void SetColor(std::string_view name, glm::vec4 value);

    // A new material with this one's shader and properties, outside the
    // database, owned by whoever takes it.
    std::shared_ptr<Material> Copy() const;

    // The float property the UI shaders read as their depth-test mode.
    static constexpr std::string_view kUiDepthTestProperty = "_UiDepthTest";
    bool HasUiDepthTest() const { return HasFloat(kUiDepthTestProperty); }
    // LessEqual, the UI's usual test, when never set.
    CompareFunction uiDepthTest() const;
    void SetUiDepthTest(CompareFunction comparison);

    // Where a texture property is sampled from: (0, 0) and (1, 1), the whole
    // texture, until set (sprite sheets move them tile by tile).
    glm::vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, glm::vec2 offset);
    glm::vec2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, glm::vec2 scale);

    static void DescribeFields(FieldTable<Material>& fields);

private:
    std::string shader_;
    MaterialProperties<float> floats_;
    MaterialProperties<glm::vec4> colors_;
    // Offset in x, y and scale in z, w.
    MaterialProperties<glm::vec4> textureTransforms_;
};

} // namespace engine
