#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"

namespace engine {
class Screen;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

// A container whose width follows the screen's aspect: baseScreenHeight
// times width over height, kept within [minWidth, maxWidth].
class ScalableContainer final : public engine::Cloneable<ScalableContainer, engine::Behaviour>,
                                public engine::IInjectable {
public:
    float minWidth = 270.0f;
    float maxWidth = 450.0f;
    float baseScreenHeight = 600.0f;

    void Inject(engine::InjectContext& context) override;
    void Init(const engine::Screen& screen);
    void UpdateContainer();

    static void DescribeFields(engine::FieldTable<ScalableContainer>& fields);

protected:
    void Awake() override { UpdateContainer(); }

private:
    const engine::Screen* _screen = nullptr;
};

} // namespace Ostrel
