/*
 * Keeps one plug-in editor window in step with the shell's show, position and alive parameters, in
 * both directions. Parameter changes show, destroy or move the window, while closing or moving the
 * window writes the parameters. To stop such a write from coming back as a new command, the code
 * lowers m_ShowEditorGuard or takes listeners off around it. Connect and Disconnect attach and
 * detach the listeners on the bound objects; those on the window come and go with the window. The
 * editor shown is the plug-in's own or a cached generic one.
 */
#include "Zolva/Audio/PluginHost/Shell/CShellEditorControl.h"

#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/PluginHost/PropertyValue/CHostedPluginKind.h"
#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Audio/PluginHost/Shell/Windows/CGenericPluginEditorFactory.h"
#include "Zolva/Audio/PluginHost/Shell/Windows/CPluginEditorWindow.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"
#include "Zolva/GUI/Mac/NativeHandleFacade.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// While m_ShowEditorGuard is true, changes of the show parameter are acted on;
// WriteShowEditorParam lowers it for its own writes.
CShellEditorControl::CShellEditorControl(CLoadAudioPluginAction& shell)
    : m_Shell(shell), m_pGenericEditor(nullptr), m_pGenericEditorFactory(nullptr), m_ShowEditorGuard(true),
      m_WindowMovedListening(false), m_PositionListening(false),
      m_AliveChangedCommand(this, &CShellEditorControl::OnAliveChanged),
      m_ShowEditorChangedCommand(this, &CShellEditorControl::OnShowEditorChanged),
      m_PositionChangedCommand(this, &CShellEditorControl::PlaceEditorWindow),
      m_RootWidgetMovedCommand(this, &CShellEditorControl::OnRootWidgetMovedToWindow),
      m_EditorWindowClosedCommand(this, &CShellEditorControl::OnEditorWindowClosed),
      m_EditorWindowMovedCommand(this, &CShellEditorControl::OnEditorWindowMoved)
{
}

CShellEditorControl::~CShellEditorControl()
{
    // This frees the window and the generic editor only. The listeners on the bound parameters and
    // the root widget are taken off by Disconnect.
    DeleteAll();
}

void CShellEditorControl::DeleteAll()
{
    if (m_pEditorWindow)
    {
        m_pEditorWindow->GetCloseRequestEvent().RemoveListener(&m_EditorWindowClosedCommand);
        if (m_WindowMovedListening)
            m_pEditorWindow->GetBoundsChangedEvent().RemoveListener(&m_EditorWindowMovedCommand);
        m_WindowMovedListening = false;
        m_pEditorWindow.reset();
    }
    // The generic editor goes after the window, because the window may still be displaying it.
    DeleteGenericEditor();
}

void CShellEditorControl::Connect()
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    if (bound.pAliveParam)
        bound.pAliveParam->GetValueChangedEvent().AddListener(m_AliveChangedCommand);
    if (bound.pShowEditorParam)
        bound.pShowEditorParam->GetValueChangedEvent().AddListener(m_ShowEditorChangedCommand);
    AddPositionListeners();
    if (bound.pRootWidget)
        bound.pRootWidget->GetWindowChangedEvent().AddListener(m_RootWidgetMovedCommand);
}

// The bindings are read again here, so this has to run while they still name the objects that
// Connect attached to.
void CShellEditorControl::Disconnect()
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    if (bound.pRootWidget)
        bound.pRootWidget->GetWindowChangedEvent().RemoveListener(&m_RootWidgetMovedCommand);
    if (bound.pAliveParam)
        bound.pAliveParam->GetValueChangedEvent().RemoveListener(&m_AliveChangedCommand);
    if (bound.pShowEditorParam)
        bound.pShowEditorParam->GetValueChangedEvent().RemoveListener(&m_ShowEditorChangedCommand);
    RemovePositionListeners();
}

