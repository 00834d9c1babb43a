// The editor's use of its skin window: the window's state inside the editor state, the window's events and the
// registrations in its model factory.

#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"

#include "Zolva/Audio/PluginEditor/CEditorChangeTracker.h"

#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginActionFactory.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/Model/CAppNamedObjectsMTProxyFactory.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/State/CModelState.h"


namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// Registering and removing must use the same name, or the factory would stay behind in the model
// factory.
const char kLoadPluginActionType[] = "load_plugin_action";
// The skin window's key of its model state.
const char kSkinWindowStateKey[] = "state";

} // namespace

AppEngine::CSkinModelFactory& CAudioPluginSkinGUI::ModelFactory()
{
    return m_SkinWindow.GetSkinLoader().GetElementsHandler().GetModelFactory();
}

// The window gets the addresses of the editor's own commands and of the tracker's, so each call
// needs its DetachWindowListeners before those objects go.
void CAudioPluginSkinGUI::AttachWindowListeners()
{
    m_SkinWindow.GetSkinEventProvider().AddListener(&m_SkinStateRelayCommand);
    m_SkinWindow.GetSkinUI().GetEndCaptureEvent().AddListener(&m_pChangeTracker->GetGestureEndCommand());
    m_SkinWindow.SetRightClickAction(&m_MainMenuAction);
}

// Mirrors AttachWindowListeners entry by entry: a listener added there must also be removed here.
void CAudioPluginSkinGUI::DetachWindowListeners()
{
    m_SkinWindow.GetSkinEventProvider().RemoveListener(&m_SkinStateRelayCommand);
    m_SkinWindow.GetSkinUI().GetEndCaptureEvent().RemoveListener(&m_pChangeTracker->GetGestureEndCommand());
    m_SkinWindow.SetRightClickAction(nullptr);
}

// The factory is handed over as owned, together with pointers to the skin's UI, the change relay
// command and the preferences. The result is kept so that UnregisterPluginAction removes only what
// was really added.
void CAudioPluginSkinGUI::RegisterPluginAction()
{
    m_PluginActionRegistered = RegisterActionFactory(
        kLoadPluginActionType,
        new PluginHost::CLoadAudioPluginActionFactory(&m_SkinWindow.GetSkinUI(), &m_pChangeTracker->GetChangeRelayCommand(),
                                                      m_pPreferences.get()),
        true);
}

// Does nothing when the registration failed or was already undone, so a second call is harmless.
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

// The change tracker asks this to tell a user's gesture in the skin from a value set by the
// program.
bool CAudioPluginSkinGUI::IsSkinCaptured() const
{
    return m_SkinWindow.GetSkinUI().IsCaptured();
}

bool CAudioPluginSkinGUI::WriteSkinState(Serialization::IWriteDataStream& stream, const char* key) const
{
    return stream.WriteObject(key, m_SkinWindow);
}

// The result of the read is dropped: a stream without this key is no error to the callers.
void CAudioPluginSkinGUI::ReadSkinState(const Serialization::IReadDataStream& stream, const char* key)
{
    stream.ReadObject(key, m_SkinWindow);
}

// The GUI thread's counterpart of ReadSkinState, for a state that DeSerializeFrom copied on
// another thread.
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

// Widget factories go through the window's skin loader, while action factories go straight to the
// model factory.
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

// Unlike DisableSkinModel this needs a created window, so a late call after the window closed
// leaves the model disabled.
void CAudioPluginSkinGUI::EnableSkinModel()
{
    Core::CAutoLock lock(m_GUILock);
    if (m_SkinWindow.IsCreated())
        m_SkinWindow.GetSkinUI().GetSkinModel().SetEnabled(true);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
