#pragma once

#include "Engine/Tween/TweenManager.h"

#include <string>
#include <vector>

namespace engine::tween::testing {

// A manager whose reports are kept, with helpers for float tweens on plain
// values and counters of callbacks.
class TweenFixture {
public:
    TweenFixture() {
        manager.SetDefaultEase(Ease::Linear);
        manager.SetErrorReporter([this](std::string_view message) { errors.emplace_back(message); });
    }

    Tween FloatTween(float& value, float end, float duration) {
        return manager.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }

    void Step(float seconds) { manager.Update(seconds, seconds); }

    TweenManager manager;
    std::vector<std::string> errors;
};

// Counts of every callback of one tween.
struct CallbackCounts {
    int start = 0;
    int play = 0;
    int update = 0;
    int stepComplete = 0;
    int complete = 0;
    int rewind = 0;
    int kill = 0;

    void Attach(Tween& tween) {
        tween.OnStart([this] { ++start; })
            .OnPlay([this] { ++play; })
            .OnUpdate([this] { ++update; })
            .OnStepComplete([this] { ++stepComplete; })
            .OnComplete([this] { ++complete; })
            .OnRewind([this] { ++rewind; })
            .OnKill([this] { ++kill; });
    }
};

} // namespace engine::tween::testing
