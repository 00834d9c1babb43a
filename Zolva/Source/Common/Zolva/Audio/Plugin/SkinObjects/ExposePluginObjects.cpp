#include "Zolva/Audio/Plugin/SkinObjects/ExposePluginObjects.h"

#include "Zolva/Audio/Plugin/SkinObjects/CPluginObjectsExposure.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

void ExposePluginObjects(const IPluginGUIConnections* connections, AppEngine::ISkinModel* model,
                         AppEngine::ISkinModelExposure* required, Core::ICommand* inputChanged,
                         Core::ICommand* paramChanged, Core::ICommand* midiInputChanged,
                         Core::ICommand* midiOutputChanged, bool poll)
{
    if (!connections || !model)
        return;
    CPluginObjectsExposure exposure(*connections, *model, required, inputChanged, paramChanged, midiInputChanged,
                                    midiOutputChanged, poll);
    exposure.Run();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
