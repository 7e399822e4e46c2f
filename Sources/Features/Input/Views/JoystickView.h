#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Core/UpdateLoops/UpdateListeners.h"

class Contexts;

namespace engine {
class CanvasGroup;
class Screen;
class CloneMap;
class RectTransform;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class UpdateService;
struct InputConfig;
struct UiConfig;

// Draws the virtual joystick: after every frame's steps it shows, sizes and
// places the background and the handle from the joystick's state. The
// joystick's canvas maps world x and y to screen pixels.
class JoystickView final : public engine::Cloneable<JoystickView, engine::Behaviour>,
                           public engine::IInjectable,
                           public ILateUpdateListener {
public:
    static constexpr float kFadedAlpha = 0.4f;

    JoystickView() = default;
    // A copy keeps its editor references; it is injected anew.
    JoystickView(const JoystickView& other)
        : Cloneable(other)
        , ILateUpdateListener(other)
        , canvasGroup(other.canvasGroup)
        , handle(other.handle)
        , background(other.background) {}
    JoystickView& operator=(const JoystickView&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, InputConfig& inputConfig, UiConfig& uiConfig, UpdateService& updateService,
              const engine::Screen& screen);
    void OnLateUpdate(float dt) override;

    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeFields(engine::FieldTable<JoystickView>& fields);

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> handle;
    engine::Ref<engine::RectTransform> background;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Listen(bool on);
    void UpdateVisibility(bool inUse);
    void UpdateSize(float dpi);
    void UpdatePosition(float dpi);

    Contexts* _contexts = nullptr;
    InputConfig* _inputConfig = nullptr;
    UiConfig* _uiConfig = nullptr;
    const engine::Screen* _screen = nullptr;
    UpdateService* _updateService = nullptr;
    engine::ScopedConnection _lateUpdate;
    float _handleSizeModifier = 0.0f;
};

} // namespace Ostrel
