/*
 * Loads and switches the skin of a plug-in editor. Every load ends in OpenSkin, which tears down
 * the old skin, defines the variables, pre-parses the file, fills the skin model with the objects
 * the file requires and then creates the window. LoadSkin and the menu commands put the wanted
 * file into m_Choice first, because OpenSkin takes its path from there, and they try other files
 * when it fails. The actions made for one skin stay in m_RegisteredObjects until the next load or
 * the destructor.
 */
#include "Zolva/Audio/PluginEditor/CEditorSkinLoader.h"

#include "Zolva/Audio/DSP/Properties/IConstFilterProductInfo.h"
#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Zolva/Audio/Plugin/IAudioPluginModel.h"
#include "Zolva/Audio/Plugin/IMIDIController.h"
#include "Zolva/Audio/Plugin/MIDIControl/CConstMIDICCMessageTimerProxy.h"
#include "Zolva/Audio/Plugin/Model/PluginSkinModel.h"
#include "Zolva/Audio/Plugin/Model/SkinModelSharing.h"
#include "Zolva/Audio/Plugin/SkinObjects/ExposePluginObjects.h"
#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"
#include "Zolva/Audio/PluginEditor/CEditorChangeTracker.h"
#include "Zolva/Audio/PluginEditor/CControlSetupAction.h"
#include "Zolva/Audio/PluginEditor/CEditorPresets.h"
#include "Zolva/Audio/PluginEditor/CMIDIAutomSetupCommand.h"
#include "Zolva/Audio/PluginEditor/CTempState.h"
#include "Zolva/Audio/PluginEditor/CPluginModelObjectsFilter.h"
#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginActionFactory.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/System/CDirectoryWalker.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/OpenWithApplication.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"
#include "Zolva/DataModel/TConstCaptureValueWrapper.h"
#include "Zolva/GUI/Dialogs/CFileOpenDialog.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/GUI/Menus/CMenu.h"
#include "Zolva/GUI/Menus/CPopupMenu.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/GUI/CGUISkinAboutDialog.h"
#include "Zolva/SkinEngine/GUI/CSkinUIFactory.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/Model/CAppNamedObjectsMTProxyFactory.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/ISkinModelExposure.h"
#include "Zolva/SkinEngine/State/CModelState.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

const char kSkinLoadFailedText[] = "Could not load skin. Please choose a valid skin file or cancel.";
const char kGlobalSkinText[] = "Loading global skin.";
const char kGlobalSkinFailedText[] = "Could not load global skin. Loading factory default skin instead.";
const char kFactorySkinFailedText[] = "Could not load factory default skin. Please reinstall the software.";
const char kSkinErrorTitle[] = "Error";
const char kSkinInformationTitle[] = "Information";
const char kSkinFilter[] = "Skin Files (*.xml)";
const char kSkinPattern[] = "*.xml";
const char kUnconfirmedSkinTitle[] = "Load a skin from outside the skins folders?";
const char kUnconfirmedSkinText[] =
    "This state uses a skin that is not in a skins folder. Skins can run scripts and load plug-ins: load it only "
    "if you trust it.";
// The confirmation box's buttons: the first (the default) keeps the global skin.
const int kUnconfirmedSkinLoadButton = 1;


// The required set cannot be listed: the indices up to this bound are looked for, those past the parameters
// reported.
const int kMaxControlSetupIndex = 1024;

// "Show_" + "dsp.input" or "dsp.output" + the index in decimal + "_ControlSetup".
Core::CCharString MakeControlSetupId(const char* direction, int index)
{
    // Sixteen characters hold any 32-bit index with its sign and terminator (at most 12). For
    // "dsp.input" and 3 the result is "Show_dsp.input3_ControlSetup"; the id must match the skin's
    // spelling exactly, because it is looked up as a whole string.
    char number[16];
    std::snprintf(number, sizeof number, "%d", index);
    Core::CCharString id("Show_");
    id.Append(direction);
    id.Append(number);
    id.Append("_ControlSetup");
    return id;
}


