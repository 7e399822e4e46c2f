#pragma once

#include "Engine/Core/SceneId.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The state of one asynchronous scene load or unload, shared by the
// requester and the scene manager. It finishes on a later frame, done or
// failed with a message; callbacks given to Then run when it finishes (at
// once when it already has).
class SceneOperation {
public:
    enum class Status { Pending, Done, Failed };

    SceneOperation() = default;

    const std::string& sceneName() const { return state_->scene; }
    Status status() const { return state_->status; }
    bool isPending() const { return state_->status == Status::Pending; }
    bool isDone() const { return state_->status == Status::Done; }
    bool isFailed() const { return state_->status == Status::Failed; }
    const std::string& error() const { return state_->error; }
    SceneId scene() const { return state_->id; }

    void Then(std::function<void(const SceneOperation&)> callback) const {
        if (state_->status != Status::Pending)
            callback(*this);
        else
            state_->callbacks.push_back(std::move(callback));
    }

private:
    friend class SceneManager;
    struct State {
        std::string scene;
        Status status = Status::Pending;
        std::string error;
        SceneId id;
        std::vector<std::function<void(const SceneOperation&)>> callbacks;
    };
    explicit SceneOperation(std::string scene)
        : state_(std::make_shared<State>()) {
        state_->scene = std::move(scene);
    }
    void Finish(Status status, std::string error, SceneId id) const {
        state_->status = status;
        state_->error = std::move(error);
        state_->id = id;
        auto callbacks = std::move(state_->callbacks);
        state_->callbacks.clear();
        for (auto& callback : callbacks)
            callback(*this);
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace engine
