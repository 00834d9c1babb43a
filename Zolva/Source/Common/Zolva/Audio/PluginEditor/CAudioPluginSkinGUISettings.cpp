// The editor's two settings dialogs: the current preset's (its own MIDI CC mapping, whether it follows the global
// mapping and the global skin, its skin file) and the global settings (the global mapping, skin file and output
// data refresh rate). Each edits private copies and applies them only on Ok; the tab shown last is kept per mode.

#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"

#include "Zolva/Audio/DSP/Properties/IConstFilterProductInfo.h"
#include "Zolva/Audio/PluginEditor/CPluginSettingsDialog.h"
#include "Zolva/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Zolva/Audio/Plugin/IMIDIController.h"
#include "Zolva/Audio/Plugin/MIDIControl/CConstMIDICCMessageTimerProxy.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSettings.h"
#include "Zolva/Audio/Plugin/MIDIControl/CopyMIDICCSettings.h"
#include "Zolva/Audio/Plugin/Settings/CConstParamsView.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// Runs the two settings dialogs through one shared routine and then writes the accepted values to
// different places. The preset dialog writes to the MIDI controller, the two use-global flags and
// the editor's skin members, while the global dialog writes to the default settings and saves
// them. Both set up their values first, run the dialog in an inner scope and apply afterwards.
// Skin changes come after the mappings because they may load a skin, and the undo snapshot comes
// last so that it covers the whole change.
const char kGlobalSettingsSaveFailedText[] = "Could not save the global settings.";
const char kGlobalSettingsSaveFailedTitle[] = "Error";

// A missing flag reads as false, which means the preset uses its own mapping.
bool ReadUseGlobalFlag(Core::TIValue<bool>* flag)
{
    return flag && flag->GetValue();
}

// Gives the size for a new mapping; a plugin without such parameters gets an empty one.
int SettingsParamCount(IPluginGUIConnections::CaptureParams* params)
{
    return params ? params->GetCount() : 0;
}

// Creates the dialog's window over the editor's view, titles and centres it, restores its stored state, runs it and
// stores its state again; true when it was closed with Ok.
bool RunPluginSettingsDialog(CPluginSettingsDialog& dialog, GUI::IWidget& parent, const char* product,
                                    const char* mode, Serialization::CMemDataObject& state)
{
    // The dialog stays hidden until it is titled, centred and restored, so the user does not see
    // it jump or change tabs.
    dialog.SetVisible(false);
    // A window that could not be created counts as a cancel, and the stored dialog state is left
    // as it was.
    if (!dialog.CreateOn(parent))
        return false;
    Core::CCharString title(product);
    // The space is added only after a product name: "Product" gives "Product Global Settings", and
    // an empty name gives just "Global Settings".
    if (!title.IsEmpty())
        title.Append(" ");
    title.Append(mode);
    dialog.SetTitle(title.GetString());
    dialog.CenterOnScreen();
    dialog.DeSerialize(state);
    dialog.SetVisible(true);
    const bool accepted = dialog.Run();
    // Cleared first, so the new state replaces the old one instead of being added to it. This runs
    // after a cancel too, so the tab is remembered however the dialog was closed.
    state.Clear();
    dialog.Serialize(state);
    return accepted;
}

} // namespace

