#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"

#include <string>

namespace engine {
class UrlOpener;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class ButtonWrapper;

// Marks a button that submits as soon as it is selected.
class AutoSubmitOnSelection : public engine::Cloneable<AutoSubmitOnSelection, engine::Behaviour>,
                              public IUiObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) override {}
};

// Marks the element selected first.
class DefaultSelection : public engine::Cloneable<DefaultSelection, engine::Behaviour>,
                         public IUiObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) override {}
};

// Opens its web link on submit. The link opener admits only http and https
// links and hands them over as one argument, never through a shell.
class OpenUrlButton : public engine::Cloneable<OpenUrlButton, engine::Behaviour>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "OpenUrlButton";

    void Inject(engine::InjectContext& context) override;
    void Init(engine::UrlOpener& opener);
    void Open();

    static void DescribeFields(engine::FieldTable<OpenUrlButton>& fields);

    std::string url;

protected:
    void OnDestroy() override;

private:
    engine::UrlOpener* _opener = nullptr;
    engine::Ref<ButtonWrapper> _button;
};

} // namespace Ostrel