// Both wrapper types below are built from the editor, one of its getters and the event that
// announces a new value, so the skin reads the editor's current value and no second copy has to be
// kept in step here.
typedef DataModel::TConstCaptureValueWrapper<CAudioPluginSkinGUI, DataModel::Objects::IConstStringInfo,
                                             DataModel::Objects::CStringInfo, const char*>
    PresetNameString;
typedef DataModel::TConstCaptureValueWrapper<CAudioPluginSkinGUI, DataModel::Objects::IConstParamInfo,
                                             DataModel::Objects::CParamInfo, bool>
    PresetModifiedParam;

// A skin gets these two objects only by requiring exactly these ids, so renaming one cuts off the
// skins that use it.
const char kPresetNameId[] = "current_preset.name";
const char kPresetModifiedId[] = "current_preset.modified";
const char kChosenSkinFailedText[] = "Could not load skin file. The skin shown before is kept.";
const char kChosenSkinFailedTitle[] = "Error";

} // namespace

CEditorSkinLoader::CEditorSkinLoader(CAudioPluginSkinGUI& editor) : m_Editor(editor)
{
}

CEditorSkinLoader::~CEditorSkinLoader()
{
    ReleaseRegisteredObjects();
}

void CEditorSkinLoader::DefineAttribute(const char* name, const char* value)
{
    // A null or empty name is ignored and a null value is stored as an empty string. The attribute
    // reaches the skin variables at the next OpenSkin, through DefineSkinVariables; a skin already
    // open is not touched.
    if (name && *name)
        m_DefinedAttributes.SetValue(name, value ? value : "");
}

bool CEditorSkinLoader::LoadSkin()
{
    // An editor without a path of its own follows the global skin too. The file is asked for anew
    // at each load, so a global skin changed since the last load is picked up, and no confirmation
    // is needed for it.
    if (m_Choice.path.IsEmpty() || m_Choice.useGlobal)
    {
        Core::CCharString global;
        if (GetGlobalSkinFile(global))
            m_Choice.path = global;
        m_Choice.useGlobal = true;
        m_Choice.unconfirmed = false;
    }
    // Has to come before OpenSkin: when the user refuses, it rewrites m_Choice, and OpenSkin reads
    // the path from there. The result is not needed, since the load goes on either way.
    ConfirmSkinPath();
    if (OpenSkin())
        return true;

    ReportSkinFailure(kSkinLoadFailedText, kSkinErrorTitle, m_Choice.path.GetString());
    bool loaded = ChooseSkinFile();
    // Only a skin the user chose becomes the global skin, never one the fallback reached.
    const bool chosen = loaded;
    // Skipped when the editor already follows the global skin, because the first attempt was made
    // for it; the chain then goes from the cancelled dialog straight to the factory skin. The path
    // is set again below, since a cancelled dialog can leave the last failed file in
    // m_Choice.path.
    if (!loaded && !m_Choice.useGlobal)
    {
        m_Choice.useGlobal = true;
        GUI::ShowInfoMessageBox(m_Editor.GetMessageParent(), kGlobalSkinText, kSkinInformationTitle);
        m_Editor.GetMessageLog().AddMessage(Core::IMessageLog::kInfo, kGlobalSkinText, 0);
        Core::CCharString global;
        if (GetGlobalSkinFile(global))
            m_Choice.path = global;
        loaded = OpenSkin();
        if (!loaded)
            ReportSkinFailure(kGlobalSkinFailedText, kSkinErrorTitle, m_Choice.path.GetString());
    }
    if (!loaded)
    {
        Core::CCharString factory;
        if (GetFactorySkinFile(factory))
            m_Choice.path = factory;
        loaded = OpenSkin();
        if (!loaded)
            ReportSkinFailure(kFactorySkinFailedText, kSkinErrorTitle, m_Choice.path.GetString());
    }
    // Example: the global skin a.xml fails and the user picks b.xml, so b.xml is stored as the new
    // global skin. When the editor had a skin of its own, useGlobal is still false after a
    // successful choice and the settings stay as they are. The comparison saves a write when the
    // same file was picked again.
    if (loaded && chosen && m_Choice.useGlobal)
    {
        IAudioPluginDefaultSettings* settings = m_Editor.GetConnections().GetDefaultSettings();
        Core::CCharString global;
        if (settings && GetGlobalSkinFile(global) && global != m_Choice.path)
        {
            settings->SetSkinFile(m_Choice.path.GetString());
            settings->Save();
        }
    }
    return loaded;
}

