/*
 * Checks that injection reaches the injectable components on a game object and on its descendants,
 * parents before children. A fixture builds a small object tree and two nested containers. Each
 * Part writes its label and the injecting container's name to a Journal bound in the outer
 * container, and the tests compare that journal with the expected visiting order. One test injects
 * at once; the other queues the tree and leaves the work to Build().
 */
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/GameObjectInjection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::DiContainer;
using engine::GameObject;

struct Journal {
    std::vector<std::string> injected;
};

class Part : public engine::Cloneable<Part, engine::Behaviour>, public engine::IInjectable {
public:
    explicit Part(std::string label = {})
        : label_(std::move(label)) {}
    void Inject(engine::InjectContext& c) override {
        // The journal is bound in "project" alone, so this lookup climbs from "scene" to its
        // parent. The name written is still that of the container doing the injecting, as in "root
        // a from scene".
        c.Resolve<Journal>().injected.push_back(label_ + " from " + c.container().name());
    }

private:
    std::string label_;
};

// Not injectable: left alone.
class Plain : public engine::Cloneable<Plain, engine::Behaviour> {};

struct TreeFixture {
    engine::Runtime runtime;
    std::shared_ptr<DiContainer> project = DiContainer::Create("project");
    std::shared_ptr<DiContainer> scene = DiContainer::Create("scene", project);
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    GameObject* root = nullptr;

    TreeFixture() {
        project->Bind<Journal>().FromInstance(journal);
        root = &runtime.CreateGameObject("Root");
        root->AddComponent<Part>("root a");
        // Stands between two Parts, so the expected order also shows that the walk passes over it
        // and goes on to "root b".
        root->AddComponent<Plain>();
        root->AddComponent<Part>("root b");
        GameObject& left = runtime.CreateGameObject("Left");
        left.transform().SetParent(&root->transform());
        left.AddComponent<Part>("left");
        GameObject& deep = runtime.CreateGameObject("Deep");
        deep.transform().SetParent(&left.transform());
        // The inactive object still appears in the expected journal: being inactive does not
        // exclude it.
        deep.SetActive(false);
        deep.AddComponent<Part>("deep");
        GameObject& right = runtime.CreateGameObject("Right");
        right.transform().SetParent(&root->transform());
        right.AddComponent<Part>("right");
    }
};

TEST(GameObjectInjectionTest, InjectsTheWholeTreeDepthFirstInComponentOrder) {
    TreeFixture f;
    engine::InjectGameObject(*f.scene, *f.root);
    EXPECT_EQ(f.journal->injected,
              (std::vector<std::string>{"root a from scene", "root b from scene", "left from scene",
                                        "deep from scene", "right from scene"}));
}

TEST(GameObjectInjectionTest, QueuedTreeIsInjectedWhenTheContainerIsBuilt) {
    TreeFixture f;
    engine::QueueGameObjectForInject(*f.scene, *f.root);
    EXPECT_TRUE(f.journal->injected.empty());
    f.scene->Build();
    EXPECT_EQ(f.journal->injected.size(), 5u);
}

} // namespace
