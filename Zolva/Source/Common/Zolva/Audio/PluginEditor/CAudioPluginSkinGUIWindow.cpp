// The editor's use of its skin window: the skin load, the objects it puts into the skin model, the window's state
// inside the editor state, and the window's events.

#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"

#include "Zolva/Audio/PluginEditor/CTempState.h"
#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Audio/Plugin/IAudioPluginModel.h"
#include "Zolva/Audio/Plugin/Model/PluginSkinModel.h"
#include "Zolva/Audio/Plugin/Model/SkinModelSharing.h"
#include "Zolva/Audio/Plugin/SkinObjects/ExposePluginObjects.h"
#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginActionFactory.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"
#include "Zolva/DataModel/TConstCaptureValueWrapper.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/Model/CAppNamedObjectsMTProxyFactory.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/State/CModelState.h"

#include <memory>
#include <string>
#include <vector>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

typedef DataModel::TConstCaptureValueWrapper<CAudioPluginSkinGUI, DataModel::Objects::IConstStringInfo,
                                             DataModel::Objects::CStringInfo, const char*>
    PresetNameString;
typedef DataModel::TConstCaptureValueWrapper<CAudioPluginSkinGUI, DataModel::Objects::IConstParamInfo,
                                             DataModel::Objects::CParamInfo, bool>
    PresetModifiedParam;

const char kPresetNameId[] = "current_preset.name";
const char kPresetModifiedId[] = "current_preset.modified";
const char kLoadPluginActionType[] = "load_plugin_action";
// The skin window's key of its model state.
const char kSkinWindowStateKey[] = "state";

} // namespace

AppEngine::CSkinModelFactory& CAudioPluginSkinGUI::ModelFactory()
{
    return m_SkinWindow.GetSkinLoader().GetElementsHandler().GetModelFactory();
}

void CAudioPluginSkinGUI::AttachWindowListeners()
{
    m_SkinWindow.GetSkinEventProvider().AddListener(&m_SkinStateRelayCommand);
    m_SkinWindow.GetSkinUI().GetEndCaptureEvent().AddListener(&m_GestureEndCommand);
    m_SkinWindow.SetRightClickAction(&m_MainMenuAction);
}

void CAudioPluginSkinGUI::DetachWindowListeners()
{
    m_SkinWindow.GetSkinEventProvider().RemoveListener(&m_SkinStateRelayCommand);
    m_SkinWindow.GetSkinUI().GetEndCaptureEvent().RemoveListener(&m_GestureEndCommand);
    m_SkinWindow.SetRightClickAction(nullptr);
}

void CAudioPluginSkinGUI::RegisterPluginAction()
{
    m_PluginActionRegistered = RegisterActionFactory(
        kLoadPluginActionType,
        new PluginHost::CLoadAudioPluginActionFactory(&m_SkinWindow.GetSkinUI(), &m_ChangeRelayCommand,
                                                      m_pPreferences.get()),
        true);
}

void CAudioPluginSkinGUI::UnregisterPluginAction()
{
    if (!m_PluginActionRegistered)
        return;
    ModelFactory().RemoveCustomActionFactory(kLoadPluginActionType);
    m_PluginActionRegistered = false;
}

void CAudioPluginSkinGUI::ReapplyWindowOpacity()
{
    m_SkinWindow.ReapplyWindowOpacity();
}

bool CAudioPluginSkinGUI::IsSkinCaptured() const
{
    return m_SkinWindow.GetSkinUI().IsCaptured();
}

bool CAudioPluginSkinGUI::WriteSkinState(Serialization::IWriteDataStream& stream, const char* key) const
{
    return stream.WriteObject(key, m_SkinWindow);
}

void CAudioPluginSkinGUI::ReadSkinState(const Serialization::IReadDataStream& stream, const char* key)
{
    stream.ReadObject(key, m_SkinWindow);
}

void CAudioPluginSkinGUI::ApplySkinState(const Serialization::CMemDataObject& skinState, bool incremental)
{
    // The copy holds the window's "state" as the stream had it: a complete stream without one clears the state,
    // an incremental one keeps every value it leaves out.
    AppEngine::CModelState state;
    const bool found = skinState.ReadObject(kSkinWindowStateKey, state);
    if (!found && incremental)
        return;
    m_SkinWindow.ApplyState(state, incremental);
}

