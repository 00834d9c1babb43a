// The editor's control setup actions: one per parameter whose setup the skin uses.

#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"

#include "Zolva/Audio/PluginEditor/CControlSetupAction.h"
#include "Zolva/Audio/PluginEditor/CMIDIAutomSetupCommand.h"
#include "Zolva/Audio/Plugin/IMIDIController.h"
#include "Zolva/Audio/Plugin/MIDIControl/CConstMIDICCMessageTimerProxy.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/ISkinModelExposure.h"

#include <algorithm>
#include <cstdio>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// The required set cannot be listed: the indices up to this bound are looked for, those past the parameters
// reported.
const int kMaxControlSetupIndex = 1024;

// "Show_" + "dsp.input" or "dsp.output" + the index in decimal + "_ControlSetup".
Core::CCharString MakeControlSetupId(const char* direction, int index)
{
    char number[16];
    std::snprintf(number, sizeof number, "%d", index);
    Core::CCharString id("Show_");
    id.Append(direction);
    id.Append(number);
    id.Append("_ControlSetup");
    return id;
}

} // namespace

void CAudioPluginSkinGUI::CreateControlSetupActions(AppEngine::ISkinModelExposure& required,
                                                    AppEngine::ISkinModel& model)
{
    IMIDIController* controller = m_Connections.GetMIDIController();
    if (!controller || !m_pCCMessageProxy)
        return;
    const struct
    {
        const char* direction;
        Containers::IVector<IMIDICCSetting>& settings;
        IPluginGUIConnections::CaptureParams* params;
        Core::TIValue<bool>* useGlobal;
        bool output;
    } directions[] = {{"dsp.input", controller->GetInputCCSettings(), m_Connections.GetInputParams(),
                       m_Connections.GetUseGlobalInputCCSettings(), false},
                      {"dsp.output", controller->GetOutputCCSettings(), m_Connections.GetOutputParams(),
                       m_Connections.GetUseGlobalOutputCCSettings(), true}};
    for (const auto& direction : directions)
    {
        // A setting without its parameter has nothing to describe it: the smaller count counts.
        const int count = std::min(direction.settings.GetCount(), direction.params ? direction.params->GetCount() : 0);
        for (int i = 0; i < kMaxControlSetupIndex; ++i)
        {
            const Core::CCharString id = MakeControlSetupId(direction.direction, i);
            if (!required.Contains(id.GetString()))
                continue;
            if (i >= count)
            {
                Core::CCharString message(id);
                message.Append(": Unknown parameter index, no control setup action.");
                m_MessageLog.AddMessage(Core::IMessageLog::kWarning, message.GetString(), 0);
                continue;
            }
            CMIDIAutomSetupCommand* command = new CMIDIAutomSetupCommand(
                m_SkinWindow, direction.settings.GetItem(i), *m_pCCMessageProxy,
                direction.params->GetItem(i).GetInfo(), m_SkinWindow.GetSkinUI(), direction.useGlobal,
                direction.output, &m_ChangeRelayCommand);
            CControlSetupAction* action = new CControlSetupAction(command);
            m_RegisteredObjects.push_back(action);
            model.AddAction(id.GetString(), action, &required, false);
        }
    }
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
