/*
 * Checks a dependency injection container: how bindings are declared, found, turned into objects
 * and released. Containers form a chain, and a lookup goes from the asked container outwards to
 * its parents, never inwards. An object gets its dependencies through an InjectContext, passed
 * either to its constructor or to its Inject method. Bindings are added first, and Build then
 * makes the non-lazy objects, injects the queued ones and runs the Initialize hooks, although
 * Resolve also works before Build. Failures such as a missing, ambiguous or circular binding are
 * reported as DiError.
 */
#include "Engine/Di/DiContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::DiContainer;
using engine::DiError;
using engine::InjectContext;

struct Counter {
    int made = 0;
};

struct IStorage {
    virtual ~IStorage() = default;
    virtual std::string Kind() const = 0;
};
struct IDeviceStorage {
    virtual ~IDeviceStorage() = default;
    virtual int Slots() const = 0;
};
// Two contracts at different offsets of one class.
struct DevicePrefs final : IStorage, IDeviceStorage {
    std::string Kind() const override { return "prefs"; }
    int Slots() const override { return 3; }
};

struct Service {
    // Shared by the tests in this process, so a test that counts objects sets it to 0 first.
    static inline int alive = 0;
    Service() { ++alive; }
    ~Service() { --alive; }
    int value = 7;
};

struct Drawer {
    virtual ~Drawer() = default;
    virtual std::string Name() const = 0;
};
struct BoolDrawer : Drawer {
    std::string Name() const override { return "bool"; }
};
struct EnumDrawer : Drawer {
    std::string Name() const override { return "enum"; }
};
struct VectorDrawer : Drawer {
    std::string Name() const override { return "vector"; }
};

// Built by the container from its context.
struct Consumer {
    // The service is required and its absence throws, while the storage is optional and is null
    // when nothing is bound.
    explicit Consumer(InjectContext& c)
        : service(c.Resolve<Service>())
        , storage(c.TryResolve<IStorage>()) {}
    Service& service;
    IStorage* storage;
};

// Injected through its one injection method after default construction.
struct Injected {
    Service* service = nullptr;
    std::vector<Drawer*> drawers;
    // Counts the calls, so a test can tell an object injected once from one missed or injected
    // twice.
    int injections = 0;
    void Inject(InjectContext& c) {
        service = &c.Resolve<Service>();
        drawers = c.ResolveAll<Drawer>();
        ++injections;
    }
};

struct Startup : engine::IInitializable {
    // Static because the container makes the Startup object itself. It must point to a vector
    // before Initialize runs.
    static inline std::vector<std::string>* log = nullptr;
    void Initialize() override { log->push_back("init"); }
};

class DiContainerTest : public ::testing::Test {
protected:
    // Declaration order matters: each container takes the one above it as its parent, giving the
    // chain scene, boot, project.
    std::shared_ptr<DiContainer> project_ = DiContainer::Create("project");
    std::shared_ptr<DiContainer> boot_ = DiContainer::Create("boot", project_);
    std::shared_ptr<DiContainer> scene_ = DiContainer::Create("scene", boot_);
};

TEST_F(DiContainerTest, InstanceBindingHandsOutTheGivenObject) {
    auto service = std::make_shared<Service>();
    project_->Bind<Service>().FromInstance(service);
    EXPECT_EQ(&scene_->Resolve<Service>(), service.get());
    EXPECT_EQ(&project_->Resolve<Service>(), service.get());
}

TEST_F(DiContainerTest, SingleIsOnePerContainerAndSharedByBindingsOfTheClass) {
    project_->Bind<IStorage>().To<DevicePrefs>().AsSingle();
    project_->Bind<IDeviceStorage>().To<DevicePrefs>().AsSingle();
    auto& storage = project_->Resolve<IStorage>();
    auto& device = project_->Resolve<IDeviceStorage>();
    // The two contracts are separate base parts of the object with different addresses, so both
    // are cast back to the full class before comparing.
    EXPECT_EQ(dynamic_cast<DevicePrefs*>(&storage), dynamic_cast<DevicePrefs*>(&device));
    EXPECT_EQ(&storage, &project_->Resolve<IStorage>());

    // The same binding in another container is another object.
    boot_->Bind<IStorage>().To<DevicePrefs>().AsSingle();
    EXPECT_NE(&boot_->Resolve<IStorage>(), &storage);
}

