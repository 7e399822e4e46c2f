// Helpers that tie UI rectangles to windows, cameras and the screen: a mask
// on only while its window is open, canvases following the main camera,
// rectangle fitting and world-to-canvas points, display checkers, and a
// size bounce that makes the surrounding layout recompute.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyMainCameraListener.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Canvas;
class RectMask2D;
class RectTransform;
class Screen;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

class Contexts;
class MetaEntity;

namespace Ostrel {

class Window;

class RectMaskOptimizer final : public engine::Cloneable<RectMaskOptimizer, engine::Behaviour>,
                                public engine::IInjectable {
public:
    RectMaskOptimizer() = default;
    RectMaskOptimizer(const RectMaskOptimizer& other)
        : Cloneable(other)
        , engine::IInjectable(other) {}
    RectMaskOptimizer& operator=(const RectMaskOptimizer&) = delete;

    void Inject(engine::InjectContext& context) override;
    // Without a mask or a window above it, nothing more.
    void Init();
    void WindowOpened();
    void WindowClosed();

    static void DescribeFields(engine::FieldTable<RectMaskOptimizer>&) {}

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::RectMask2D> _mask;
    engine::Ref<Window> _window;
};

// Gives its canvas the main camera as world camera, now and whenever it changes.
class CanvasAutoCamera final : public engine::Cloneable<CanvasAutoCamera, engine::Behaviour>,
                               public engine::IInjectable,
                               public IAnyMainCameraListener {
public:
    CanvasAutoCamera() = default;
    CanvasAutoCamera(const CanvasAutoCamera& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyMainCameraListener(other) {}
    CanvasAutoCamera& operator=(const CanvasAutoCamera&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void OnAnyMainCamera(MetaEntity* entity, const engine::Ref<engine::Camera>& value,
                         const engine::Ref<engine::Transform>& transform) override;

    static void DescribeFields(engine::FieldTable<CanvasAutoCamera>&) {}

protected:
    // The listener entity goes with the view.
    void OnDestroy() override { _listener.Destroy(); }

private:
    ListenerEntity<MetaEntity> _listener;
};

// Tweens its size from nothing back to what it is, in 0.1 s, so the layout
// around it recomputes while it runs.
class DynamicListLayoutUpdater final : public engine::Cloneable<DynamicListLayoutUpdater, engine::Behaviour>,
                                       public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void SetTweens(engine::tween::TweenManager* tweens) { _tweens = tweens; }
    void UpdateLayout() { ForceLayoutUpdate(); }
    void ForceLayoutUpdate();

    static void DescribeFields(engine::FieldTable<DynamicListLayoutUpdater>&) {}

private:
    engine::tween::TweenManager* _tweens = nullptr;
};

struct RectTransformUtils {
    static void FitTo(engine::RectTransform& self, const engine::RectTransform& target);
    static void FitTo(engine::RectTransform& self, const engine::RectTransform& target, glm::vec3 offset,
                      glm::vec2 pivotCenter);
    // The point of the canvas under `worldPos` seen by `camera`, in the local
    // space of `rectTransform`.
    static glm::vec2 WorldToCanvasPosition(const engine::Camera& camera, const engine::Canvas& parentCanvas,
                                           const engine::RectTransform& rectTransform,
                                           const glm::vec3& worldPos);
    // Of the canvases on the object and its active parents, nearest first,
    // the first active and enabled one; null when there is none.
    static engine::Canvas* GetParentCanvas(const engine::RectTransform& rectTransform);
    static engine::Canvas* GetRootCanvas(const engine::RectTransform& rectTransform);
};

class IDisplayChecker {
public:
    virtual ~IDisplayChecker() = default;
    virtual void Width(float width) = 0;
    virtual void Height(float height) = 0;
    virtual glm::vec2 sizeDelta() const = 0;
    virtual glm::vec2 defaultSizeDelta() const = 0;
    virtual glm::vec2 refResolution() const = 0;
    virtual bool Check() const = 0;
};

// Holds when the screen is wider than tall.
class HorizontalDisplayChecker final : public IDisplayChecker {
public:
    explicit HorizontalDisplayChecker(const engine::Screen& screen);
    HorizontalDisplayChecker(float width, float height)
        : _width(width)
        , _height(height) {}

    void Width(float width) override { _width = width; }
    void Height(float height) override { _height = height; }
    glm::vec2 sizeDelta() const override { return {-80.0f, -40.0f}; }
    glm::vec2 defaultSizeDelta() const override { return {0.0f, 0.0f}; }
    glm::vec2 refResolution() const override { return {800.0f, 600.0f}; }
    bool Check() const override { return _width > _height; }

private:
    float _width = 0.0f;
    float _height = 0.0f;
};

// Sizes its rectangle by the checker: `sizeDelta` when it holds, else `defaultSizeDelta`.
class RectTransformScaler final : public engine::Cloneable<RectTransformScaler, engine::Behaviour> {
public:
    void Inject(IDisplayChecker& displayChecker);
    void Check();

    static void DescribeFields(engine::FieldTable<RectTransformScaler>&) {}

private:
    IDisplayChecker* _displayChecker = nullptr;
};

// Gives the canvas scaler of its object the checker's reference resolution
// when the checker holds.
class DisplayScaler final : public engine::Cloneable<DisplayScaler, engine::Behaviour> {
public:
    void Inject(IDisplayChecker& displayChecker);

    static void DescribeFields(engine::FieldTable<DisplayScaler>&) {}
};

// Places its rectangle on the screen point of a world position seen by the main camera.
class WorldCanvas final : public engine::Cloneable<WorldCanvas, engine::Behaviour>,
                          public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts) { _contexts = &contexts; }
    // Without a main camera it stays where it is.
    void SetPosition(const glm::vec3& pos);

    static void DescribeFields(engine::FieldTable<WorldCanvas>&) {}

private:
    Contexts* _contexts = nullptr;
};

} // namespace Ostrel
