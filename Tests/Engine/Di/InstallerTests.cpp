/*
 * Checks that installers can carry data, install other installers and look up bindings while they
 * run. The first test passes a list of names from an installer's field through Settings to a
 * service that resolves it; the second reads a binding of the parent container during
 * installation.
 */
#include "Engine/Di/DiContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::DiContainer;
using engine::InjectContext;
using engine::Installer;

struct Settings {
    std::vector<std::string> names;
};

struct ListService {
    explicit ListService(InjectContext& c)
        : settings(c.Resolve<Settings>()) {}
    // A reference to the resolved object, not a copy, so the Settings must outlive this service.
    Settings& settings;
};

struct SavesInstaller : Installer {
    void InstallBindings(DiContainer& c) override { c.Bind<ListService>().AsSingle().NonLazy(); }
};

// An installer with a data field that installs another installer.
struct PreBootInstaller : Installer {
    std::vector<std::string> configs;
    void InstallBindings(DiContainer& c) override {
        // The list is copied here, so configs has to be filled before Install() is called; a later
        // change would not reach the Settings.
        c.Bind<Settings>().FromInstance(std::make_shared<Settings>(Settings{configs}));
        c.Install<SavesInstaller>();
    }
};

TEST(InstallerTest, InstallerWithDataInstallsAnotherInstaller) {
    auto project = DiContainer::Create("project");
    PreBootInstaller installer;
    installer.configs = {"Units", "Ship"};
    project->Install(installer);
    project->Build();
    EXPECT_EQ(project->Resolve<ListService>().settings.names, (std::vector<std::string>{"Units", "Ship"}));
}

TEST(InstallerTest, InstallerCanResolveOptionalDependenciesWhileInstalling) {
    auto project = DiContainer::Create("project");
    auto scene = DiContainer::Create("scene", project);
    struct Provider {
        std::string group = "B";
    };
    project->Bind<Provider>().AsSingle();
    struct SelectorInstaller : Installer {
        std::string chosen;
        void InstallBindings(DiContainer& c) override {
            // Provider is bound in the parent, and neither container has been built yet. The
            // lookup still finds it, so chosen becomes "B" and not "Default".
            auto* provider = c.TryResolve<Provider>();
            chosen = provider ? provider->group : "Default";
        }
    };
    auto& installer = scene->Install<SelectorInstaller>();
    EXPECT_EQ(installer.chosen, "B");
}

} // namespace