TEST_F(DiContainerTest, CachedIsOnePerBindingStatement) {
    project_->Bind<IStorage>().To<DevicePrefs>().AsCached().WithId("a");
    project_->Bind<IStorage>().To<DevicePrefs>().AsCached().WithId("b");
    // Two statements bind the same class, and each keeps its own object: repeated lookups of "a"
    // agree, while "a" and "b" differ. AsSingle would share one object between them.
    EXPECT_EQ(&project_->Resolve<IStorage>("a"), &project_->Resolve<IStorage>("a"));
    EXPECT_NE(&project_->Resolve<IStorage>("a"), &project_->Resolve<IStorage>("b"));
}

TEST_F(DiContainerTest, TransientMakesANewObjectEachTime) {
    project_->Bind<Service>().AsTransient();
    EXPECT_NE(&project_->Resolve<Service>(), &project_->Resolve<Service>());
    // Holding the first pointer keeps that object alive, so the second cannot be placed at the
    // same address.
    auto shared = project_->ResolveShared<Service>();
    EXPECT_NE(shared, project_->ResolveShared<Service>());
}

TEST_F(DiContainerTest, OneObjectUnderSeveralContracts) {
    // One statement covers both contracts, so a single object answers to either of them.
    project_->Bind<IStorage, IDeviceStorage>().To<DevicePrefs>().AsSingle();
    auto& storage = project_->Resolve<IStorage>();
    auto& device = project_->Resolve<IDeviceStorage>();
    EXPECT_EQ(storage.Kind(), "prefs");
    EXPECT_EQ(device.Slots(), 3);
    EXPECT_EQ(dynamic_cast<DevicePrefs*>(&storage), dynamic_cast<DevicePrefs*>(&device));
}

TEST_F(DiContainerTest, ByIdIsFoundOnlyUnderItsId) {
    project_->Bind<IStorage>().WithId("LocalStorageProvider").To<DevicePrefs>().AsCached();
    EXPECT_EQ(project_->Resolve<IStorage>("LocalStorageProvider").Kind(), "prefs");
    // A lookup without an id does not fall back to a binding that has one, and a different id does
    // not match either.
    EXPECT_EQ(project_->TryResolve<IStorage>(), nullptr);
    EXPECT_EQ(project_->TryResolve<IStorage>("Other"), nullptr);
}

TEST_F(DiContainerTest, BindingForOneConsumerIsSeenOnlyByIt) {
    project_->Bind<Service>().AsSingle().WhenInjectedInto<Consumer>();
    project_->Bind<Consumer>().AsTransient();
    EXPECT_EQ(project_->Resolve<Consumer>().service.value, 7);
    // A direct request has no consumer, so the binding reserved for Consumer stays hidden from it.
    EXPECT_EQ(project_->TryResolve<Service>(), nullptr);

    project_->Bind<Injected>().AsTransient();
    // Injected requires a Service too, but it is not the consumer named in the binding, so
    // resolving it throws.
    EXPECT_THROW(project_->Resolve<Injected>(), DiError);
}

TEST_F(DiContainerTest, ConsumerBindingWinsOverAGeneralOne) {
    auto general = std::make_shared<Service>();
    auto special = std::make_shared<Service>();
    special->value = 99;
    scene_->Bind<Service>().FromInstance(general);
    scene_->Bind<Service>().FromInstance(special).WhenInjectedInto<Consumer>();
    scene_->Bind<Consumer>().AsTransient();
    // Both bindings match here, yet this is not ambiguous: the one naming the consumer is
    // preferred to the general one.
    EXPECT_EQ(scene_->Resolve<Consumer>().service.value, 99);
    EXPECT_EQ(&scene_->Resolve<Service>(), general.get());
}

