#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Levels/Views/LevelInfoWindow.h"

#include <string_view>
#include <vector>

namespace engine {
class CanvasGroup;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class LevelService;

// One star of a rating: its canvas group is fully shown when earned and
// hidden otherwise. Derived stars may add their own effects.
class StarWidget : public engine::Cloneable<StarWidget, engine::Behaviour> {
public:
    virtual void SetState(bool active);
    virtual void ResetState();
    static void DescribeFields(engine::FieldTable<StarWidget>& fields);

    engine::Ref<engine::CanvasGroup> activeStarCanvasGroup;
};

// A row of stars showing a count: star i is earned exactly when i < count.
class StarsStatusWidget final : public engine::Cloneable<StarsStatusWidget, engine::Behaviour> {
public:
    static constexpr std::string_view kLogSource = "StarsStatusWidget";

    void SetStars(int value);
    int GetStars() const { return _stars; }
    void ResetStars();
    static void DescribeFields(engine::FieldTable<StarsStatusWidget>& fields);

    std::vector<engine::Ref<StarWidget>> stars;

private:
    int _stars = 0;
};

// Shows the stars the shown level has earned on the stars widget of its
// object or its children.
class StarsStatusLevelInfoWindowElement final
    : public engine::Cloneable<StarsStatusLevelInfoWindowElement, engine::Behaviour>,
      public engine::IInjectable,
      public ILevelInfoWindowElement {
public:
    static constexpr std::string_view kLogSource = "StarsStatusLevelInfoWindowElement";

    void Inject(engine::InjectContext& context) override;
    void Init(LevelService& levelService);
    void Setup(LevelInfoWindow& window, const LevelDescriptor& level) override;
    static void DescribeFields(engine::FieldTable<StarsStatusLevelInfoWindowElement>&) {}

private:
    LevelService* _levelService = nullptr;
};

} // namespace Ostrel
