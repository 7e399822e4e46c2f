/*
 * Provides a behaviour that reports its lifecycle callbacks, so that tests can compare their
 * order. The overrides pass through Note, which writes the entry and then calls the hook a test
 * may have set. The journal belongs to the test and must outlive the recorder and its clones.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

// Writes "<label>.<callback>" into a shared journal for every callback.
class Recorder : public Cloneable<Recorder, Behaviour> {
public:
    Recorder() = default;
    Recorder(std::vector<std::string>* journal, std::string label, int order = 0)
        : journal_(journal)
        , label_(std::move(label))
        , order_(order) {}

    int ExecutionOrder() const override { return order_; }

    // OnEnable and OnDisable have no hook and are only written down.
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onLateUpdate, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", nullptr); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", nullptr); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    // The entry is written before the hook runs, so whatever the hook triggers is listed after it.
    // Without a journal the hook still runs.
    void Note(const char* what, const std::function<void(Recorder&)>& hook) {
        if (journal_)
            journal_->push_back(label_ + "." + what);
        if (!hook)
            return;
        const auto call = hook; // the hook may replace itself while it runs
        call(*this);
    }

    std::vector<std::string>* journal_ = nullptr;
    std::string label_;
    int order_ = 0;
};

} // namespace engine::testing
