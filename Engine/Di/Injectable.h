#pragma once

#include <concepts>

namespace engine {

class InjectContext;

// An object whose dependencies are filled by a container. Each injectable has
// exactly one injection method that asks its context for what it needs:
//
//   void Inject(engine::InjectContext& c) override {
//     Init(c.Resolve<Contexts>(), c.Resolve<TimerService>());
//   }
//
// Objects reached only through a base pointer (components of a scene object)
// implement this interface; plain classes may instead provide a non-virtual
// `Inject(InjectContext&)` member with the same meaning.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(InjectContext& context) = 0;
};

// A start-up hook: `Initialize` runs once, when the container that holds its
// non-lazy binding has been built.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

template <typename T>
concept HasInjectMethod = requires(T& object, InjectContext& context) {
    object.Inject(context);
};

} // namespace engine
