#pragma once

namespace Ostrel {

// A behaviour in a brain's subtree that prepares itself for each new run.
class ITutorialBrainBeginListener {
public:
    virtual ~ITutorialBrainBeginListener() = default;
    virtual void OnTutorialBegin() = 0;
};

} // namespace Ostrel
