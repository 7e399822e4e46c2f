#pragma once

namespace engine {

// What an object asks of the layout around it. Sizes below 0 mean "no say":
// the layout takes, per property, the value of the enabled element with the
// highest priority that gives one (the largest of equal priorities); without
// any, minimum and preferred are 0 and flexible is 0. The layout pass asks
// every element to compute its horizontal inputs, then (once widths are set)
// its vertical ones, children before parents.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
    // True when the element has a say now (its component is enabled).
    virtual bool layoutActive() const = 0;
    // True when the layout group of the parent must leave this object alone.
    virtual bool ignoresLayout() const { return false; }
};

// Sets sizes and positions: of its own rectangle (a self controller, run
// first on its object) or of its children (a group). Parents run before
// children, the horizontal pass before the vertical one.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool isSelfController() const { return false; }
    virtual bool layoutActive() const = 0;
};

} // namespace engine