TEST_F(DiContainerTest, NonLazyIsMadeWhenBuiltAndHooksRunAfterwards) {
    std::vector<std::string> log;
    Startup::log = &log;
    Service::alive = 0;
    project_->Bind<Service>().AsSingle().NonLazy();
    // Binding under IInitializable as well gives Build a hook to call. The log holds one entry, so
    // Initialize ran once.
    project_->Bind<Startup, engine::IInitializable>().To<Startup>().AsSingle().NonLazy();
    project_->Bind<Counter>().AsSingle();
    // Declaring a binding makes nothing, not even a NonLazy one; the object appears during Build.
    EXPECT_EQ(Service::alive, 0);
    EXPECT_TRUE(log.empty());
    project_->Build();
    EXPECT_EQ(Service::alive, 1);
    EXPECT_EQ(log, std::vector<std::string>{"init"});
    // A container can be built only once.
    EXPECT_THROW(project_->Build(), DiError);
}

TEST_F(DiContainerTest, ChildSeesParentsAndNearestBindingWins) {
    auto outer = std::make_shared<Service>();
    auto inner = std::make_shared<Service>();
    project_->Bind<Service>().FromInstance(outer);
    EXPECT_EQ(&scene_->Resolve<Service>(), outer.get());
    boot_->Bind<Service>().FromInstance(inner);
    // The boot binding hides the project one from the scene, while the project still sees its own
    // because lookups never go down to children.
    EXPECT_EQ(&scene_->Resolve<Service>(), inner.get());
    EXPECT_EQ(&project_->Resolve<Service>(), outer.get());
}

TEST_F(DiContainerTest, SingleOfAParentIsMadeAndInjectedByTheParent) {
    project_->Bind<Consumer>().AsSingle();
    boot_->Bind<Service>().AsSingle();
    // The consumer lives in the project container, which cannot see the boot container's service.
    EXPECT_THROW(scene_->Resolve<Consumer>(), DiError);
    project_->Bind<Service>().AsSingle();
    // The earlier failure is not remembered, so the consumer can be made now. It gets the
    // project's service, although the boot container's is nearer to the scene that asked.
    EXPECT_EQ(&scene_->Resolve<Consumer>().service, &project_->Resolve<Service>());
}

TEST_F(DiContainerTest, MissingBindingThrowsAClearError) {
    try {
        scene_->Resolve<Service>("Main");
        FAIL() << "expected DiError";
    } catch (const DiError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Service"), std::string::npos) << message;
        EXPECT_NE(message.find("\"Main\""), std::string::npos) << message;
        // The message lists the containers searched, starting from the one that was asked.
        EXPECT_NE(message.find("'scene' -> 'boot' -> 'project'"), std::string::npos) << message;
    }
}

TEST_F(DiContainerTest, MissingDependencyNamesItsConsumer) {
    project_->Bind<Consumer>().AsTransient();
    try {
        project_->Resolve<Consumer>();
        FAIL() << "expected DiError";
    } catch (const DiError& error) {
        EXPECT_NE(std::string(error.what()).find("required by "), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("Consumer"), std::string::npos) << error.what();
    }
}

TEST_F(DiContainerTest, AmbiguousBindingThrows) {
    project_->Bind<Drawer>().To<BoolDrawer>().AsSingle();
    project_->Bind<Drawer>().To<EnumDrawer>().AsSingle();
    // Two bindings in one container match equally well, and the container throws instead of
    // picking the first or the last.
    EXPECT_THROW(project_->Resolve<Drawer>(), DiError);
}

TEST_F(DiContainerTest, OptionalResolveGivesNullAndBuildsNothing) {
    EXPECT_EQ(scene_->TryResolve<Service>(), nullptr);
    project_->Bind<Consumer>().AsTransient();
    project_->Bind<Service>().AsSingle();
    // The consumer is still made when its optional storage has no binding; the pointer is simply
    // null.
    EXPECT_EQ(project_->Resolve<Consumer>().storage, nullptr);
}