bool CEditorSkinLoader::ChooseSkinFile()
{
    // A copy, because each round of the loop overwrites m_Choice.path with the file just picked.
    // Every dialog therefore starts at the file set before the first one, not at the one that
    // failed.
    const Core::CCharString remembered = m_Choice.path;
    for (;;)
    {
        GUI::Dialogs::CFileOpenDialog dialog;
        dialog.SetTitle(m_Choice.useGlobal ? "Choose global skin" : "Choose skin for current preset");
        dialog.SetFilter(kSkinFilter, kSkinPattern);
        if (!remembered.IsEmpty() && System::CFilePath::FileExists(remembered.GetString()))
            dialog.SetInitialFile(remembered.GetString());
        char* path = nullptr;
        // Cancelling is the only way out without a skin. m_Choice.path then still names the last
        // file that failed, or is unchanged if none was picked; LoadSkinFileDialog tells the two
        // cases apart by this.
        if (!dialog.Show(nullptr, path))
            return false;
        m_Choice.path.Attach(path);
        // Picking the file by hand counts as the user's agreement, so no confirmation box follows
        // for it.
        m_Choice.unconfirmed = false;
        if (OpenSkin())
            return true;
        ReportSkinFailure(kSkinLoadFailedText, kSkinErrorTitle, m_Choice.path.GetString());
    }
}

bool CEditorSkinLoader::ConfirmSkinPath()
{
    if (!m_Choice.unconfirmed || m_Choice.useGlobal)
    {
        m_Choice.unconfirmed = false;
        return true;
    }
    GUI::SMessageBoxDescription box;
    box.m_pTitle = kUnconfirmedSkinTitle;
    Core::CCharString text(kUnconfirmedSkinText);
    text.Append("\n\n");
    text.Append(m_Choice.path);
    // The box gets only a pointer, so it is taken after the last Append, and the text has to live
    // until ShowMessageBox has returned.
    box.m_pText = text.GetString();
    box.m_Buttons[0] = "Use Global Skin";
    box.m_Buttons[1] = "Load Skin";
    box.m_ButtonCount = 2;
    box.m_Kind = 3;
    // Cleared before the answer is known, so the question is asked once for a path, whatever the
    // user decides.
    m_Choice.unconfirmed = false;
    // The constant is the index of "Load Skin" in m_Buttons. Any other result counts as a refusal,
    // so a new button must not move this one without changing the constant.
    if (GUI::ShowMessageBox(&box) == kUnconfirmedSkinLoadButton)
        return true;

    Core::CCharString entry("Refused to load a skin outside the skins folders: ");
    entry.Append(m_Choice.path);
    m_Editor.GetMessageLog().AddMessage(Core::IMessageLog::kWarning, entry.GetString(), 0);
    m_Choice.useGlobal = true;
    Core::CCharString global;
    if (GetGlobalSkinFile(global))
        m_Choice.path = global;
    return false;
}