// Needs the MIDI controller, the message proxy and a created isolation widget, which is the parent
// window when there is no skin window. If one is missing, no dialog is shown.
void CAudioPluginSkinGUI::ShowPresetSettings()
{
    IMIDIController* midi = m_Connections.GetMIDIController();
    if (!midi || !m_pCCMessageProxy || !m_IsolationWidget.IsCreated())
        return;
    CMIDICCSettings inputSettings;
    CMIDICCSettings outputSettings;
    CopyMIDICCSettingValues(inputSettings, midi->GetInputCCSettings());
    CopyMIDICCSettingValues(outputSettings, midi->GetOutputCCSettings());
    Core::TIValue<bool>* inputFlag = m_Connections.GetUseGlobalInputCCSettings();
    Core::TIValue<bool>* outputFlag = m_Connections.GetUseGlobalOutputCCSettings();
    Core::TValue<bool> inputUseGlobal(ReadUseGlobalFlag(inputFlag));
    Core::TValue<bool> outputUseGlobal(ReadUseGlobalFlag(outputFlag));
    Core::TValue<bool> useGlobalSkin(m_UseGlobalSkin);
    DataModel::CCaptureText skinText(m_SkinFilePath.GetString());
    CConstParamsView inputParams(m_Connections.GetInputParams());
    CConstParamsView outputParams(m_Connections.GetOutputParams());

    bool accepted = false;
    {
        // The dialog works on the locals declared above, so they must outlive it, and the inner
        // scope destroys it before the results are applied. The null argument stands for the
        // refresh rate, which belongs to the global dialog only.
        CPluginSettingsDialog dialog(*m_pCCMessageProxy, skinText, inputParams, inputSettings, outputParams,
                                     outputSettings, nullptr, &useGlobalSkin, &inputUseGlobal, &outputUseGlobal);
        const DSP::IConstFilterProductInfo* info = m_Connections.GetProductInfo();
        // The cast gives both arms of the conditional the common type IWidget&.
        GUI::IWidget& parent = m_SkinWindow.IsCreated() ? static_cast<GUI::IWidget&>(m_SkinWindow) : m_IsolationWidget;
        accepted = RunPluginSettingsDialog(dialog, parent, info && info->GetName() ? info->GetName() : "",
                                           "Current Preset Settings", m_PresetSettingsDialogState);
    }
    if (!accepted)
        return;

    IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings();
    // Input and output are decided separately. Without the global flag the edited mapping goes to
    // the controller; with it the global mapping is copied over the preset's, and edits made to
    // the preset's mapping are dropped. If there are no default settings to copy from, the
    // controller keeps what it has.
    if (!inputUseGlobal.GetValue())
        CopyMIDICCSettings(inputSettings, midi->GetInputCCSettings());
    else if (settings)
        settings->GetInputCCSettings(midi->GetInputCCSettings());
    if (!outputUseGlobal.GetValue())
        CopyMIDICCSettings(outputSettings, midi->GetOutputCCSettings());
    else if (settings)
        settings->GetOutputCCSettings(midi->GetOutputCCSettings());
    if (inputFlag)
        inputFlag->SetValue(inputUseGlobal.GetValue());
    if (outputFlag)
        outputFlag->SetValue(outputUseGlobal.GetValue());

    if (useGlobalSkin.GetValue())
    {
        // Set before LoadSkin, which looks up the global file itself when this flag is on.
        m_UseGlobalSkin = true;
        Core::CCharString global;
        // The skin is reloaded only when the global file differs from the one shown, which spares
        // the user a rebuilt window after an unrelated change.
        if (GetGlobalSkinFile(global) && global != m_SkinFilePath && m_SkinWindow.IsCreated())
        {
            m_SkinFilePath = global;
            m_SkinPathUnconfirmed = false;
            LoadSkin();
        }
    }
    else if (m_SkinFilePath != skinText.GetValue() && m_SkinWindow.IsCreated())
        // The user's own choice: it may lie anywhere, and a failure keeps the skin shown before.
        LoadChosenSkin(skinText.GetValue());
    else
        m_UseGlobalSkin = false;

    // Ok marks the preset as changed without comparing old and new values. The snapshot follows
    // the last write, so one undo step takes back mappings, flags and skin together, and listeners
    // are told last, when the state is complete.
    SetChangedSincePresetLoaded(true);
    SaveUndoSnapshot();
    m_StateChangedEvent.Notify();
}

void CAudioPluginSkinGUI::ShowGlobalSettings()
{
    IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings();
    if (!settings || !m_Connections.GetMIDIController() || !m_pCCMessageProxy || !m_IsolationWidget.IsCreated())
        return;
    // The mappings are sized by the parameter counts before the settings fill them.
    CMIDICCSettings inputSettings(SettingsParamCount(m_Connections.GetInputParams()));
    CMIDICCSettings outputSettings(SettingsParamCount(m_Connections.GetOutputParams()));
    settings->GetInputCCSettings(inputSettings);
    settings->GetOutputCCSettings(outputSettings);
    Core::TValue<double> refreshRate(settings->GetOutputRefreshRate());
    Core::CCharString global;
    GetGlobalSkinFile(global);
    DataModel::CCaptureText skinText(global.GetString());
    CConstParamsView inputParams(m_Connections.GetInputParams());
    CConstParamsView outputParams(m_Connections.GetOutputParams());

    bool accepted = false;
    {
        // The refresh rate is passed here, and the three use-global values are null because they
        // belong to a single preset.
        CPluginSettingsDialog dialog(*m_pCCMessageProxy, skinText, inputParams, inputSettings, outputParams,
                                     outputSettings, &refreshRate, nullptr, nullptr, nullptr);
        const DSP::IConstFilterProductInfo* info = m_Connections.GetProductInfo();
        GUI::IWidget& parent = m_SkinWindow.IsCreated() ? static_cast<GUI::IWidget&>(m_SkinWindow) : m_IsolationWidget;
        accepted = RunPluginSettingsDialog(dialog, parent, info && info->GetName() ? info->GetName() : "",
                                           "Global Settings", m_GlobalSettingsDialogState);
    }
    if (!accepted)
        return;

    // The values are set first and saved after, so they hold for the running instance even when
    // the save fails. A failure is shown and logged, but the skin is still updated below.
    settings->SetInputCCSettings(inputSettings);
    settings->SetOutputCCSettings(outputSettings);
    settings->SetSkinFile(skinText.GetValue());
    settings->SetOutputRefreshRate(refreshRate.GetValue());
    if (!settings->Save())
    {
        GUI::ShowErrorMessageBox(GetMessageParent(), kGlobalSettingsSaveFailedText, kGlobalSettingsSaveFailedTitle);
        m_MessageLog.AddMessage(Core::IMessageLog::kError, kGlobalSettingsSaveFailedText, 0);
    }
    // A preset with its own skin is not affected by a new global one. Only this branch marks the
    // preset as changed and saves an undo step, because the other global values are not part of
    // the preset.
    if (m_UseGlobalSkin && m_SkinFilePath != skinText.GetValue() && m_SkinWindow.IsCreated())
    {
        m_SkinFilePath = skinText.GetValue();
        m_SkinPathUnconfirmed = false;
        LoadSkin();
        SetChangedSincePresetLoaded(true);
        SaveUndoSnapshot();
    }
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