TEST_F(DiContainerTest, ResolveAllRunsOuterContainersFirstInBindingOrder) {
    project_->Bind<Drawer>().To<BoolDrawer>().AsSingle();
    project_->Bind<Drawer>().To<EnumDrawer>().AsSingle();
    boot_->Bind<Drawer>().To<VectorDrawer>().AsSingle();
    scene_->Bind<Drawer>().To<EnumDrawer>().AsTransient();
    std::vector<std::string> names;
    for (Drawer* drawer : scene_->ResolveAll<Drawer>())
        names.push_back(drawer->Name());
    // The project gives "bool" and "enum", boot adds "vector", and the scene's own "enum" comes
    // last. The same class bound in two containers is listed twice.
    EXPECT_EQ(names, (std::vector<std::string>{"bool", "enum", "vector", "enum"}));
    EXPECT_EQ(boot_->ResolveAll<Drawer>().size(), 3u);
    // Having no bindings gives an empty list here, where Resolve would throw.
    EXPECT_TRUE(scene_->ResolveAll<Service>().empty());
}

TEST_F(DiContainerTest, InjectionMethodReceivesItsDependencies) {
    project_->Bind<Service>().AsSingle();
    project_->Bind<Drawer>().To<BoolDrawer>().AsSingle();
    scene_->Bind<Drawer>().To<VectorDrawer>().AsSingle();
    Injected object;
    // The object belongs to the caller; the container only fills it in, and it need not be built
    // for that.
    scene_->Inject(object);
    EXPECT_EQ(object.service, &project_->Resolve<Service>());
    ASSERT_EQ(object.drawers.size(), 2u);
    // The project's drawer takes index 0, because outer containers come first, and the scene's
    // takes index 1.
    EXPECT_EQ(object.drawers[1]->Name(), "vector");
}

TEST_F(DiContainerTest, QueuedObjectsAreInjectedWhenTheContainerIsBuilt) {
    Injected early;
    // Queuing only notes the object. Its dependencies are looked up during Build, so bindings may
    // still follow.
    scene_->QueueForInject(early);
    scene_->Bind<Service>().AsSingle(); // bound after the object was queued
    scene_->Bind<Drawer>().To<BoolDrawer>().AsSingle();
    EXPECT_EQ(early.injections, 0);
    scene_->Build();
    EXPECT_EQ(early.injections, 1);
    EXPECT_EQ(early.drawers.size(), 1u);

    Injected late;
    scene_->QueueForInject(late); // built: injected at once
    EXPECT_EQ(late.injections, 1);
}

// Queues a child from its own injection method and expects it injected by then.
struct Parent {
    Injected child;
    bool childReadyInInject = false;
    void Inject(InjectContext& c) {
        // This runs while the container is still building, so the child must be injected before
        // the call returns, not left for a later pass.
        c.container().QueueForInject(child);
        childReadyInInject = child.injections == 1;
    }
};

TEST_F(DiContainerTest, ObjectQueuedWhileBuildingIsInjectedAtOnce) {
    Parent parent;
    scene_->QueueForInject(parent);
    scene_->Bind<Service>().AsSingle();
    EXPECT_TRUE(scene_->isInstalling());
    scene_->Build();
    EXPECT_FALSE(scene_->isInstalling());
    EXPECT_TRUE(scene_->isBuilt());
    EXPECT_TRUE(parent.childReadyInInject);
    EXPECT_EQ(parent.child.injections, 1);
}

TEST_F(DiContainerTest, LazyResolvesOnFirstUse) {
    // The context is a temporary that is gone after this statement, so the handle has to work
    // without it. The type passed in names the consumer the lookup is made for.
    auto lazy = InjectContext(*scene_, typeid(Injected)).ResolveLazy<Service>();
    EXPECT_FALSE(lazy.IsResolved());
    project_->Bind<Service>().AsSingle(); // may be bound after the lazy handle was taken
    EXPECT_EQ(lazy->value, 7);
    EXPECT_TRUE(lazy.IsResolved());
    EXPECT_EQ(&*lazy, &project_->Resolve<Service>());
}

TEST_F(DiContainerTest, LazyAfterItsContainerIsGoneThrows) {
    auto lonely = DiContainer::Create("lonely");
    lonely->Bind<Service>().AsSingle();
    auto lazy = InjectContext(*lonely, typeid(Injected)).ResolveLazy<Service>();
    // This drops the last owner. The handle does not keep the container alive, so a later Get
    // throws instead of reaching a destroyed object.
    lonely.reset();
    EXPECT_THROW(lazy.Get(), DiError);
}

