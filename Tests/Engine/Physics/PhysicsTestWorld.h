// A small world for physics tests: one engine instance, objects with
// colliders and bodies made in one call, and a listener that writes down
// every report it gets.
#pragma once

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Collision.h"
#include "Engine/Physics/ContactListener.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

// 50 steps make one second; tests work out expected distances and speeds from this value.
inline constexpr float kStep = 0.02f;

// Every report as "<listener>:<kind>:<other object>", in the order given.
using ReportLog = std::vector<std::string>;

// Writes each report to a log shared with other listeners, then runs an optional hook. Collision
// reports are also kept whole, so tests can look at contacts and bodies once the step is over.
class RecordingListener final : public Cloneable<RecordingListener, Behaviour>, public IContactListener {
public:
    RecordingListener() = default;
    RecordingListener(std::string name, std::shared_ptr<ReportLog> log)
        : name_(std::move(name))
        , log_(std::move(log)) {}

    void OnTriggerEnter(Collider& other) override {
        Write("trigger-enter", other.gameObject().name(), other);
    }
    void OnTriggerStay(Collider& other) override { Write("trigger-stay", other.gameObject().name(), other); }
    void OnTriggerExit(Collider& other) override { Write("trigger-exit", other.gameObject().name(), other); }
    void OnCollisionEnter(const Collision& collision) override {
        // Stored before Write, so that a hook can already read it.
        lastCollision = collision;
        Write("collision-enter", collision.gameObject->name(), *collision.collider);
    }
    void OnCollisionStay(const Collision& collision) override {
        lastCollision = collision;
        Write("collision-stay", collision.gameObject->name(), *collision.collider);
    }
    void OnCollisionExit(const Collision& collision) override {
        lastCollision = collision;
        Write("collision-exit", collision.gameObject->name(), *collision.collider);
    }

    // Runs inside the next reports, after they are written down.
    std::function<void(Collider& other)> onReport;
    // The latest collision report of any kind, exits included; trigger reports leave it as it was.
    Collision lastCollision;

private:
    void Write(const char* kind, const std::string& other, Collider& collider) {
        // The entry goes in before the hook runs, so it survives a hook that throws.
        log_->push_back(name_ + ":" + kind + ":" + other);
        if (onReport)
            onReport(collider);
    }

    std::string name_;
    std::shared_ptr<ReportLog> log_;
};

class PhysicsTestWorld {
public:
    // The sink is added after the members are built, so the counts tests check leave out anything
    // logged while the world was made.
    PhysicsTestWorld() { runtime.log().AddSink(logSink); }

    GameObject& Object(const std::string& name, const glm::vec3& position = glm::vec3(0.0f)) {
        GameObject& object = runtime.CreateGameObject(name);
        // The position is set before any component is added, so colliders and bodies join the
        // world at the right place.
        object.transform().SetPosition(position);
        return object;
    }

    BoxCollider& Box(GameObject& object, const glm::vec3& size, bool trigger = false) {
        auto& box = object.AddComponent<BoxCollider>();
        // Set after the component was added, so on an active object these values reach the
        // simulation at the next step or sync.
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }

    SphereCollider& Sphere(GameObject& object, float radius, bool trigger = false) {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        return sphere;
    }

    RigidBody& Body(GameObject& object, bool kinematic) {
        // A body moves as dynamic or kinematic from the first step after this call.
        auto& body = object.AddComponent<RigidBody>();
        body.isKinematic = kinematic;
        return body;
    }

    RecordingListener& Listen(GameObject& object) {
        // The name is copied now and starts every entry of this listener; all listeners share the
        // one log.
        return object.AddComponent<RecordingListener>(object.name(), reports);
    }

    // Advances physics only. Destruction that waits for the end of a frame needs a call to
    // `runtime.Step`.
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kStep);
    }

    std::shared_ptr<ReportLog> reports = std::make_shared<ReportLog>();
    std::shared_ptr<RecordingLogSink> logSink = std::make_shared<RecordingLogSink>();
    // Must come before `world`, which is looked up from it, and after the sink and the log, which
    // then outlive the engine during teardown.
    Runtime runtime;
    PhysicsWorld& world = PhysicsWorld::Of(runtime);
};

} // namespace engine::test
