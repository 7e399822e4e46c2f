#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/DrawList.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace engine {

template <typename T>
class FieldTable;
class Canvas;
class Material;
class RectTransform;

// Something a canvas draws over its object's rectangle and that pointer rays
// can hit. One graphic per object.
//
// A graphic is hit where it is active and enabled, a raycast target, inside
// its rectangle and the rectangle masks over it, under canvas groups that
// block raycasts and let through by every raycast filter over it; its alpha
// plays no part (an invisible graphic still catches pointers).
class Graphic : public Behaviour {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    // Null: the canvases' default material.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // A multiplier of the colour for state looks (control transitions, a
    // toggle's mark); not part of the data.
    glm::vec4 stateTint() const { return stateTint_; }
    void SetStateTint(glm::vec4 tint) { stateTint_ = tint; }

    RectTransform& rectTransform() const;
    // The nearest canvas this graphic is drawn by, or null.
    Canvas* canvas() const;

    // False for graphics that only take part in hit tests.
    virtual bool drawsGeometry() const { return true; }
    virtual DrawKind drawKind() const { return DrawKind::Custom; }
    // Fills in what the subclass draws (sprite, fill, text ...).
    virtual void DescribeDraw(DrawItem& item) const;
    // What it shows, for the tree dump ("image sprite=Ui/Button color=...").
    virtual std::string Summary() const;

    static void DescribeFields(FieldTable<Graphic>& fields);

protected:
    Graphic() = default;
    Graphic(const Graphic& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For subclasses whose size preferences changed (a new sprite or text).
    void MarkLayoutChanged() const;

private:
    std::shared_ptr<Material> material_;
    glm::vec4 stateTint_{1.0f};
    Ref<RectTransform> rect_;
};

// A graphic without geometry: it draws nothing and only catches pointers
// over its rectangle, for invisible hit areas of controls.
class NonDrawingGraphic : public Cloneable<NonDrawingGraphic, Graphic> {
public:
    bool drawsGeometry() const override { return false; }
    static void DescribeFields(FieldTable<NonDrawingGraphic>& fields);
};

} // namespace engine
