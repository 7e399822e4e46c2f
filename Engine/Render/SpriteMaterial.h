// The named float properties a sprite's shader reads. Headless, nothing draws
// them; the window's renderer reads the same values. Its own name: the canvas
// graphics' material is another class, and one name for both would make two
// definitions of one class in a program.
#pragma once

#include <map>
#include <string>

namespace engine {

class SpriteMaterial {
public:
    SpriteMaterial() = default;
    explicit SpriteMaterial(std::string name)
        : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    // 0 for a property never set, as a shader reads an unset uniform.
    float GetFloat(const std::string& property) const {
        const auto found = floats_.find(property);
        return found != floats_.end() ? found->second : 0.0f;
    }
    bool HasFloat(const std::string& property) const { return floats_.contains(property); }

private:
    std::string name_;
    std::map<std::string, float> floats_;
};

} // namespace engine
