#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Sources/Utils/Interfaces/IActivable.h"

#include <glm/vec4.hpp>

namespace engine {
class CanvasGroup;
class Image;
struct Sprite;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

// Switches the canvas group on its object: shown, interactable and blocking
// rays, or none of them.
class ActivableCanvasGroup : public engine::Cloneable<ActivableCanvasGroup, engine::Behaviour>,
                             public IActivable {
public:
    void SetActive(bool value) override;
    bool IsActive() override;

protected:
    void Awake() override;

private:
    engine::CanvasGroup* Group();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

// Shows the image on its object with its active or inactive sprite and
// colour; inactive from its first activation.
class ActivableImage : public engine::Cloneable<ActivableImage, engine::Behaviour>, public IActivable {
public:
    void SetActive(bool value) override;
    bool IsActive() override { return _isActive; }

    static void DescribeFields(engine::FieldTable<ActivableImage>& fields);

    engine::AssetRef<engine::Sprite> activeSprite;
    glm::vec4 activeColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::AssetRef<engine::Sprite> inactiveSprite;
    glm::vec4 inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};

protected:
    void Awake() override;

private:
    engine::Ref<engine::Image> _image;
    bool _isActive = false;
};

} // namespace Ostrel