// Called with replaced set when another plug-in takes over. The window is then kept and only
// emptied, so that it no longer refers to the leaving plug-in's editor.
void CShellEditorControl::OnPluginLeaving(bool replaced)
{
    if (!m_pEditorWindow)
        return;
    if (replaced)
    {
        m_pEditorWindow->SetEditor(nullptr, nullptr, nullptr);
        return;
    }
    // The plug-in goes: so do its window and the window's stored place.
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    // The window is deleted before the positions are reset. Otherwise each reset would reach
    // PlaceEditorWindow through the position listeners and centre a window that is about to
    // vanish.
    DeleteEditorWindow();
    CLoadAudioPluginAction::SetInGesture(bound.pEditorHPositionParam, kNoEditorPosition);
    CLoadAudioPluginAction::SetInGesture(bound.pEditorVPositionParam, kNoEditorPosition);
    WriteShowEditorParam(0.0, true);
}

// Shows the new plug-in's editor if the old one was shown. If not, a leftover window is destroyed
// on screen, but its object stays for the next ShowEditor.
void CShellEditorControl::OnPluginLoaded(bool editorWasShown)
{
    if (editorWasShown && m_Shell.GetRootWidget())
        ShowEditor();
    else if (m_pEditorWindow)
        m_pEditorWindow->Destroy();
}

void CShellEditorControl::UpdateTitlePrefix()
{
    if (m_pEditorWindow)
        m_pEditorWindow->SetTitlePrefix(GetEditorTitlePrefix().c_str());
}

void CShellEditorControl::DeleteGenericEditor()
{
    if (!m_pGenericEditor)
        return;
    // The editor is given back to the factory that created it. Both pointers are set and cleared
    // together, so a non-null editor implies a non-null factory.
    m_pGenericEditorFactory->DeleteEditor(m_pGenericEditor);
    m_pGenericEditor = nullptr;
    m_pGenericEditorFactory = nullptr;
}

bool CShellEditorControl::IsEditorWindowOpen() const
{
    // The window object can outlive its on-screen window after Destroy, so a non-null pointer
    // alone does not mean that it is open.
    return m_pEditorWindow && m_pEditorWindow->IsCreated();
}

bool CShellEditorControl::IsEditorShown() const
{
    const DataModel::Objects::ICaptureParam* param = m_Shell.GetBindings().pShowEditorParam;
    // A bound show parameter decides even if the window's state differs; the window is asked only
    // when there is none.
    return param ? param->GetValue() != 0.0 : IsEditorWindowOpen();
}

// Joins the display prefix and the custom name: the name Bass adds "Bass" and kTitleSeparator
// after the prefix, and an empty or missing name adds nothing.
std::string CShellEditorControl::GetEditorTitlePrefix() const
{
    const Core::CCharString& display = m_Shell.GetSettings().displayPrefix;
    std::string prefix = display.GetString() ? display.GetString() : "";
    const DataModel::Objects::ICaptureString* customName = m_Shell.GetBindings().pCustomNameString;
    const char* custom = customName ? customName->GetValue() : nullptr;
    if (custom && *custom)
        prefix += std::string(custom) + kTitleSeparator;
    return prefix;
}

void CShellEditorControl::WriteShowEditorParam(double value, bool skinCapture)
{
    DataModel::Objects::ICaptureParam* param = m_Shell.GetBindings().pShowEditorParam;
    if (!param)
        return;
    Core::ICapture* capture = skinCapture ? m_Shell.GetSkinCapture() : nullptr;
    // The earlier guard value is saved and put back instead of being set to true, so a nested call
    // does not raise the guard while an outer one still needs it lowered.
    const bool guard = m_ShowEditorGuard;
    m_ShowEditorGuard = false;
    if (capture)
        capture->BeginCapture();
    CLoadAudioPluginAction::SetInGesture(param, value);
    if (capture)
        capture->EndCapture();
    m_ShowEditorGuard = guard;
}

