#pragma once

namespace Ostrel {

// Per-frame callbacks handed out by UpdateService. Each kind is called at its
// own point of the frame; dt is already multiplied by the game's time scale.

// Once per frame, before the input list runs.
class IInputUpdateListener {
public:
    virtual ~IInputUpdateListener() = default;
    virtual void OnInputUpdate(float dt) = 0;
};

// At the start of every fixed step, before the fixed list runs.
class ISimulationStepListener {
public:
    virtual ~ISimulationStepListener() = default;
    virtual void OnSimulationStep(float step) = 0;
};

// At the end of every fixed step, after the fixed list's cleanup pass.
class ILateSimulationStepListener {
public:
    virtual ~ILateSimulationStepListener() = default;
    virtual void OnLateSimulationStep(float step) = 0;
};

// Once per frame, after the fixed steps and before the variable list runs.
class IUpdateListener {
public:
    virtual ~IUpdateListener() = default;
    virtual void OnUpdate(float dt) = 0;
};

// Once per frame, after every other per-frame callback.
class ILateUpdateListener {
public:
    virtual ~ILateUpdateListener() = default;
    virtual void OnLateUpdate(float dt) = 0;
};

} // namespace Ostrel
