// Sample values for the row probes: distinct per seed, of every field type the
// component table uses, and a comparison that says what "stored" means per kind
// (values compare equal, shared objects are the very same object, callbacks are
// the callback that was passed).
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneId.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tween.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Combat/AttackData.h"
#include "Sources/Features/Follow/FollowParams.h"
#include "Sources/Features/Input/InputTypes.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Physics/PhysicsTypes.h"
#include "Sources/Features/Resources/ResourceTypes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Collects failed checks of one probe.
class ProbeReport {
public:
    // The text stays empty as long as every check passes. Failed checks "a" and "b" give "a, b",
    // with the separator added only from the second failure on.
    void Check(bool ok, const char* what) {
        if (!ok) {
            text_ += text_.empty() ? what : std::string(", ") + what;
        }
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// These traits recognise a whole template family, which std::is_same cannot do without naming the
// element type.
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {};

// Make produces a sample for a type and seed, and Same decides whether a stored value is the one
// that was given. Callbacks made here point back to this object and to lastCallback_, so they must
// not be called after it is gone.
class ProbeSamples {
public:
    // refSource gives a live engine object per seed (for weak-handle fields);
    // without one, weak-handle samples are null handles.
    using RefSource = std::function<engine::GameObject&(int seed)>;

    // The contexts are held by reference and must outlive the samples. Leaving out refSource
    // stores an empty function, which MakeRef tests for.
    ProbeSamples(Contexts& contexts, RefSource refSource = {})
        : contexts_(contexts)
        , refSource_(std::move(refSource)) {}

    // The branches are tried from the top at compile time, and their order matters: bool is also
    // an integral type and would otherwise become 1000 + seed, which is true for nearly every
    // seed.
    template <class T>
    T Make(int seed) {
        if constexpr (std::is_same_v<T, bool>) {
            // Only the parity counts, so seeds 1 and 2 differ but seeds 2 and 4 give the same
            // value.
            return seed % 2 == 0;
        } else if constexpr (std::is_enum_v<T>) {
            // The result need not be a named enumerator; it only has to be stored and compared.
            return static_cast<T>(seed);
        } else if constexpr (std::is_integral_v<T>) {
            // The offset keeps samples away from the zero of an untouched field: seed 3 gives
            // 1003.
            return static_cast<T>(1000 + seed);
        } else if constexpr (std::is_floating_point_v<T>) {
            // A quarter is exact in binary, so for small seeds the value can be compared with ==.
            return static_cast<T>(seed) + static_cast<T>(0.25);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return "sample " + std::to_string(seed);
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            return {static_cast<float>(seed), static_cast<float>(seed + 1)};
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            return {static_cast<float>(seed), static_cast<float>(seed + 1), static_cast<float>(seed + 2)};
        } else if constexpr (std::is_same_v<T, glm::quat>) {
            // The constructor takes w first, so the seed lands in x. The result is not a unit
            // rotation and serves for comparison only.
            return glm::quat(1.0f, static_cast<float>(seed), 0.0f, 0.0f);
        } else if constexpr (std::is_same_v<T, std::function<void()>>) {
            // Functions have no equality, so the callback leaves its seed in lastCallback_ for
            // Same to read.
            return [this, seed] { lastCallback_ = seed; };
        } else if constexpr (std::is_same_v<T, GameEntity*>) {
            // Each call adds a real entity to the context, whatever the seed, which raises that
            // context's entity count.
            return contexts_.game().CreateEntity();
        } else if constexpr (std::is_same_v<T, UiEntity*>) {
            return contexts_.ui().CreateEntity();
        } else if constexpr (IsSharedPtr<T>::value) {
            return SharedToken<typename T::element_type>();
        } else if constexpr (IsRef<T>::value) {
            return MakeRef<T>(seed);
        } else {
            // The null pointer is never read; its type selects the MakeStruct overload. A new
            // struct type among the fields needs its own overload, or this branch does not
            // compile.
            return MakeStruct(seed, static_cast<T*>(nullptr));
        }
    }

    template <class T>
    bool Same(const T& stored, const T& given) {
        if constexpr (std::is_same_v<T, std::function<void()>>) {
            // An empty function never counts as stored, not even against another empty one, and
            // calling it would throw.
            if (!stored || !given) {
                return false;
            }
            // Resetting to -1 before each call exposes a function that does nothing: with seed 4,
            // given leaves 4, while such a stored callback leaves -1. A seed of -1 would defeat
            // this.
            lastCallback_ = -1;
            given();
            const int expected = lastCallback_;
            lastCallback_ = -1;
            stored();
            return lastCallback_ == expected;
        } else if constexpr (IsRef<T>::value) {
            return stored.handle() == given.handle();
        } else {
            return stored == given;
        }
    }

private:
    // A distinct object per call, standing for a shared reference. The probes
    // compare such references by identity only and never look inside.
    template <class T>
    std::shared_ptr<T> SharedToken() {
        // The returned pointer shares ownership of this small block but carries its address as a
        // T*. The deleter therefore frees the block and never runs a destructor of T.
        auto anchor = std::make_shared<std::max_align_t>();
        // Keeping every block alive prevents its address from being reused, which would make two
        // different tokens compare equal.
        anchors_.push_back(anchor);
        // Never dereferenced: only the address is compared.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
        return std::shared_ptr<T>(anchor, reinterpret_cast<T*>(anchor.get()));
    }

    template <class TRef>
    TRef MakeRef(int seed) {
        if (!refSource_) {
            return {};
        }
        engine::GameObject& object = refSource_(seed);
        using Target = std::remove_pointer_t<decltype(std::declval<TRef>().Get())>;
        // The target type is read from what Get() returns. A GameObject handle needs only the
        // object, a Transform handle also the transform's address, and other handles get a live
        // owner with a null target.
        if constexpr (std::is_same_v<Target, engine::GameObject>) {
            return TRef(&object);
        } else if constexpr (std::is_same_v<Target, engine::Transform>) {
            return TRef(object, &object.transform());
        } else {
            return TRef(object, static_cast<Target*>(nullptr));
        }
    }

    // Each overload uses its second parameter only for selection.
    engine::SceneId MakeStruct(int seed, engine::SceneId*) { return {seed}; }
    // A tween handle is only stored and compared; a default handle stands for one.
    engine::tween::Tween MakeStruct(int, engine::tween::Tween*) { return {}; }
    // The two flags are always opposite, so swapped arguments show up for any seed.
    Ostrel::ActionInput MakeStruct(int seed, Ostrel::ActionInput*) { return {seed % 2 == 0, seed % 2 != 0}; }
    Ostrel::InputPressDetails MakeStruct(int seed, Ostrel::InputPressDetails*) {
        const float f = static_cast<float>(seed);
        // Seed 3 gives {3, 1}, {3, 2}, 3.5 and false. The fixed 1 and 2 tell the two leading pairs
        // apart if they are swapped.
        return {{f, 1.0f}, {f, 2.0f}, f + 0.5f, seed % 2 == 0};
    }
    Ostrel::InputReleaseDetails MakeStruct(int seed, Ostrel::InputReleaseDetails*) {
        const float f = static_cast<float>(seed);
        return {{f, 3.0f}, {f, 4.0f}, f + 0.75f};
    }
    Ostrel::Resource MakeStruct(int seed, Ostrel::Resource*) {
        return {Ostrel::ResourceType::SoftCurrency, seed};
    }
    Ostrel::PhysicsSnapshot MakeStruct(int seed, Ostrel::PhysicsSnapshot*) {
        const float f = static_cast<float>(seed);
        return {f + 0.5f, {f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, f, 0.0f)};
    }
    Ostrel::LevelDescriptor MakeStruct(int seed, Ostrel::LevelDescriptor*) {
        // The three references are new on each call, so two descriptors from the same seed do not
        // share them. The numbers run on from the seed, 5, 6, 7 for seed 5, to reveal mixed-up
        // fields.
        return {SharedToken<Ostrel::ZoneList>(),
                SharedToken<Ostrel::ZoneConfig>(),
                SharedToken<Ostrel::LevelConfig>(),
                seed,
                seed + 1,
                seed + 2};
    }
    Ostrel::FollowParams MakeStruct(int seed, Ostrel::FollowParams*) {
        // Fields not assigned here keep the defaults of the struct.
        Ostrel::FollowParams params;
        params.target = MakeRef<engine::Ref<engine::Transform>>(seed);
        params.copyPosition = true;
        params.copyScale = seed % 2 == 0;
        params.positionOffset = {static_cast<float>(seed), 0.0f, 1.0f};
        return params;
    }
    Ostrel::AttackData MakeStruct(int seed, Ostrel::AttackData*) {
        Ostrel::AttackData data;
        // Seed 5 gives 5, 6 and 7, so source, target and damage cannot be confused unnoticed.
        data.sourceID = seed;
        data.targetID = seed + 1;
        data.damage = seed + 2;
        data.projectileTemplate = MakeRef<engine::Ref<engine::GameObject>>(seed);
        data.projectileSpeed = static_cast<float>(seed) + 0.5f;
        data.finishOffset = {0.0f, static_cast<float>(seed), 0.0f};
        return data;
    }

    Contexts& contexts_;
    RefSource refSource_;
    // A shared_ptr<void> can hold blocks of any type, since the deleter is fixed when the block is
    // created.
    std::vector<std::shared_ptr<void>> anchors_;
    // -1 means that no callback has run since the last reset.
    int lastCallback_ = -1;
};