// The flag keeps the command from being registered twice, which lets callers add and remove it
// without tracking its state themselves.
void CShellEditorControl::AddWindowMovedListener()
{
    if (m_pEditorWindow && !m_WindowMovedListening)
    {
        m_pEditorWindow->GetBoundsChangedEvent().AddListener(m_EditorWindowMovedCommand);
        m_WindowMovedListening = true;
    }
}

void CShellEditorControl::RemoveWindowMovedListener()
{
    if (m_pEditorWindow && m_WindowMovedListening)
        m_pEditorWindow->GetBoundsChangedEvent().RemoveListener(&m_EditorWindowMovedCommand);
    m_WindowMovedListening = false;
}

// One command serves both axes, so a change of either parameter places the window anew from both
// values.
void CShellEditorControl::AddPositionListeners()
{
    if (m_PositionListening)
        return;
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    for (DataModel::Objects::ICaptureParam* param : {bound.pEditorHPositionParam, bound.pEditorVPositionParam})
        if (param)
            param->GetValueChangedEvent().AddListener(m_PositionChangedCommand);
    m_PositionListening = true;
}

void CShellEditorControl::RemovePositionListeners()
{
    if (!m_PositionListening)
        return;
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    for (DataModel::Objects::ICaptureParam* param : {bound.pEditorHPositionParam, bound.pEditorVPositionParam})
        if (param)
            param->GetValueChangedEvent().RemoveListener(&m_PositionChangedCommand);
    m_PositionListening = false;
}

void CShellEditorControl::DeleteEditorWindow()
{
    if (!m_pEditorWindow)
        return;
    // Both listeners come off before Destroy, so that taking the window down is not treated as the
    // user closing or moving it and written to the parameters.
    m_pEditorWindow->GetCloseRequestEvent().RemoveListener(&m_EditorWindowClosedCommand);
    RemoveWindowMovedListener();
    m_pEditorWindow->Destroy();
    m_pEditorWindow.reset();
}

// Prefers the plug-in's own editor. The generic one is made only when a skin path is set, and null
// means there is nothing to show.
Plugin::IPluginEditor* CShellEditorControl::GetEditor()
{
    if (!m_Shell.IsPluginLoaded())
        return nullptr;
    Plugin::IAudioPlugin* plugin = m_Shell.GetPluginHandle()->Get();
    if (Plugin::IPluginEditor* own = plugin->GetEditor())
        return own;
    const Core::CCharString& skinPath = m_Shell.GetSettings().genericEditorSkinPath;
    if (skinPath.IsEmpty())
        return nullptr;
    // The generic editor is created for one particular plug-in and then reused without comparing,
    // so DeleteGenericEditor has to run before another plug-in's editor is requested.
    if (!m_pGenericEditor)
    {
        CGenericPluginEditorFactory* factory = CGenericPluginEditorFactory::GetInstance();
        m_pGenericEditor = factory ? factory->CreateEditor(*plugin, skinPath.GetString()) : nullptr;
        m_pGenericEditorFactory = m_pGenericEditor ? factory : nullptr;
    }
    return m_pGenericEditor;
}