void CEditorSkinLoader::ReportSkinFailure(const char* text, const char* title, const char* file)
{
    GUI::ShowErrorMessageBox(m_Editor.GetMessageParent(), text, title);
    Core::CCharString entry(text);
    entry.Append(" File: ");
    entry.Append(file && *file ? file : "(none)");
    // The reason is whatever the skin window holds at this moment, so callers report a failed load
    // before they start the next OpenSkin. A full entry reads: the text, " File: " with the path
    // or "(none)", then " Reason: " with the reason if there is one.
    const Core::CCharString& reason = m_Editor.GetSkinWindow().GetLoadFailure();
    if (!reason.IsEmpty())
    {
        entry.Append(" Reason: ");
        entry.Append(reason);
    }
    m_Editor.GetMessageLog().AddMessage(Core::IMessageLog::kError, entry.GetString(), 0);
}

void CEditorSkinLoader::CreateControlSetupActions(AppEngine::ISkinModelExposure& required,
                                                    AppEngine::ISkinModel& model)
{
    // The commands made below take the message proxy by reference, so without it, or without a
    // controller, no control setup action can be built.
    IMIDIController* controller = m_Editor.GetConnections().GetMIDIController();
    if (!controller || !m_Editor.GetCCMessageProxy())
        return;
    // One row for each direction, so that inputs and outputs go through the same loop; they differ
    // only in the id prefix, the settings, the parameters, the use-global value and the output
    // flag.
    const struct
    {
        const char* direction;
        Containers::IVector<IMIDICCSetting>& settings;
        IPluginGUIConnections::CaptureParams* params;
        Core::TIValue<bool>* useGlobal;
        bool output;
    } directions[] = {{"dsp.input", controller->GetInputCCSettings(), m_Editor.GetConnections().GetInputParams(),
                       m_Editor.GetConnections().GetUseGlobalInputCCSettings(), false},
                      {"dsp.output", controller->GetOutputCCSettings(), m_Editor.GetConnections().GetOutputParams(),
                       m_Editor.GetConnections().GetUseGlobalOutputCCSettings(), true}};
    for (const auto& direction : directions)
    {
        // A setting without its parameter has nothing to describe it: the smaller count counts.
        const int count = std::min(direction.settings.GetCount(), direction.params ? direction.params->GetCount() : 0);
        for (int i = 0; i < kMaxControlSetupIndex; ++i)
        {
            const Core::CCharString id = MakeControlSetupId(direction.direction, i);
            if (!required.Contains(id.GetString()))
                continue;
            // This check also guards the GetItem calls below, including the case of null params,
            // where count is 0. With 8 settings and 5 parameters count is 5: a skin that requires
            // index 6 gets a warning in the log and no action, and the loop goes on to the next
            // index.
            if (i >= count)
            {
                Core::CCharString message(id);
                message.Append(": Unknown parameter index, no control setup action.");
                m_Editor.GetMessageLog().AddMessage(Core::IMessageLog::kWarning, message.GetString(), 0);
                continue;
            }
            CAudioPluginSkinGUI::CMIDIAutomSetupCommand* command = new CAudioPluginSkinGUI::CMIDIAutomSetupCommand(
                m_Editor.GetSkinWindow(), direction.settings.GetItem(i), *m_Editor.GetCCMessageProxy(),
                direction.params->GetItem(i).GetInfo(), m_Editor.GetSkinWindow().GetSkinUI(), direction.useGlobal,
                direction.output, &m_Editor.GetChangeTracker().GetChangeRelayCommand());
            CControlSetupAction* action = new CControlSetupAction(command);
            // The list owns the action from here on, and the model only gets its address. The
            // command is not registered itself; it is handed to the action.
            m_RegisteredObjects.push_back(action);
            model.AddAction(id.GetString(), action, &required, false);
        }
    }
}

