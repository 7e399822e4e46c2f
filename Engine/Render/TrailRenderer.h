// The trail drawn behind a moving object. Headless, it records what it was
// asked to do; the window's renderer draws from the same state.
#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"

namespace engine {

class TrailRenderer : public Cloneable<TrailRenderer, Behaviour> {
public:
    float time = 0.2f;
    bool emitting = true;

    // Forgets every point laid so far, so a reused object does not streak from its last place.
    void Clear() { ++clearCount_; }
    int clearCount() const { return clearCount_; }

    static void DescribeFields(FieldTable<TrailRenderer>& fields) {
        fields.Add("time", &TrailRenderer::time);
        fields.Add("emitting", &TrailRenderer::emitting);
    }

private:
    int clearCount_ = 0;
};

} // namespace engine