// Creates the window on first use, then refills, places and titles it on each call, so it also
// serves to switch an existing window to a new plug-in.
void CShellEditorControl::ShowEditor()
{
    if (!m_Shell.IsPluginLoaded())
        return;
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    if (!m_pEditorWindow)
    {
        m_pEditorWindow.reset(new CPluginEditorWindow());
        m_pEditorWindow->GetCloseRequestEvent().AddListener(m_EditorWindowClosedCommand);
        AddWindowMovedListener();
        m_pEditorWindow->SetTitlePrefix(m_Shell.GetSettings().displayPrefix.GetString());
    }
    // Hidden while its content and position change, so that the intermediate states do not show.
    m_pEditorWindow->SetVisible(false);
    // Setting the editor may change the window's bounds. With the listener on, OnEditorWindowMoved
    // would overwrite the stored position before PlaceEditorWindow below could read it.
    RemoveWindowMovedListener();
    m_pEditorWindow->SetEditor(GetEditor(), &m_Shell.GetPluginHandle()->Get()->GetProductInfo(),
                               bound.pRootWidget ? bound.pRootWidget->GetNativeHandle() : nullptr);
    AddWindowMovedListener();
    PlaceEditorWindow();
    const char* custom = bound.pCustomNameString ? bound.pCustomNameString->GetValue() : nullptr;
    if (custom && *custom)
        m_pEditorWindow->SetTitlePrefix(GetEditorTitlePrefix().c_str());
    // With the alive parameter at 0 the window stays prepared but hidden, and OnAliveChanged shows
    // it later.
    m_pEditorWindow->SetVisible(!bound.pAliveParam || bound.pAliveParam->GetValue() != 0.0);
}

// Hiding destroys the on-screen window instead of just making it invisible.
void CShellEditorControl::SetEditorVisible(bool show, bool updateParameter)
{
    const bool loaded = m_Shell.IsPluginLoaded();
    if (loaded)
    {
        if (show && m_Shell.GetRootWidget())
            ShowEditor();
        else if (m_pEditorWindow)
            m_pEditorWindow->Destroy();
    }
    // A request to show without a loaded plug-in writes 0.0, so the parameter does not claim an
    // editor that cannot exist.
    if (updateParameter)
        WriteShowEditorParam(show && loaded ? 1.0 : 0.0, false);
}

// Tries to show or hide the editor, then explains in a message box when a value is held but its
// plug-in is not loaded.
void CShellEditorControl::ShowEditorOrReport(bool show, bool updateParameter)
{
    SetEditorVisible(show, updateParameter);
    if (m_Shell.IsPluginLoaded())
        return;
    const IAudioPluginPropertyValue* value = m_Shell.GetPluginValue();
    GUI::IWidget* root = m_Shell.GetRootWidget();
    if (!value || !root)
        return;
    const char* shown = value->GetPluginName();
    const std::string name = shown ? shown : "";
    const std::string title = kMissingReportTitle + name;
    std::string text = "Could not load the following plug-in:\n";
    // Asking the value for a class id serves as a type test. The VST case adds the plug-in's path
    // and a hint about the directory; a value of neither class ends without a box.
    if (value->GetObject(CLoadAudioPluginAction::kVSTValueClassId))
    {
        const CHostedPluginKind* kind = CHostedPluginKind::Find(CLoadAudioPluginAction::kVSTValueClassId);
        text += kind ? kind->GetPluginPath(*value) : std::string();
        text += "\n\nPlease check that your VST plug-in is properly installed and ";
        text += kBitnessText;
        text += "compatible.\n\nYou may also want to verify your vst plug-ins directory in the preferences.";
    }
    else if (value->GetObject(CLoadAudioPluginAction::kPluginValueClassId))
    {
        text += name;
        text += "\n\nPlease check that your plug-in is properly installed and ";
        text += kBitnessText;
        text += "compatible.\n";
    }
    else
        return;
    GUI::ShowInfoMessageBox(root->GetNativeHandle(), text.c_str(), title.c_str());
}

