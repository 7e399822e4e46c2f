#pragma once

#include <glm/vec4.hpp>

#include <map>
#include <string>
#include <string_view>

namespace engine {

// The look a graphic is drawn with: a shader name and named float and vector
// properties. Graphics share a material through a shared pointer; a copy is
// a new material that can be changed on its own. Headless nothing reads the
// properties but the game; the desktop front end hands them to its shaders.
class Material {
public:
    Material() = default;
    explicit Material(std::string shader)
        : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
    // 0 for a property never set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

    bool HasVector(std::string_view name) const { return vectors_.find(name) != vectors_.end(); }
    glm::vec4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, glm::vec4 value);

private:
    std::string shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> vectors_;
};

} // namespace engine