bool CEditorSkinLoader::OpenSkin()
{
    // The window goes before the registered objects, because the old skin's model was given their
    // addresses; deleting them first would leave a live skin pointing at freed actions. The
    // variables are defined before the pre-parse, so they are in place when the file is read.
    m_Editor.SetSkinShown(false);
    m_Editor.GetSkinWindow().Destroy();
    ReleaseRegisteredObjects();
    DefineSkinVariables();

    // The pre-parse yields the ids the skin requires, which decide what is exposed below. On
    // failure the previous window is already gone, so a caller that wants the old skin back has to
    // open it again.
    AppEngine::ISkinModelExposure* required = m_Editor.GetSkinWindow().PreParseSkin(m_Choice.path.GetString());
    if (!required)
        return false;

    std::vector<AppEngine::ISkinModel*> pluginModels;
    if (IAudioPluginModel* model = m_Editor.GetConnections().GetPluginModel())
        for (AppEngine::ISkinModel* each : {model->GetPluginModel(), model->GetSharedModel(), model->GetGlobalModel()})
            if (each)
                pluginModels.push_back(each);

    struct SExposed
    {
        const char* id;
        DataModel::Objects::IConstAction* action;
    };
    // The entries keep bare pointers to their ids; that works because the ids are string literals.
    // Menu commands the editor does not have are left out, and the preset commands are looked up
    // only when there is a presets manager.
    std::vector<SExposed> actions;
    for (const char* id : {"OpenMenu", "OpenPresetsMenu", "DisplayAbout", "OpenManual", "OpenWebsite", "Undo", "Redo"})
        if (DataModel::Objects::IConstAction* action = m_Editor.FindAction(id))
            if (required->Contains(id))
                actions.push_back({id, action});
    if (m_Editor.GetConnections().GetPresetsManager())
        for (const char* id : {"LoadPreset", "SavePreset", "SaveCurrentPreset", "SaveAsDefaultPreset", "NextPreset",
                               "PreviousPreset"})
            if (required->Contains(id))
                actions.push_back({id, m_Editor.FindAction(id)});
    if (required->Contains("ResetPresetMIDISettings"))
        actions.push_back({"ResetPresetMIDISettings", m_Editor.FindAction("ResetPresetMIDISettings")});

    // The model belongs to the skin UI and is filled from here to the end of the function, before
    // the window is created with it.
    AppEngine::ISkinModel& model = m_Editor.GetSkinWindow().GetSkinUI().GetSkinModel();
    if (required->Contains(kPresetNameId))
    {
        PresetNameString* name =
            new PresetNameString(&m_Editor, &CAudioPluginSkinGUI::GetCurrentPresetName, &m_Editor.GetPresets().GetPresetNameChangedEvent());
        name->GetDescriptor().SetName("Preset Name");
        name->GetDescriptor().SetDefaultValue("No Name");
        model.AddConnectedConstString(kPresetNameId, name, required, true);
    }
    if (required->Contains(kPresetModifiedId))
    {
        // Maximum 1: a boolean from 0 to 0 leaves its viewers nothing to divide by.
        PresetModifiedParam* modified =
            new PresetModifiedParam(&m_Editor, &CAudioPluginSkinGUI::IsChangedSincePresetLoaded, &m_Editor.GetChangeTracker().GetChangedEvent());
        modified->GetDescriptor().SetType(0);
        modified->GetDescriptor().SetName("Preset Modified");
        modified->GetDescriptor().SetMin(0);
        modified->GetDescriptor().SetMax(1);
        modified->GetDescriptor().SetDefaultValue(0);
        model.AddConnectedConstParam(kPresetModifiedId, modified, required, true);
    }

    ExposePluginObjects(&m_Editor.GetConnections(), &model, required, &m_Editor.GetChangeTracker().GetStateCheckRequest(), &m_Editor.GetChangeTracker().GetMarkChangedRequest(),
                        &m_Editor.GetInputUseGlobalOffCommand(), &m_Editor.GetOutputUseGlobalOffCommand(), m_Editor.IsPollingOutputValues());
    for (const SExposed& exposed : actions)
        model.AddAction(exposed.id, exposed.action, required, false);
    CreateControlSetupActions(*required, model);
    // Built after the editor's own objects were added, so the model it is given already holds them
    // when the plug-in's models are exposed through it. It has to outlive the loop, which passes
    // its address.
    CPluginModelObjectsFilter pluginModelObjects(*required, model);
    for (AppEngine::ISkinModel* each : pluginModels)
        ExposeObjectsToSkinModel(model, *each, &pluginModelObjects);

    // Comes last, because the objects the skin requires must be in the model when the window is
    // built. The path is the one that was pre-parsed.
    const bool shown = m_Editor.GetSkinWindow().CreateWithSkin(m_Editor.GetIsolationWidget(), m_Choice.path.GetString(), true);
    m_Editor.SetSkinShown(shown);
    return shown;
}

