/*
 * Declares the views that picture progress through a level and through a zone. The marker view and
 * the zone bar listen to meta events through listener entities of their own. The widget view
 * listens to nothing: the bar holds references to its widgets and pushes a state into each. Both
 * listening views need Init before they can react, and their copies carry settings but no
 * registrations.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyLevelProgressListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyMaxUnlockedLevelListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyMaxUnlockedZoneListener.h"

#include <memory>
#include <vector>

class Contexts;
class MetaEntity;

namespace engine {
class Image;
class Material;
class RectTransform;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

// A marker that moves along its parent's width with the run's progress.
class LevelProgressView final : public engine::Cloneable<LevelProgressView, engine::Behaviour>,
                                public engine::IInjectable,
                                public IAnyLevelProgressListener {
public:
    LevelProgressView() = default;
    // The listener entity is left out on purpose of ownership: it belongs to the original, and the
    // copy gets its own through Init.
    LevelProgressView(const LevelProgressView& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyLevelProgressListener(other)
        , marker(other.marker) {}
    LevelProgressView& operator=(const LevelProgressView&) = delete;

    void Inject(engine::InjectContext& context) override;
    // Resets the marker's position and then registers for progress, so it must run before any
    // event can move the marker.
    void Init(Contexts& contexts);
    // The value is a fraction of the parent's width: 0 is the start and 1 the full width.
    void OnAnyLevelProgress(MetaEntity* entity, float value) override;
    static void DescribeFields(engine::FieldTable<LevelProgressView>& fields);

    // May be empty, in which case progress events change nothing.
    engine::Ref<engine::Image> marker;

protected:
    void OnDestroy() override;

private:
    // Resolved anew on each call, so no pointer to the rectangle is kept between events.
    engine::RectTransform* MarkerRect() const;

    ListenerEntity<MetaEntity> _listener;
};

// One stage of the zone bar: played, the furthest one, or still ahead.
class LevelWidgetView final : public engine::Cloneable<LevelWidgetView, engine::Behaviour> {
public:
    // Relative to the furthest unlocked level: below its index, equal to it, or above it.
    enum class State { Previous = 0, Current = 1, Next = 2 };

    void SetState(State state);
    static void DescribeFields(engine::FieldTable<LevelWidgetView>& fields);

    // Either image may be missing; SetState updates whichever is present.
    engine::Ref<engine::Image> backgroundSprite;
    engine::Ref<engine::Image> currentIndicator;
    // Material assets: shared with every view naming them, owned by the asset database.
    std::shared_ptr<engine::Material> activeMaterial;
    // Serves both Current and Next; only Previous uses the active one.
    std::shared_ptr<engine::Material> inactiveMaterial;
};

// The stages of the furthest unlocked zone: as many shown as the zone has
// levels, each marked against the furthest unlocked level.
class ZoneProgressBar final : public engine::Cloneable<ZoneProgressBar, engine::Behaviour>,
                              public engine::IInjectable,
                              public IAnyMaxUnlockedLevelListener,
                              public IAnyMaxUnlockedZoneListener {
public:
    ZoneProgressBar() = default;
    // The context pointer stays null in a copy, so the copy needs its own Init before Start;
    // otherwise Start registers no listeners.
    ZoneProgressBar(const ZoneProgressBar& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyMaxUnlockedLevelListener(other)
        , IAnyMaxUnlockedZoneListener(other)
        , stageWidgets(other.stageWidgets) {}
    ZoneProgressBar& operator=(const ZoneProgressBar&) = delete;

    void Inject(engine::InjectContext& context) override;
    // Stores the context only. Registration is left to Start.
    void Init(Contexts& contexts);
    // The index is compared with widget positions, so both count from zero.
    void OnAnyMaxUnlockedLevel(MetaEntity* entity, const std::shared_ptr<LevelConfig>& value,
                               int index) override;
    // Uses the zone's level count and ignores the index; a null zone hides the stages.
    void OnAnyMaxUnlockedZone(MetaEntity* entity, const std::shared_ptr<ZoneConfig>& value,
                              int index) override;
    static void DescribeFields(engine::FieldTable<ZoneProgressBar>& fields);

    // Order carries meaning: the place in this list is the level index the widget stands for.
    std::vector<engine::Ref<LevelWidgetView>> stageWidgets;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Not owned. It has to stay valid from Init until Start has used it.
    Contexts* _contexts = nullptr;
    ListenerEntity<MetaEntity> _listener;
};

} // namespace Ostrel
