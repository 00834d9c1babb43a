/*
 * Checks that there is both a source and a target for the objects, then leaves the work to a
 * CPluginObjectsExposure that exists only for this call.
 */
#include "Zolva/Audio/Plugin/SkinObjects/ExposePluginObjects.h"

#include "Zolva/Audio/Plugin/SkinObjects/CPluginObjectsExposure.h"
#include "Zolva/Core/Core/IMessageLog.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

void ExposePluginObjects(const IPluginGUIConnections* connections, AppEngine::ISkinModel* model,
                         AppEngine::ISkinModelExposure* required, Core::ICommand* inputChanged,
                         Core::ICommand* paramChanged, Core::ICommand* midiInputChanged,
                         Core::ICommand* midiOutputChanged, bool poll)
{
    // Without a model there is no message log to reach either, so this case returns silently.
    if (!model)
        return;
    const char* refusal = nullptr;
    // Tested in this order, so when both conditions hold only the missing record is reported.
    if (!connections)
        refusal = "The plug-in objects were not exposed: there is no connections record.";
    else if (!model->GetTimerProvider())
        refusal = "The plug-in objects were not exposed: the skin model has no timer provider.";
    if (refusal)
    {
        if (Core::IMessageLog* log = model->GetAllObjects().GetMessageLog())
            log->AddMessage(Core::IMessageLog::kError, refusal, 0);
        return;
    }
    // Both dereferences rely on the checks above.
    CPluginObjectsExposure exposure(*connections, *model, required, inputChanged, paramChanged, midiInputChanged,
                                    midiOutputChanged, poll);
    exposure.Run();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