bool CAudioPluginSkinGUI::OpenSkin()
{
    m_SkinShown.store(false);
    m_SkinWindow.Destroy();
    ReleaseRegisteredObjects();
    DefineSkinVariables();

    AppEngine::ISkinModelExposure* required = m_SkinWindow.PreParseSkin(m_SkinFilePath.GetString());
    if (!required)
        return false;

    std::vector<AppEngine::ISkinModel*> pluginModels;
    if (IAudioPluginModel* model = m_Connections.GetPluginModel())
        for (AppEngine::ISkinModel* each : {model->GetPluginModel(), model->GetSharedModel(), model->GetGlobalModel()})
            if (each)
                pluginModels.push_back(each);

    struct SExposed
    {
        const char* id;
        DataModel::Objects::IConstAction* action;
    };
    std::vector<SExposed> actions;
    for (const char* id : {"OpenMenu", "OpenPresetsMenu", "DisplayAbout", "OpenManual", "OpenWebsite", "Undo", "Redo"})
        if (DataModel::Objects::IConstAction* action = FindAction(id))
            if (required->Contains(id))
                actions.push_back({id, action});
    if (m_Connections.GetPresetsManager())
        for (const char* id : {"LoadPreset", "SavePreset", "SaveCurrentPreset", "SaveAsDefaultPreset", "NextPreset",
                               "PreviousPreset"})
            if (required->Contains(id))
                actions.push_back({id, FindAction(id)});
    if (required->Contains("ResetPresetMIDISettings"))
        actions.push_back({"ResetPresetMIDISettings", FindAction("ResetPresetMIDISettings")});

    AppEngine::ISkinModel& model = m_SkinWindow.GetSkinUI().GetSkinModel();
    if (required->Contains(kPresetNameId))
    {
        PresetNameString* name =
            new PresetNameString(this, &CAudioPluginSkinGUI::GetCurrentPresetName, &m_PresetNameChangedEvent);
        name->GetDescriptor().SetName("Preset Name");
        name->GetDescriptor().SetDefaultValue("No Name");
        model.AddConnectedConstString(kPresetNameId, name, required, true);
    }
    if (required->Contains(kPresetModifiedId))
    {
        // Maximum 1: a boolean from 0 to 0 leaves its viewers nothing to divide by.
        PresetModifiedParam* modified =
            new PresetModifiedParam(this, &CAudioPluginSkinGUI::IsChangedSincePresetLoaded, &m_ChangedEvent);
        modified->GetDescriptor().SetType(0);
        modified->GetDescriptor().SetName("Preset Modified");
        modified->GetDescriptor().SetMin(0);
        modified->GetDescriptor().SetMax(1);
        modified->GetDescriptor().SetDefaultValue(0);
        model.AddConnectedConstParam(kPresetModifiedId, modified, required, true);
    }

    ExposePluginObjects(&m_Connections, &model, required, &m_StateCheckRequest, &m_MarkChangedRequest,
                        &m_InputUseGlobalOffCommand, &m_OutputUseGlobalOffCommand, m_PollOutputValues);
    for (const SExposed& exposed : actions)
        model.AddAction(exposed.id, exposed.action, required, false);
    CreateControlSetupActions(*required, model);
    for (AppEngine::ISkinModel* each : pluginModels)
        ExposeObjectsToSkinModel(model, *each, required);

    const bool shown = m_SkinWindow.CreateWithSkin(m_IsolationWidget, m_SkinFilePath.GetString(), true);
    m_SkinShown.store(shown);
    return shown;
}

void CAudioPluginSkinGUI::DefineSkinVariables()
{
    Containers::CNamedAttributes& variables = ModelFactory().GetVariables();
    DefinePluginSkinConstants(m_Connections, variables);
    // A skin's scripts come from its own folder or from the skins folders.
    std::vector<std::string> scriptFolders;
    if (const IAudioPluginDataPath* dataPath = m_Connections.GetDataPath())
        for (const char* folder : {dataPath->GetFactorySkinsFolder(), dataPath->GetUserSkinsFolder()})
            if (folder && *folder)
                scriptFolders.push_back(folder);
    ModelFactory().SetScriptFolders(scriptFolders);
    // Then the attributes the owner defined, in their order (a name of the constants is replaced).
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(m_DefinedAttributes.CreateNamesIterator());
    for (names->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext())
        variables.SetValue(names->GetCurrent(), m_DefinedAttributes.GetValue(names->GetCurrent()));
}

double CAudioPluginSkinGUI::GetOpacity() const
{
    return m_SkinWindow.GetWindowOpacity();
}

Core::IEventProvider& CAudioPluginSkinGUI::GetOpacityChangedEvent()
{
    return m_SkinWindow.GetWindowOpacityChangedEvent();
}

bool CAudioPluginSkinGUI::RegisterActionFactory(const char* name, AppEngine::ICustomActionFactory* factory,
                                                bool owned)
{
    return ModelFactory().AddCustomActionFactory(name, factory, owned);
}

bool CAudioPluginSkinGUI::RegisterWidgetFactory(const char* name, AppEngine::ICustomWidgetFactory* factory,
                                                bool owned)
{
    return m_SkinWindow.GetSkinLoader().AddCustomWidgetFactory(name, factory, owned);
}

void CAudioPluginSkinGUI::DisableSkinModel()
{
    Core::CAutoLock lock(m_GUILock);
    m_SkinWindow.GetSkinUI().GetSkinModel().SetEnabled(false);
}

void CAudioPluginSkinGUI::EnableSkinModel()
{
    Core::CAutoLock lock(m_GUILock);
    if (m_SkinWindow.IsCreated())
        m_SkinWindow.GetSkinUI().GetSkinModel().SetEnabled(true);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
