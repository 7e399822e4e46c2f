#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class GameObject;
class Runtime;
} // namespace engine

namespace Ostrel {

// The project's layers the game refers to by name, read once per engine (on
// the first Of) from its layer names. A name the project does not define has
// the index -1, logged once, and its mask keeps only bit 31.
class Layers {
public:
    explicit Layers(engine::Runtime& runtime);

    static const Layers& Of(engine::Runtime& runtime);

    // 1 shifted left by the index taken modulo 32.
    static std::uint32_t MaskOf(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }

    // Sets the object's layer and, with withChildren, its descendants' in child order.
    static void ChangeLayer(engine::GameObject& sceneObject, int layer, bool withChildren);

    // NOLINTBEGIN(readability-identifier-naming): the layer names the game's data uses
    int Default = -1;
    std::uint32_t DefaultMask = 0;
    int Player = -1;
    std::uint32_t PlayerMask = 0;
    int Trigger = -1;
    std::uint32_t TriggerMask = 0;
    int IgnoredUI = -1;
    int RenderTexture = -1;
    // NOLINTEND(readability-identifier-naming)

private:
    static int Read(engine::Runtime& runtime, std::string_view name);
};

} // namespace Ostrel
