// Scene behaviours of the tutorials, held by reference.
#pragma once

namespace Ostrel {

class TutorialBrain {
public:
    virtual ~TutorialBrain() = default;
};

class TutorialAction {
public:
    virtual ~TutorialAction() = default;
};

class TutorialTarget {
public:
    virtual ~TutorialTarget() = default;
};

} // namespace Ostrel
