/*
 * Wires the configuration editor into its scene's container: the asset list goes in as one shared
 * object whose binding is limited to RuntimeConfigEditor, the drawers as several bindings of one
 * interface.
 */
#include "_OstrelCommon/Scripts/RuntimeConfigEditor/RuntimeConfigEditorInstaller.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Di/DiContainer.h"
#include "_OstrelCommon/Scripts/RuntimeConfigEditor/Drawers/TypeDrawers.h"
#include "_OstrelCommon/Scripts/RuntimeConfigEditor/RuntimeConfigEditor.h"

namespace Ostrel::Common {

void RuntimeConfigEditorInstaller::DescribeFields(engine::FieldTable<RuntimeConfigEditorInstaller>& fields) {
    fields.Add("configFiles", &RuntimeConfigEditorInstaller::configFiles);
}

void RuntimeConfigEditorInstaller::InstallBindings(engine::DiContainer& container) {
    // The bound object holds its own copy of the list, so entries added to configFiles afterwards
    // don't reach it.
    container.Bind<RuntimeConfigFiles>()
        .FromInstance(std::make_shared<RuntimeConfigFiles>(RuntimeConfigFiles{configFiles}))
        .WhenInjectedInto<RuntimeConfigEditor>();
    using namespace ConfigEditor;
    // Moving one of these lines changes which drawer gets a field that two of them accept.
    container.Bind<ITypeDrawer>().To<BoolDrawer>().AsSingle();
    container.Bind<ITypeDrawer>().To<PrimitiveDrawer>().AsSingle();
    container.Bind<ITypeDrawer>().To<SerializableObjectDrawer>().AsSingle();
    container.Bind<ITypeDrawer>().To<VectorDrawer>().AsSingle();
    container.Bind<ITypeDrawer>().To<EnumDrawer>().AsSingle();
}

} // namespace Ostrel::Common
