// Records the notices a group sends, as "added 48", "removed 48", "updated 48".
#pragma once

#include "Engine/Ecs/Group.h"

#include <string>
#include <vector>

// Observes one group from construction to destruction and appends a line of text for each notice,
// in order of arrival. The group may be destroyed first: its last notice clears the pointer, and
// the destructor then leaves the group alone.
class NoticeRecorder : public ecs::IGroupObserver {
public:
    explicit NoticeRecorder(ecs::GroupBase& group)
        : group_(&group) {
        group.AddObserver(*this);
    }
    // A copy would never have been registered, yet its destructor would try to remove it. Deleting
    // the copy operations also rules out moves.
    NoticeRecorder(const NoticeRecorder&) = delete;
    NoticeRecorder& operator=(const NoticeRecorder&) = delete;
    ~NoticeRecorder() override {
        if (group_ != nullptr) {
            group_->RemoveObserver(*this);
        }
    }

    std::vector<std::string> notices;

    void OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int index, ecs::IComponent*) override {
        notices.push_back("added " + std::to_string(index));
    }
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int index, ecs::IComponent*) override {
        notices.push_back("removed " + std::to_string(index));
    }
    void OnEntityUpdated(ecs::GroupBase&, ecs::Entity&, int index, ecs::IComponent*,
                         ecs::IComponent*) override {
        notices.push_back("updated " + std::to_string(index));
    }
    void OnGroupDestroyed(ecs::GroupBase&) override { group_ = nullptr; }

private:
    ecs::GroupBase* group_;
};