struct CycleA;
struct CycleB {
    // Only declared here, because its body resolves CycleA, which must be a complete type by then.
    explicit CycleB(InjectContext& c);
};
struct CycleA {
    explicit CycleA(InjectContext& c) { c.Resolve<CycleB>(); }
};
CycleB::CycleB(InjectContext& c) {
    c.Resolve<CycleA>();
}

TEST_F(DiContainerTest, CircularDependencyThrowsInsteadOfRecursing) {
    project_->Bind<CycleA>().AsSingle();
    project_->Bind<CycleB>().AsSingle();
    // Making CycleA asks for CycleB, whose constructor asks for the unfinished CycleA again. The
    // container notices this instead of recursing without end.
    EXPECT_THROW(project_->Resolve<CycleA>(), DiError);
    // A failed make leaves nothing half-made behind: the error repeats.
    EXPECT_THROW(project_->Resolve<CycleA>(), DiError);
}

TEST_F(DiContainerTest, ContainerReleasesWhatItMade) {
    Service::alive = 0;
    {
        auto c = DiContainer::Create("short");
        c->Bind<Service>().AsSingle();
        c->Bind<Service>().AsTransient().WithId("t");
        c->Resolve<Service>();
        c->Resolve<Service>("t");
        // One single and one transient object are alive. The transient one counts too, because the
        // container keeps it until it goes away itself.
        EXPECT_EQ(Service::alive, 2);
    }
    EXPECT_EQ(Service::alive, 0);
}

} // namespace

namespace {

// A chain of services, each given the one before it; the journal records the
// order they go away in and whether the one each was given was still there.
std::vector<std::string> gChainJournal;
// Indexed by the link's number, so its 8 entries fit Link<0> to Link<7>; a longer chain needs a
// larger vector.
std::vector<bool> gChainAlive(8, false);

template <int N>
struct Link {
    // Resolving the previous link first means that link is complete before this one is marked
    // alive. The constexpr test ends the chain at 0, so Link<-1> is never instantiated.
    explicit Link(InjectContext& c) {
        if constexpr (N > 0)
            c.Resolve<Link<N - 1>>();
        gChainAlive[N] = true;
    }
    ~Link() {
        gChainAlive[N] = false;
        const bool dependencyAlive = N == 0 || gChainAlive[N - 1];
        // An exclamation mark shows a wrong order: if link 4 went before link 5, the entry for 5
        // would read "5!".
        gChainJournal.push_back(std::to_string(N) + (dependencyAlive ? "" : "!"));
    }
};

// Objects made by a container go away in reverse order of making, whatever
// the order of the bindings or the kind of binding.
TEST(DiContainerRelease, MadeObjectsGoAwayBeforeWhatTheyWereGiven) {
    // The journal is a global, so old entries are dropped before the run.
    gChainJournal.clear();
    {
        auto container = DiContainer::Create("chain");
        // Bindings run from 7 down to 0 and mix AsSingle with AsCached, so neither binding order
        // nor kind matches the order of making.
        container->Bind<Link<7>>().AsSingle();
        container->Bind<Link<6>>().AsCached();
        container->Bind<Link<5>>().AsSingle();
        container->Bind<Link<4>>().AsSingle();
        container->Bind<Link<3>>().AsCached();
        container->Bind<Link<2>>().AsSingle();
        container->Bind<Link<1>>().AsSingle();
        container->Bind<Link<0>>().AsCached();
        // This one call makes the whole chain: each constructor waits for the link before it, so 0
        // is finished first and 7 last.
        container->Resolve<Link<7>>();
    }
    // Read after the scope has closed and the container has released its objects. Reverse order of
    // making gives 7 down to 0, with no entry marked.
    EXPECT_EQ(gChainJournal, (std::vector<std::string>{"7", "6", "5", "4", "3", "2", "1", "0"}));
}

} // namespace