void CEditorSkinLoader::DefineSkinVariables()
{
    Containers::CNamedAttributes& variables = m_Editor.ModelFactory().GetVariables();
    DefinePluginSkinConstants(m_Editor.GetConnections(), variables);
    // A skin's scripts come from its own folder or from the skins folders.
    std::vector<std::string> scriptFolders;
    // The factory folder comes before the user folder, and null or empty ones are left out.
    // Without a data path the list is empty but still set, so folders from an earlier load do not
    // linger.
    if (const IAudioPluginDataPath* dataPath = m_Editor.GetConnections().GetDataPath())
        for (const char* folder : {dataPath->GetFactorySkinsFolder(), dataPath->GetUserSkinsFolder()})
            if (folder && *folder)
                scriptFolders.push_back(folder);
    m_Editor.ModelFactory().SetScriptFolders(scriptFolders);
    // Then the attributes the owner defined, in their order (a name of the constants is replaced).
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(m_DefinedAttributes.CreateNamesIterator());
    for (names->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext())
        variables.SetValue(names->GetCurrent(), m_DefinedAttributes.GetValue(names->GetCurrent()));
}

bool CEditorSkinLoader::GetGlobalSkinFile(Core::CCharString& path) const
{
    IAudioPluginDefaultSettings* settings = m_Editor.GetConnections().GetDefaultSettings();
    if (!settings)
        return false;
    // The settings hand out an array that the caller frees with delete[]. A null file gives an
    // empty path and still returns true, so true means that settings exist, not that a skin file
    // is named.
    char* file = nullptr;
    settings->GetSkinFile(file);
    path.Assign(file ? file : "");
    delete[] file;
    return true;
}

bool CEditorSkinLoader::GetFactorySkinFile(Core::CCharString& path) const
{
    IAudioPluginDefaultSettings* settings = m_Editor.GetConnections().GetDefaultSettings();
    if (!settings)
        return false;
    // Same contract as GetGlobalSkinFile: the array is freed here, and a null file becomes an
    // empty path with a true result.
    char* file = nullptr;
    settings->GetDefaultSkinFile(file);
    path.Assign(file ? file : "");
    delete[] file;
    return true;
}

void CEditorSkinLoader::ReleaseRegisteredObjects()
{
    // The member is emptied before the first delete, so a destructor that led back here would find
    // nothing to delete twice. A second call without a load in between does nothing.
    std::vector<Core::IDestroy*> objects;
    objects.swap(m_RegisteredObjects);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        delete *it;
}

// ---- Skin commands of the main menu ----

bool CEditorSkinLoader::LoadChosenSkin(const char* path)
{
    const Core::CCharString previousPath = m_Choice.path;
    const bool previousGlobal = m_Choice.useGlobal;
    // Copied before m_Choice.path is assigned, since the caller's pointer may point into that very
    // string. The copy also names the right file in the failure report.
    const Core::CCharString chosen(path ? path : "");
    m_Choice.path = chosen;
    m_Choice.useGlobal = false;
    m_Choice.unconfirmed = false;
    if (OpenSkin())
        return true;

    ReportSkinFailure(kChosenSkinFailedText, kChosenSkinFailedTitle, chosen.GetString());
    m_Choice.path = previousPath;
    m_Choice.useGlobal = previousGlobal;
    // The skin shown before comes back; should it fail now, the whole fallback chain runs.
    if (!OpenSkin())
        LoadSkin();
    // False even when the previous skin is back, so SelectSkinFile records no change for a choice
    // that failed.
    return false;
}

