#pragma once

#include <vector>

namespace engine {
class RectTransform;
class UiModule;
} // namespace engine

namespace engine::detail {

// One layout pass over a tree of rectangles: every layout element computes
// its horizontal inputs (children first), every controller sets widths
// (parents first, self controllers before groups on one object), then the
// same for heights. Inactive objects take no part.
class LayoutPass {
public:
    explicit LayoutPass(UiModule& module)
        : module_(module) {}

    // A pass asked for while one runs (by a controller) is dropped.
    void Run(RectTransform& root);

private:
    void Collect(RectTransform& rect);

    UiModule& module_;
    std::vector<RectTransform*> nodes_; // pre-order; kept for its capacity
    bool running_ = false;
};

} // namespace engine::detail
