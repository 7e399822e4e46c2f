// The small views around the saga map: the culler of its camera, the zone
// name and the button that opens a map.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyLoadedSagaMapListener.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class Contexts;
class MetaEntity;

namespace engine {
class Camera;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

// Declarations are enough here, since the views hold these types through pointers, references,
// shared pointers or Ref; the source file includes the full definitions.
class ButtonWrapper;
class GameStateService;
class SagaMapService;
class UiService;
class ZoneConfig;
class ZoneList;
struct UiConfig;

// In the main menu the map's camera draws only while the default panel is
// in view; in every other state it draws.
class SagaMapCameraCuller final : public engine::Cloneable<SagaMapCameraCuller, engine::Behaviour>,
                                  public engine::IInjectable,
                                  public IAnyGameStateListener {
public:
    SagaMapCameraCuller() = default;
    // Copies the bases alone. The context pointers, camera reference, listener and flag start at
    // their defaults, so a copy does nothing until its own Init has run.
    SagaMapCameraCuller(const SagaMapCameraCuller& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyGameStateListener(other) {}
    SagaMapCameraCuller& operator=(const SagaMapCameraCuller&) = delete;

    void Inject(engine::InjectContext& context) override;
    // Keeps the addresses of all three arguments, so they must outlive the culler. Also creates
    // the listener and finds the camera on the same object.
    void Init(Contexts& contexts, UiService& uiService, const UiConfig& uiConfig);
    // Left empty because the culler has no settings to describe; everything it needs comes through
    // Init.
    static void DescribeFields(engine::FieldTable<SagaMapCameraCuller>&) {}

    // Uses just the current state: it turns the per-frame check on for the main menu and off, with
    // the camera enabled, for the rest.
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    // One frame's check; the frame's update runs it.
    void Check();
    // False until the first state event arrives, so the camera keeps its own setting up to then.
    bool shouldCheckCulling = false;

protected:
    void Update() override { Check(); }
    void OnDestroy() override;

private:
    // The index of the default panel's entity; false while it does not exist.
    bool DefaultPanelIndex(int& index) const;

    // These three stay null until Init, and the methods that use them test for that, because
    // Update can run on a culler that was never injected.
    Contexts* _contexts = nullptr;
    UiService* _uiService = nullptr;
    const UiConfig* _uiConfig = nullptr;
    // Empty when the object has no camera.
    engine::Ref<engine::Camera> _camera;
    // Created in Init and destroyed in OnDestroy; it carries a pointer to this object and must not
    // outlast it.
    ListenerEntity<MetaEntity> _listener;
};

// Shows the loaded map's zone name, localized.
class SagaMapLabel final : public engine::Cloneable<SagaMapLabel, engine::Behaviour>,
                           public engine::IInjectable,
                           public IAnyLoadedSagaMapListener {
public:
    static constexpr std::string_view kLogSource = "SagaMapLabel";

    SagaMapLabel() = default;
    // The listener is not copied: it belongs to the source label and would report to that one. A
    // copy subscribes through its own Init.
    SagaMapLabel(const SagaMapLabel& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyLoadedSagaMapListener(other) {}
    SagaMapLabel& operator=(const SagaMapLabel&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    static void DescribeFields(engine::FieldTable<SagaMapLabel>&) {}

    // Needs a LocalizeLabel on the same object; without one it logs a warning and changes nothing.
    void OnAnyLoadedSagaMap(MetaEntity* entity, const std::string& sceneName,
                            const std::shared_ptr<ZoneConfig>& zoneConfig) override;

protected:
    void OnDestroy() override;

private:
    ListenerEntity<MetaEntity> _listener;
};

enum class OpenSagaMapButtonMode : std::int32_t { OpenCurrentZone = 0, OpenSpecifiedZone = 1 };
// Pairs each mode with its text name. A new mode needs a row here as well as an enumerator.
inline constexpr std::pair<std::string_view, OpenSagaMapButtonMode> kOpenSagaMapButtonModes[] = {
    {"OpenCurrentZone", OpenSagaMapButtonMode::OpenCurrentZone},
    {"OpenSpecifiedZone", OpenSagaMapButtonMode::OpenSpecifiedZone}};
// The parameter has no name because its value is not used; its type alone selects this overload,
// and the table is returned by reference.
constexpr const auto& EnumEntries(OpenSagaMapButtonMode) {
    return kOpenSagaMapButtonModes;
}

// Opens the current zone's map, or a given zone's, on its ButtonWrapper's submit.
class OpenSagaMapButton final : public engine::Cloneable<OpenSagaMapButton, engine::Behaviour>,
                                public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "OpenSagaMapButton";
    using Mode = OpenSagaMapButtonMode;

    OpenSagaMapButton() = default;
    // Takes the four settings but not the services or the wrapper reference. If the copy inherited
    // that reference, its Init would think it had already subscribed and its own button would stay
    // dead.
    OpenSagaMapButton(const OpenSagaMapButton& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , mode(other.mode)
        , specifiedZoneList(other.specifiedZoneList)
        , specifiedZoneConfig(other.specifiedZoneConfig)
        , forceFail(other.forceFail) {}
    OpenSagaMapButton& operator=(const OpenSagaMapButton&) = delete;

    void Inject(engine::InjectContext& context) override;
    // Can be called again: the services are replaced, while the submit subscription is made once.
    void Init(Contexts& contexts, GameStateService& gameStateService, SagaMapService& sagaMapService);
    static void DescribeFields(engine::FieldTable<OpenSagaMapButton>& fields);

    void Click();

    Mode mode = Mode::OpenCurrentZone;
    // Both zone fields are read only in OpenSpecifiedZone mode.
    std::shared_ptr<ZoneList> specifiedZoneList;
    std::shared_ptr<ZoneConfig> specifiedZoneConfig;
    // Matters only when the click comes during Gameplay.
    bool forceFail = false;

protected:
    void OnDestroy() override;

private:
    // Click tests this pointer alone. Init sets all three together, so a non-null context means
    // the services are there too.
    Contexts* _contexts = nullptr;
    GameStateService* _gameStateService = nullptr;
    SagaMapService* _sagaMapService = nullptr;
    // Doubles as the mark that Click is subscribed; OnDestroy clears it after unsubscribing.
    engine::Ref<ButtonWrapper> _button;
};

} // namespace Ostrel