void CEditorSkinLoader::RecordSkinChange(const Core::C2DPoint& windowPosition)
{
    // OpenSkin destroyed the old window, so the new one is moved to the position the caller read
    // before the load. The undo snapshot comes last, after the position and the changed flag are
    // set.
    m_Editor.GetSkinWindow().SetPosition(windowPosition);
    m_Editor.GetChangeTracker().SetChangedSincePresetLoaded(true);
    m_Editor.GetChangeTracker().SaveUndoSnapshot();
}

void CEditorSkinLoader::SelectSkinFile(const char* path)
{
    if (!path || !*path || !m_Editor.GetIsolationWidget().IsCreated())
        return;
    // Read before the load, because OpenSkin destroys the window that has this position.
    const Core::C2DPoint position = m_Editor.GetSkinWindow().GetPosition();
    if (LoadChosenSkin(path))
        RecordSkinChange(position);
}

void CEditorSkinLoader::LoadSkinFileDialog()
{
    if (!m_Editor.GetIsolationWidget().IsCreated())
        return;
    const Core::CCharString previousPath = m_Choice.path;
    const bool previousGlobal = m_Choice.useGlobal;
    const Core::C2DPoint position = m_Editor.GetSkinWindow().GetPosition();
    // Makes the dialog ask for the current preset's skin instead of the global one.
    m_Choice.useGlobal = false;
    const bool loaded = ChooseSkinFile();
    // Example: a.xml is shown, the user picks b.xml, it fails, and the user cancels. The path is
    // now b.xml and the old window is gone, so a.xml is opened again. If the user cancels at once,
    // the path is unchanged, the window was never touched and no reload is needed.
    if (!loaded && m_Choice.path != previousPath)
    {
        // A chosen file failed and the user then cancelled: the skin shown before comes back.
        m_Choice.path = previousPath;
        m_Choice.useGlobal = previousGlobal;
        if (!OpenSkin())
            LoadSkin();
    }
    // Also covers the immediate cancel, where the block above is skipped and the flag still has
    // the value set for the dialog.
    m_Choice.useGlobal = loaded ? false : previousGlobal;
    if (loaded)
        RecordSkinChange(position);
}

void CEditorSkinLoader::UseGlobalSkin()
{
    if (m_Choice.useGlobal)
        return;
    m_Choice.useGlobal = true;
    Core::CCharString global;
    // When the editor already shows the global file, only the flag changes and nothing is
    // reloaded.
    if (!GetGlobalSkinFile(global) || global == m_Choice.path)
        return;
    m_Choice.path = global;
    m_Choice.unconfirmed = false;
    // Without a created view there is nothing to show yet; the choice is kept in m_Choice for the
    // next load.
    if (m_Editor.GetIsolationWidget().IsCreated())
        LoadSkin();
    m_Editor.GetChangeTracker().SetChangedSincePresetLoaded(true);
    m_Editor.GetChangeTracker().SaveUndoSnapshot();
}

void CEditorSkinLoader::SaveAsGlobalSkin()
{
    IAudioPluginDefaultSettings* settings = m_Editor.GetConnections().GetDefaultSettings();
    if (!settings)
        return;
    // Has to read useGlobal before the next line sets it: an editor that had a skin of its own now
    // follows the global one, which differs from what its preset loaded.
    m_Editor.GetChangeTracker().SetChangedSincePresetLoaded(!m_Choice.useGlobal);
    m_Choice.useGlobal = true;
    Core::CCharString global;
    // The result can be ignored, since the settings were checked above. The comparison then avoids
    // saving a file that is already the global skin.
    GetGlobalSkinFile(global);
    if (global != m_Choice.path)
    {
        settings->SetSkinFile(m_Choice.path.GetString());
        settings->Save();
    }
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