// Moves the window to the stored position. It does nothing while the alive parameter is 0, and
// OnAliveChanged calls it again once that changes.
void CShellEditorControl::PlaceEditorWindow()
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    if (!m_pEditorWindow || (bound.pAliveParam && bound.pAliveParam->GetValue() == 0.0))
        return;
    const Core::C2DPoint current = m_pEditorWindow->GetPosition();
    // An axis without a bound parameter keeps its current coordinate, so the other can still be
    // applied alone.
    const int x = bound.pEditorHPositionParam ? static_cast<int>(bound.pEditorHPositionParam->GetValue()) : current.GetX();
    const int y = bound.pEditorVPositionParam ? static_cast<int>(bound.pEditorVPositionParam->GetValue()) : current.GetY();
    if (x == current.GetX() && y == current.GetY())
        return;
    // The listener is restored only if it was on, so a caller that had switched it off finds it
    // still off.
    const bool listening = m_WindowMovedListening;
    RemoveWindowMovedListener();
    const int none = static_cast<int>(kNoEditorPosition);
    // One unset axis is enough to centre the window. As the moved listener is off, the parameters
    // keep kNoEditorPosition and a later placing centres it again.
    if (x == none || y == none)
        m_pEditorWindow->CenterOnScreen();
    else
        m_pEditorWindow->SetPosition(Core::C2DPoint(x, y));
    if (listening)
        AddWindowMovedListener();
}

void CShellEditorControl::ToggleEditor()
{
    ShowEditorOrReport(!IsEditorShown(), true);
}

void CShellEditorControl::CenterEditor()
{
    if (!IsEditorWindowOpen())
        SetEditorVisible(true, true);
    // The window can still be missing here, for instance when no plug-in is loaded or there is no
    // root widget.
    if (!m_pEditorWindow)
        return;
    // Unlike in PlaceEditorWindow, the moved listener is left on, so a bounds change from centring
    // is stored as the new position.
    m_pEditorWindow->CenterOnScreen();
    m_pEditorWindow->SetFocus(true);
    m_pEditorWindow->BringToFront();
}

void CShellEditorControl::OnEditorWindowClosed()
{
    // Only the parameter is written. The guard is lowered during the write, so OnShowEditorChanged
    // does not destroy the window from within its own close event.
    WriteShowEditorParam(0.0, true);
}

void CShellEditorControl::OnEditorWindowMoved()
{
    if (!m_pEditorWindow)
        return;
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    const Core::C2DPoint position = m_pEditorWindow->GetPosition();
    // The axes are written one after the other. With the listeners on, a move from (100, 100) to
    // (300, 200) would first place the window at (300, 100), the new x with the old y.
    RemovePositionListeners();
    CLoadAudioPluginAction::SetInGesture(bound.pEditorHPositionParam, position.GetX());
    CLoadAudioPluginAction::SetInGesture(bound.pEditorVPositionParam, position.GetY());
    AddPositionListeners();
}

void CShellEditorControl::OnShowEditorChanged()
{
    const DataModel::Objects::ICaptureParam* param = m_Shell.GetBindings().pShowEditorParam;
    // A lowered guard marks a write made by this class, whose effect on the window the writer has
    // already handled.
    if (!param || !m_ShowEditorGuard || !m_Shell.IsPluginLoaded())
        return;
    if (param->GetValue() != 0.0 && m_Shell.GetRootWidget())
        ShowEditor();
    else if (m_pEditorWindow)
        m_pEditorWindow->Destroy();
}

void CShellEditorControl::OnAliveChanged()
{
    const DataModel::Objects::IConstCaptureParam* alive = m_Shell.GetBindings().pAliveParam;
    if (!m_pEditorWindow || !alive || alive->GetValue() == 0.0)
        return;
    // Position changes made while the alive parameter was 0 were skipped, so the window is placed
    // before it becomes visible.
    PlaceEditorWindow();
    m_pEditorWindow->SetVisible(true);
}

// When the root widget lands in another window, the open editor is given that window as its owner
// and raised. Without a native handle there is no window to look up, so nothing changes.
void CShellEditorControl::OnRootWidgetMovedToWindow()
{
    GUI::IWidget* root = m_Shell.GetRootWidget();
    if (!IsEditorWindowOpen() || !root || !root->GetNativeHandle())
        return;
    NSWindow* window = GUI::NativeViewGetWindow(root->GetNativeHandle());
    m_pEditorWindow->SetOwnerWindow(window);
    m_pEditorWindow->ShowOnTop();
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
